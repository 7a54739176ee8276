#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "simulation/IBattleVisualizationFactory.h"

class MapConnectionVisualization;
class MapManager;
class MapNodeVisualization;

// Makes the map's drawings from the node and line templates, under two anchor objects. Put on
// an object beside the map manager and registered with it; a game without one has no drawings.
class BattleVisualizationFactory : public engine::Behaviour, public IBattleVisualizationFactory {
public:
    static constexpr std::string_view DEFAULT_NODE_TEMPLATE = "MapNodeVisualization";
    static constexpr std::string_view DEFAULT_CONNECTION_TEMPLATE = "MapConnectionVisualization";

    // Registers this factory with the map; it unregisters itself when it goes.
    void RegisterWith(MapManager& map);

    const std::string& NodeVisualizationPrefab() const { return nodeVisualizationPrefab; }
    void SetNodeVisualizationPrefab(std::string name) { nodeVisualizationPrefab = std::move(name); }
    const std::string& ConnectionVisualization() const { return connectionVisualization; }
    void SetConnectionVisualization(std::string name) { connectionVisualization = std::move(name); }
    engine::Object* NodesContainer() const { return nodesContainer.Get(); }
    engine::Object* ConnectionsContainer() const { return connectionsContainer.Get(); }
    void SetContainers(engine::Object* nodes, engine::Object* connections);

    INodeVisualization* CreateNodeVisualization(MapNode& node, engine::Vector3 position) override;
    IConnectionVisualization* CreateConnectionVisualization(MapConnection& connection) override;
    // A copy of the template placed under its anchor (and at the position), or none.
    MapNodeVisualization* GetNodeVisualization(engine::Vector3 position);
    MapConnectionVisualization* GetMapConnectionVisualization();

protected:
    void OnDestroy() override;

private:
    std::string nodeVisualizationPrefab{DEFAULT_NODE_TEMPLATE};
    std::string connectionVisualization{DEFAULT_CONNECTION_TEMPLATE};
    engine::Ref<engine::Object> nodesContainer;
    engine::Ref<engine::Object> connectionsContainer;
    MapManager* registeredMap = nullptr;
};
