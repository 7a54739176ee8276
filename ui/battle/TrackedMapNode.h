#pragma once

#include "simulation/MapManager.h"
#include "simulation/MapNode.h"

// A node the interface keeps between frames. Nodes leave the map (deleted, or the whole map
// unloaded) without telling everyone who points at them, so the pointer is trusted only while
// the map still holds a node of that id at that address.
class TrackedMapNode {
public:
    void Set(MapNode* target) {
        node = target;
        id = target != nullptr ? target->NodeId() : -1;
    }
    void Clear() { Set(nullptr); }
    // The node while it is on the map, else none.
    MapNode* Get() const {
        if (node == nullptr) return nullptr;
        const MapManager* map = MapManager::Instance();
        return map != nullptr && map->GetNodeByID(id) == node ? node : nullptr;
    }
    bool IsSet() const { return node != nullptr; }
    int Id() const { return id; }

private:
    MapNode* node = nullptr;
    int id = -1;
};
