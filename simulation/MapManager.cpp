#include "simulation/MapManager.h"

#include <utility>
#include <vector>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "common/Constants.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "flow/GameManager.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsManager.h"
#include "ui/MapConnectionVisualization.h"
#include "ui/MapNodeVisualization.h"

const NodeContentSettings& MapManager::GetNodeContentSettings() {
    const MapManager* map = Instance();
    if (map != nullptr && map->nodeContentSettings != nullptr) return *map->nodeContentSettings;
    return NodeContentSettings::Instance();
}

void MapManager::SetContainers(engine::Object* nodes, engine::Object* connections) {
    nodesContainer = nodes;
    connectionsContainer = connections;
}

// The scene label comes from the game manager; without one (tests) SetActualScene sets it.
void MapManager::AttachEvents() {
    if (GameManager* game = GameManager::Instance()) {
        game->OnSceneLabelChanged.Subscribe<&MapManager::OnSceneLabelChangedHandler>(this);
    }
}

void MapManager::DetachEvents() {
    if (GameManager* game = GameManager::Instance()) {
        game->OnSceneLabelChanged.Unsubscribe<&MapManager::OnSceneLabelChangedHandler>(this);
    }
}

void MapManager::Update() { BattleTick(GetEngine().GetTime().deltaTime); }

void MapManager::BattleTick(float deltaTimeS) {
    if (actualScene != SceneLabel::GAME || !IsTimeCounting()) return;
    RefreshNodes(deltaTimeS * Constants::SECONDS_TO_MILI_FACTOR);
    RefreshConnections(deltaTimeS);
}

void MapManager::RefreshNodes(float deltaTimeMs) {
    for (const auto& node : mapNodesCollection) node->RefreshNode(deltaTimeMs);
}

void MapManager::RefreshConnections(float deltaTimeS) {
    for (const auto& connection : mapConnectionsCollection) connection->CustomUpdate(deltaTimeS);
}

void MapManager::SendChargeBetweenNodes(MapNode& sender, MapNode& reciverNode, float chargeFactorNormalized) {
    if (!CheckNodesHasConnection(sender, reciverNode)) return;
    const bool isSendBetweenSameParent = sender.ParentId() == reciverNode.ParentId();
    const int value = sender.ExtractChargeValueToSend(chargeFactorNormalized, isSendBetweenSameParent);
    if (value == 0) return;
    if (MapConnection* connection = TryGetNodesConnection(sender, reciverNode)) {
        connection->CreateChargeBetweenNodes(sender, reciverNode, value, isSendBetweenSameParent);
    }
}

void MapManager::SendChargeBetweenNodesWithFactor(MapNode& sender, MapNode& reciverNode) {
    SendChargeBetweenNodes(sender, reciverNode, chargeSendPercentFactor * Constants::PERCENT_TO_DECIMAL_FACTOR);
}

bool MapManager::CheckNodesHasConnection(const MapNode& firstNode, const MapNode& secondNode) const {
    return TryGetNodesConnection(firstNode, secondNode) != nullptr;
}

MapConnection* MapManager::TryGetNodesConnection(const MapNode& firstNode, const MapNode& secondNode) const {
    for (int connectionId : firstNode.ConnectionsIds()) {
        MapConnection* connection = mapConnectionsCollection.Get(connectionId);
        if (connection != nullptr && connection->IsConnectionBetweenNodes(firstNode.NodeId(), secondNode.NodeId())) {
            return connection;
        }
    }
    return nullptr;
}

void MapManager::TakeoverNodeBySenderNodeId(MapNode& node, int senderParentId, int restValue) {
    ParentsManager* parents = ParentsManager::Instance();
    NodeParent* parent = parents != nullptr ? parents->GetParentByID(senderParentId) : nullptr;
    if (parent == nullptr) return;
    ChangeNodeParent(node, *parent);
    node.Values().SetChargeValue(restValue);
    node.Values().SetShieldsValue(0);
}

void MapManager::ChangeNodeParent(MapNode& node, NodeParent& newParent) {
    if (ParentsManager* parents = ParentsManager::Instance()) {
        parents->DeleteNodeFromParentByID(node.ParentId(), node);
        parents->AddNodeToParent(newParent.ID(), node);
    }
    node.SetParent(&newParent);
    node.SetNodeModeProfile(GetNodeContentSettings().GetNodeProfileByModeType(NodeModeType::NORMAL));
    for (MapNode* neighbour : node.GetNeighborsNodes()) {
        if (neighbour != nullptr) neighbour->RefreshCurrentEffect();
    }
}

