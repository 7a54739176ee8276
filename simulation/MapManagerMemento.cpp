#include "simulation/MapManagerMemento.h"

#include <tuple>

#include <fmt/format.h>

#include "simulation/MapManager.h"
#include "simulation/MementoLists.h"

void MapManagerMemento::CreateMemento(IManager& sourceManager) {
    if (const auto* map = dynamic_cast<const MapManager*>(&sourceManager)) CreateMemento(*map);
}

void MapManagerMemento::CreateMemento(const MapManager& sourceManager) {
    ownedNodes.clear();
    ownedConnections.clear();
    mapNodesSave.clear();
    mapConnectionsSave.clear();
    for (const auto& node : sourceManager.MapNodesCollection()) mapNodesSave.push_back(node.get());
    for (const auto& connection : sourceManager.MapConnectionsCollection()) {
        mapConnectionsSave.push_back(connection.get());
    }
}

nlohmann::json MapManagerMemento::ToJson() const {
    nlohmann::json nodes = nlohmann::json::array();
    for (const MapNode* node : mapNodesSave) nodes.push_back(node->ToJson());
    nlohmann::json connections = nlohmann::json::array();
    for (const MapConnection* connection : mapConnectionsSave) connections.push_back(connection->ToJson());
    return nlohmann::json{{"mapNodesSave", nodes}, {"mapConnectionsSave", connections}};
}

bool MapManagerMemento::FromJson(SaveLoadSystem::MementoReader& data) {
    *this = MapManagerMemento{};
    for (const auto& [field, limit, what] : {std::tuple{"mapNodesSave", MAX_NODES, "nodes"},
                                             std::tuple{"mapConnectionsSave", MAX_CONNECTIONS, "connections"}}) {
        const nlohmann::json& value = data.Value();
        const auto list = value.is_object() ? value.find(field) : value.end();
        if (value.is_object() && list != value.end() && list->is_array() &&
            list->size() > static_cast<std::size_t>(limit)) {
            return data.Field(field).Fail(
                fmt::format("holds {0} {1}, above the limit of {2}", list->size(), what, limit));
        }
    }
    MapManagerMemento read;
    const bool ok = ReadObjectList(data, "mapNodesSave",
                                   [&](SaveLoadSystem::MementoReader& element) {
                                       std::unique_ptr<MapNode> node = MapNode::FromJson(element);
                                       if (!node) return false;
                                       read.mapNodesSave.push_back(node.get());
                                       read.ownedNodes.push_back(std::move(node));
                                       return true;
                                   }) &&
                    ReadObjectList(data, "mapConnectionsSave", [&](SaveLoadSystem::MementoReader& element) {
                        std::unique_ptr<MapConnection> connection = MapConnection::FromJson(element);
                        if (!connection) return false;
                        read.mapConnectionsSave.push_back(connection.get());
                        read.ownedConnections.push_back(std::move(connection));
                        return true;
                    });
    if (ok) *this = std::move(read);
    return ok;
}
