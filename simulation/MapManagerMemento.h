#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/MementoFields.h"
#include "simulation/MapConnection.h"
#include "simulation/MapNode.h"

class MapManager;

// The map's saved state: its nodes and connections with their packets. Made from a live
// manager it looks at the manager's own objects (written at once); read from a file it owns
// the objects it read.
class MapManagerMemento : public SaveLoadSystem::FieldsMemento<MapManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "MapManagerMemento";
    // The most a map may hold: far above any map made for the game (the largest official one
    // has 40 nodes and 90 connections), and below what would take the game's memory.
    static constexpr int MAX_NODES = 10'000;
    static constexpr int MAX_CONNECTIONS = 40'000;

    MapManagerMemento() = default;
    MapManagerMemento(MapManagerMemento&&) noexcept = default;
    MapManagerMemento& operator=(MapManagerMemento&&) noexcept = default;

    void CreateMemento(IManager& sourceManager) override;
    void CreateMemento(const MapManager& sourceManager);

    const std::vector<MapNode*>& MapNodesSave() const { return mapNodesSave; }
    const std::vector<MapConnection*>& MapConnectionsSave() const { return mapConnectionsSave; }

    static constexpr bool kEmptiedByFailedRead = true;
    // No more nodes or connections than the limits, counted before any is read.
    template <class Archive>
    bool Fields(Archive& a) {
        return a.AtMost("mapNodesSave", MAX_NODES, "nodes") &&
               a.AtMost("mapConnectionsSave", MAX_CONNECTIONS, "connections") &&
               a.Objects("mapNodesSave", mapNodesSave, ownedNodes) &&
               a.Objects("mapConnectionsSave", mapConnectionsSave, ownedConnections);
    }

private:
    std::vector<MapNode*> mapNodesSave;
    std::vector<MapConnection*> mapConnectionsSave;
    std::vector<std::unique_ptr<MapNode>> ownedNodes;
    std::vector<std::unique_ptr<MapConnection>> ownedConnections;
};