bool MapManager::TryBuyNodeMode(MapNode& node, const NodeProfileBase& profile, int buyerParentId) {
    const int price = profile.ProfileCost().ChargeCost();
    if (node.ParentId() != buyerParentId || node.Values().ChargeValue() < price ||
        node.Values().ProfileModeType() == profile.ModeType()) {
        return false;
    }
    node.SetNodeModeProfile(&profile);
    node.Values().SubstractCharge(price);
    return true;
}

MapNode& MapManager::CreateNode(engine::Vector3 position, NodeParent& parent) {
    MapNodeVisualization* drawing = GetNodeVisualization(position);
    const int nodeId = engine::Random::Default().NewId();
    auto node = std::make_unique<MapNode>(&parent, nodeId, drawing,
                                          engine::Vector3{position.x, position.y, Constants::DEFAULT_NODE_Z_POSITION});
    InstallTakeoverHandler(*node);
    node->SetNodeModeProfile(GetNodeContentSettings().GetDefaultProfile());
    if (drawing != nullptr) drawing->SetNodeReference(node.get());
    return mapNodesCollection.Add(std::move(node));
}

MapConnection& MapManager::CreateNewMapConnection(MapNode& firstNode, MapNode& secondNode) {
    MapConnectionVisualization* drawing = GetMapConnectionVisualization();
    const int connectionId = engine::Random::Default().NewId();
    auto connection = std::make_unique<MapConnection>(connectionId, drawing, firstNode, secondNode);
    firstNode.AddConnectionId(connectionId);
    secondNode.AddConnectionId(connectionId);
    connection->Initialize();
    return mapConnectionsCollection.Add(std::move(connection));
}

MapNodeVisualization* MapManager::GetNodeVisualization(engine::Vector3 position) {
    engine::Engine& engine = GetEngine();
    if (!engine.GetTemplates().Contains(nodeVisualizationPrefab)) return nullptr;
    if (!nodesContainer) nodesContainer = engine.CreateObject("NodesContainer");
    engine::Object* object = engine.Instantiate(nodeVisualizationPrefab, nodesContainer.Get());
    MapNodeVisualization* drawing = object != nullptr ? object->GetComponent<MapNodeVisualization>() : nullptr;
    if (drawing != nullptr) drawing->ResetPosition(nodesContainer.Get(), position);
    return drawing;
}

MapConnectionVisualization* MapManager::GetMapConnectionVisualization() {
    engine::Engine& engine = GetEngine();
    if (!engine.GetTemplates().Contains(connectionVisualization)) return nullptr;
    if (!connectionsContainer) connectionsContainer = engine.CreateObject("ConnectionsContainer");
    engine::Object* object = engine.Instantiate(connectionVisualization, connectionsContainer.Get());
    return object != nullptr ? object->GetComponent<MapConnectionVisualization>() : nullptr;
}

void MapManager::DeleteMapConnection(MapConnection& connection) {
    connection.RemoveConnectionFromNodes();
    // Nodes hold plain pointers to their connections; none may outlive the connection.
    for (MapNode* end : {connection.FirstNodeReference(), connection.SecondNodeReference()}) {
        if (end != nullptr) end->ForgetConnectionReference(connection);
    }
    connection.CleanData();
    mapConnectionsCollection.Remove(connection);
}

void MapManager::DeleteMapConnectionById(int connectionId) {
    if (MapConnection* connection = mapConnectionsCollection.Get(connectionId)) DeleteMapConnection(*connection);
}

void MapManager::DeleteMapNodeByID(int nodeId) {
    if (MapNode* node = mapNodesCollection.Get(nodeId)) {
        const std::vector<int> connectionIds = node->ConnectionsIds();
        for (auto it = connectionIds.rbegin(); it != connectionIds.rend(); ++it) DeleteMapConnectionById(*it);
        node->CleanData();
        mapNodesCollection.Remove(nodeId);
    }
    OnMapNodeDeleted.Raise();
}

