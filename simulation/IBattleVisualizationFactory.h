#pragma once

#include "engine/core/Vector3.h"

class IConnectionVisualization;
class INodeVisualization;
class MapConnection;
class MapNode;

// Makes the drawings of the map's nodes and connections. The interface layer registers one
// with the map manager; without one the battle has no drawings at all.
class IBattleVisualizationFactory {
public:
    virtual ~IBattleVisualizationFactory() = default;

    // A drawing placed at the position and pointed at the node, or none.
    virtual INodeVisualization* CreateNodeVisualization(MapNode& node, engine::Vector3 position) = 0;
    virtual IConnectionVisualization* CreateConnectionVisualization(MapConnection& connection) = 0;
};
