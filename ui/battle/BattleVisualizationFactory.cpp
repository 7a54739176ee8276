/*
 * Creates the drawings for a map's nodes and connections. Once registered, it serves as the map's
 * visualization factory: each request instantiates a template under a container object and ties
 * the resulting drawing to its node or connection. A missing template or component yields null
 * instead of a drawing, so callers must accept null.
 */
#include "ui/battle/BattleVisualizationFactory.h"

#include "content/AudioManager.h"
#include "engine/core/Engine.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "ui/battle/MapConnectionVisualization.h"
#include "ui/battle/MapNodeVisualization.h"

namespace {

// Names the retake sound's subscription on a node.
constexpr char kRetakeSoundKey = 0;

}  // namespace

void BattleVisualizationFactory::RegisterWith(MapManager& map) {
    registeredMap = &map;
    map.SetVisualizationFactory(this);
}

void BattleVisualizationFactory::OnDestroy() {
    // The map is cleared only if it still uses this factory; otherwise a factory registered later
    // would be removed by the destruction of an older one.
    if (registeredMap != nullptr && registeredMap->VisualizationFactory() == this) {
        registeredMap->SetVisualizationFactory(nullptr);
    }
    registeredMap = nullptr;
}

void BattleVisualizationFactory::SetContainers(engine::Object* nodes, engine::Object* connections) {
    nodesContainer = nodes;
    connectionsContainer = connections;
}

INodeVisualization* BattleVisualizationFactory::CreateNodeVisualization(MapNode& node, engine::Vector3 position) {
    MapNodeVisualization* drawing = GetNodeVisualization(position);
    if (drawing != nullptr) drawing->SetNodeReference(&node);
    // Keyed, so a node drawn again still sounds once per change of owner.
    node.OnRetake.Unsubscribe(&kRetakeSoundKey);
    // Subscribed even when no drawing was made, so a change of owner is heard without one. The key
    // is the constant's address; its value plays no part.
    node.OnRetake.Subscribe(&kRetakeSoundKey, [](MapNode&) {
        AudioManager::PlayIfPresent(AudioContainerSettings::AudioLabel::NODE_REATAKE);
    });
    return drawing;
}

IConnectionVisualization* BattleVisualizationFactory::CreateConnectionVisualization(MapConnection& connection) {
    MapConnectionVisualization* drawing = GetMapConnectionVisualization();
    if (drawing != nullptr) drawing->SetConnectionReference(&connection);
    return drawing;
}

MapNodeVisualization* BattleVisualizationFactory::GetNodeVisualization(engine::Vector3 position) {
    engine::Engine& engine = GetEngine();
    if (!engine.GetTemplates().Contains(nodeVisualizationPrefab)) return nullptr;
    // Created on first use when SetContainers supplied none, and then reused for later nodes.
    if (!nodesContainer) nodesContainer = engine.CreateObject("NodesContainer");
    engine::Object* object = engine.Instantiate(nodeVisualizationPrefab, nodesContainer.Get());
    MapNodeVisualization* drawing = object != nullptr ? object->GetComponent<MapNodeVisualization>() : nullptr;
    // The position is applied after instantiation, together with the container the drawing belongs
    // to.
    if (drawing != nullptr) drawing->ResetPosition(nodesContainer.Get(), position);
    return drawing;
}

MapConnectionVisualization* BattleVisualizationFactory::GetMapConnectionVisualization() {
    engine::Engine& engine = GetEngine();
    // Checked before the container, so a missing template leaves no empty container object behind.
    if (!engine.GetTemplates().Contains(connectionVisualization)) return nullptr;
    if (!connectionsContainer) connectionsContainer = engine.CreateObject("ConnectionsContainer");
    engine::Object* object = engine.Instantiate(connectionVisualization, connectionsContainer.Get());
    return object != nullptr ? object->GetComponent<MapConnectionVisualization>() : nullptr;
}
