/*
 * Fills the memento from a live map with pointers to its nodes and connections, in the map's own
 * order; a source that is no MapManager leaves the memento unchanged.
 */
#include "simulation/MapManagerMemento.h"

#include "simulation/MapManager.h"

void MapManagerMemento::CreateMemento(IManager& sourceManager) {
    if (const auto* map = dynamic_cast<const MapManager*>(&sourceManager)) CreateMemento(*map);
}

void MapManagerMemento::CreateMemento(const MapManager& sourceManager) {
    // Objects kept from an earlier read are freed, since the pointers gathered below belong to the
    // manager.
    ownedNodes.clear();
    ownedConnections.clear();
    mapNodesSave.clear();
    mapConnectionsSave.clear();
    for (const auto& node : sourceManager.MapNodesCollection()) mapNodesSave.push_back(node.get());
    for (const auto& connection : sourceManager.MapConnectionsCollection()) {
        mapConnectionsSave.push_back(connection.get());
    }
}
