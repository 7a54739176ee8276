#pragma once

#include "common/Constants.h"
#include "simulation/MapConnection.h"
#include "simulation/MapNode.h"

namespace AISystem::NodeQueries {

// The node's neighbourhood questions the AI asks for many nodes per decision, answered by
// walking the connections in place instead of building filtered lists.

// Every connection joins two nodes of the same parent (true without connections).
inline bool HasOnlyAllyConnections(const MapNode& node) {
    for (const MapConnection* connection : node.ConnectionsReference()) {
        if (connection == nullptr || !connection->IsConnectBewtweenSameParent()) return false;
    }
    return true;
}

// Every connection to another parent leads to a neutral node.
inline bool HasOnlyAllyOrNeutralConnections(const MapNode& node) {
    for (const MapConnection* connection : node.ConnectionsReference()) {
        if (connection == nullptr || connection->IsConnectBewtweenSameParent()) continue;
        const MapNode* other = connection->GetNodeOppositeTo(node.ID());
        if (other == nullptr || other->ParentId() != Constants::NODE_NEUTRAL_PARENT_ID) return false;
    }
    return true;
}

// How many connections join two nodes of the same parent, and how many do not.
inline int CountAllyConnections(const MapNode& node) {
    int count = 0;
    for (const MapConnection* connection : node.ConnectionsReference()) {
        if (connection != nullptr && connection->IsConnectBewtweenSameParent()) ++count;
    }
    return count;
}

inline int CountEnemyConnections(const MapNode& node) {
    int count = 0;
    for (const MapConnection* connection : node.ConnectionsReference()) {
        if (connection != nullptr && !connection->IsConnectBewtweenSameParent()) ++count;
    }
    return count;
}

}  // namespace AISystem::NodeQueries