void MapManager::CreateNewScenario() {
    for (const auto& node : mapNodesCollection) node->Destroy();
    // Connections may still point at the nodes; they go with the next unload.
    for (const auto& connection : mapConnectionsCollection) connection->CleanData();
    mapConnectionsCollection.Clear();
    mapNodesCollection.Clear();
}

void MapManager::LoadManager(MapManagerMemento& memento) {
    DeserializeNodesCollection(memento.MapNodesSave());
    DeserializeConnectionsCollection(memento.MapConnectionsSave());
}

void MapManager::DeserializeNodesCollection(const std::vector<MapNode*>& savedNodesCollection) {
    ParentsManager* parents = ParentsManager::Instance();
    mapNodesCollection.Reserve(mapNodesCollection.Size() + savedNodesCollection.size());
    for (const MapNode* saved : savedNodesCollection) {
        NodeParent* parent = parents != nullptr ? parents->GetParentByID(saved->ParentId()) : nullptr;
        if (parent == nullptr) {
            engine::Debug::Log(CommonExtensions::SetColor(fmt::format("Brak rodzica o ID: {0}", saved->ParentId()),
                                                          engine::Color::Red()));
            continue;
        }
        CreateNode(*parent, std::make_unique<MapNode>(*saved));
    }
}

MapNode& MapManager::CreateNode(NodeParent& parent, std::unique_ptr<MapNode> node) {
    MapNodeVisualization* drawing = GetNodeVisualization(node->MapPostion());
    node->SetVisualization(drawing);
    if (drawing != nullptr) drawing->SetNodeReference(node.get());
    InstallTakeoverHandler(*node);
    node->SetParent(&parent);
    const NodeContentSettings& settings = GetNodeContentSettings();
    node->SetNodeModeProfile(settings.GetNodeProfileByModeType(node->Values().ProfileModeType()));
    return mapNodesCollection.Add(std::move(node));
}

void MapManager::DeserializeConnectionsCollection(const std::vector<MapConnection*>& connections) {
    mapConnectionsCollection.Reserve(mapConnectionsCollection.Size() + connections.size());
    for (const MapConnection* saved : connections) {
        MapNode* first = mapNodesCollection.Get(saved->FirstNodeId());
        MapNode* second = mapNodesCollection.Get(saved->SecondNodeId());
        if (first == nullptr || second == nullptr) {
            // An end was skipped (its parent is gone): the line and its packets go too, and the
            // surviving end forgets it, so nothing refers to a node that is not on the map.
            const int missing = first == nullptr ? saved->FirstNodeId() : saved->SecondNodeId();
            engine::Debug::Log(CommonExtensions::SetColor(
                fmt::format("[LOAD] Connection {0} dropped: its node {1} is not on the map", saved->ID(), missing),
                engine::Color::Yellow()));
            if (first != nullptr) first->RemoveConnectionId(saved->ID());
            if (second != nullptr) second->RemoveConnectionId(saved->ID());
            continue;
        }
        auto connection = std::make_unique<MapConnection>(*saved);
        connection->SetConnectionVisualization(GetMapConnectionVisualization());
        connection->SetFirstNode(*first);
        connection->SetSecondNode(*second);
        connection->Initialize();
        mapConnectionsCollection.Add(std::move(connection));
    }
}

void MapManager::LoadContent() {
    for (const auto& node : mapNodesCollection) node->Initialize();
}

void MapManager::UnloadContent() {
    // The nodes are freed only after the connections let go of their position events.
    IdIndexedList<MapNode> leaving = std::move(mapNodesCollection);
    mapNodesCollection = IdIndexedList<MapNode>{};
    for (std::size_t i = leaving.Size(); i-- > 0;) leaving[i].Destroy();
    for (std::size_t i = mapConnectionsCollection.Size(); i-- > 0;) mapConnectionsCollection[i].CleanData();
    mapConnectionsCollection.Clear();
}

MapManagerMemento MapManager::CreateMemento() const {
    MapManagerMemento memento;
    memento.CreateMemento(*this);
    return memento;
}

void MapManager::InstallTakeoverHandler(MapNode& node) {
    node.SetListeners([this](MapNode& target, int senderParentId, int restValue) {
        TakeoverNodeBySenderNodeId(target, senderParentId, restValue);
    });
}
