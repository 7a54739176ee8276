#include "simulation/MapManagerMemento.h"

#include "simulation/MapManager.h"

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

bool MapManagerMemento::FromJson(const nlohmann::json& json) {
    *this = MapManagerMemento{};
    if (!json.is_object() || !json.contains("mapNodesSave") || !json["mapNodesSave"].is_array() ||
        !json.contains("mapConnectionsSave") || !json["mapConnectionsSave"].is_array()) {
        return false;
    }
    MapManagerMemento read;
    for (const nlohmann::json& saved : json["mapNodesSave"]) {
        std::unique_ptr<MapNode> node = MapNode::FromJson(saved);
        if (!node) return false;
        read.mapNodesSave.push_back(node.get());
        read.ownedNodes.push_back(std::move(node));
    }
    for (const nlohmann::json& saved : json["mapConnectionsSave"]) {
        std::unique_ptr<MapConnection> connection = MapConnection::FromJson(saved);
        if (!connection) return false;
        read.mapConnectionsSave.push_back(connection.get());
        read.ownedConnections.push_back(std::move(connection));
    }
    *this = std::move(read);
    return true;
}
