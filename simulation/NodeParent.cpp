#include "simulation/NodeParent.h"

#include <algorithm>
#include <utility>

#include "common/Constants.h"
#include "engine/core/Engine.h"
#include "simulation/MapConnection.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"

NodeParent::NodeParent() : NodeParent(Constants::DEFAULT_ID) {}

NodeParent::NodeParent(int id)
    : parentId(id), settings(std::make_shared<ParentSettings>()), modifiersValues(std::make_shared<ParentValues>()) {}

NodeParent::NodeParent(const NodeParent& source)
    : IIDEquatable(source),
      ICleanable(source),
      parentId(source.parentId),
      nodesIdCollection(source.nodesIdCollection),
      nodesIdSet(source.nodesIdCollection.begin(), source.nodesIdCollection.end()),
      settings(source.settings),
      modifiersValues(source.modifiersValues) {}

void NodeParent::CleanData() { UnregisterAIActor(); }

void NodeParent::RegisterAIActor() {
    if (IsNeutralParent() || engine::Engine::Current() == nullptr) return;
    if (aiRegistration_.registerActor) aiRegistration_.registerActor(*this);
}

void NodeParent::UnregisterAIActor() {
    if (engine::Engine::Current() == nullptr) return;
    if (aiRegistration_.unregisterActor) aiRegistration_.unregisterActor(*this);
}

void NodeParent::SetAIActorRegistration(AIActorRegistration registration) { aiRegistration_ = std::move(registration); }

void NodeParent::Initialize(OnNodesEmptyCalback onNodesEmpty) {
    RegisterAIActor();
    InitializeNodes();
    OnNodesCollectionEmptyHandler = std::move(onNodesEmpty);
}

void NodeParent::SetModifiersValues(std::shared_ptr<ParentValues> values) {
    if (values) modifiersValues = std::move(values);
}

void NodeParent::AddNode(MapNode& node) {
    if (nodesIdSet.contains(node.NodeId())) return;
    modifiersValues->ApplyModifiers(node, parentId);
    nodesIdCollection.push_back(node.NodeId());
    nodesIdSet.insert(node.NodeId());
    OnNodeAdded.Raise(node);
}

void NodeParent::RemoveNode(MapNode& node) {
    modifiersValues->RemoveModifiers(node, parentId);
    auto found = std::find(nodesIdCollection.begin(), nodesIdCollection.end(), node.NodeId());
    if (found != nodesIdCollection.end()) {
        nodesIdCollection.erase(found);
        if (std::find(nodesIdCollection.begin(), nodesIdCollection.end(), node.NodeId()) == nodesIdCollection.end()) {
            nodesIdSet.erase(node.NodeId());
        }
    }
    OnNodeRemoved.Raise(node);
    CheckParentLoose();
}

void NodeParent::DecreaseActiveCharges() {
    --activeCharges;
    CheckParentLoose();
}

void NodeParent::CheckParentLoose() {
    if (activeCharges == 0 && nodesIdCollection.empty() && OnNodesCollectionEmptyHandler) {
        OnNodesCollectionEmptyHandler(*this);
    }
}

std::vector<MapNode*> NodeParent::GetMapNodesReferences() const {
    std::vector<MapNode*> nodes;
    MapManager* map = MapManager::Instance();
    if (map == nullptr) return nodes;
    nodes.reserve(nodesIdCollection.size());
    for (int id : nodesIdCollection) nodes.push_back(map->GetNodeByID(id));
    return nodes;
}

bool NodeParent::IsPlayerOrNeutralParent() const {
    return parentId == Constants::NODE_NEUTRAL_PARENT_ID || parentId == Constants::NODE_PLAYER_PARENT_ID;
}

bool NodeParent::IsNeutralParent() const { return parentId == Constants::NODE_NEUTRAL_PARENT_ID; }

void NodeParent::InitializeNodes() {
    MapManager* map = MapManager::Instance();
    if (map == nullptr) return;
    for (int id : nodesIdCollection) {
        MapNode* node = map->GetNodeByID(id);
        if (node == nullptr) continue;
        modifiersValues->ApplyModifiers(*node, parentId);
        // The perk values may have been replaced since the connections registered this parent
        // (the player's take the technology tree's), so its speed entries are brought up to date.
        for (int connectionId : node->ConnectionsIds()) {
            if (MapConnection* connection = map->GetConnectionByID(connectionId)) {
                connection->Values().ApplyParentPerks(*this);
            }
        }
    }
}

template <class Archive>
bool NodeParent::Fields(Archive& a) {
    const bool read = a.Field("parentId", parentId) && a.Field("nodesIdCollection", nodesIdCollection) &&
                      a.Field("settings", *settings) && a.Field("modifiersValues", *modifiersValues);
    if constexpr (Archive::kReading) {
        if (read) nodesIdSet = {nodesIdCollection.begin(), nodesIdCollection.end()};
    }
    return read;
}

CORVANE_MEMENTO_FIELDS(NodeParent);
