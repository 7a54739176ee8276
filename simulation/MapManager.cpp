#include "simulation/MapManager.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "common/Constants.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "simulation/IBattleVisualizationFactory.h"
#include "simulation/IConnectionVisualization.h"
#include "simulation/INodeVisualization.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsManager.h"

namespace {

void LogLoadDrop(const std::string& line) {
    engine::Debug::Log(CommonExtensions::SetColor(line, engine::Color::Yellow()));
}

}  // namespace

const NodeContentSettings& MapManager::GetNodeContentSettings() {
    const MapManager* map = Instance();
    if (map != nullptr && map->nodeContentSettings != nullptr) return *map->nodeContentSettings;
    return NodeContentSettings::Instance();
}

// The scene label comes from the game's notice; without one (tests) SetActualScene sets it.
void MapManager::AttachEvents() {
    if (subscribedSceneLabel != nullptr || !sceneLabelSource) return;
    subscribedSceneLabel = sceneLabelSource();
    if (subscribedSceneLabel != nullptr) {
        subscribedSceneLabel->Subscribe<&MapManager::OnSceneLabelChangedHandler>(this);
    }
}

void MapManager::DetachEvents() {
    if (subscribedSceneLabel == nullptr) return;
    subscribedSceneLabel->Unsubscribe<&MapManager::OnSceneLabelChangedHandler>(this);
    subscribedSceneLabel = nullptr;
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
    if (settlingCharges) return;
    const ChargeCollisionRules& rules = GetNodeContentSettings().ChargeCollisions();
    // Every line moves and settles its own meetings first; what reaches the nodes and the sides
    // is handled after, in line order.
    chargeHitBuffers.hits.clear();
    const std::uint32_t count = static_cast<std::uint32_t>(chargeLanes.LineCount());
    for (std::uint32_t i = 0; i < count; ++i) {
        ChargeLanes::Line& line = chargeLanes.LineAt(i);
        // Most lines are empty at any moment.
        if (line.count[0] + line.count[1] == 0) continue;
        MapConnection::MoveChargesAndFindHits(chargeLanes, line, deltaTimeS, rules, chargeHitBuffers);
    }
    if (chargeHitBuffers.hits.empty()) return;
    settlingCharges = true;
    const unsigned generation = mapGeneration;
    // A handler may add connections (their packets wait for the next frame) or end the map;
    // nodes that leave meanwhile are kept until the end of the pass, so every hit's target is
    // still there to ask.
    for (const ChargeHit& hit : chargeHitBuffers.hits) {
        if (generation != mapGeneration) break;
        SettleChargeHit(hit);
    }
    settlingCharges = false;
    FreeRetired();
}

void MapManager::SettleChargeHit(const ChargeHit& hit) {
    if (hit.kind == ChargeHit::Kind::ARRIVAL && hit.node != nullptr) {
        hit.node->CheckChargeCollide(hit.chargeValue, hit.senderParentId);
    }
    // The packet has ended: one fewer in flight for the side that sent it, which may be out now.
    ParentsManager* parents = ParentsManager::Instance();
    if (NodeParent* parent = parents != nullptr ? parents->GetParentByID(hit.senderParentId) : nullptr) {
        parent->DecreaseActiveCharges();
    }
}

engine::Random& MapManager::DecisionRandom() {
    MapManager* map = Instance();
    return map != nullptr ? map->battleRandom : engine::Random::Default();
}

void MapManager::RestartBattleStreams() {
    const std::uint32_t seed = engine::Random::Default().SeedValue();
    battleIds.Seed(seed);
    battleRandom.Seed(seed);
}

int MapManager::NewMapId() {
    while (true) {
        const int id = NextId();
        if (!mapNodesCollection.Contains(id) && !mapConnectionsCollection.Contains(id)) return id;
    }
}

void MapManager::SendChargeBetweenNodes(MapNode& sender, MapNode& reciverNode, float chargeFactorNormalized) {
    // The check and the lookup are one search: the connection found is the one sent on.
    MapConnection* connection = TryGetNodesConnection(sender, reciverNode);
    if (connection == nullptr) return;
    const bool isSendBetweenSameParent = sender.ParentId() == reciverNode.ParentId();
    const int value = sender.ExtractChargeValueToSend(chargeFactorNormalized, isSendBetweenSameParent);
    if (value == 0) return;
    connection->CreateChargeBetweenNodes(sender, reciverNode, value, isSendBetweenSameParent);
}

void MapManager::SendChargeBetweenNodesWithFactor(MapNode& sender, MapNode& reciverNode) {
    SendChargeBetweenNodes(sender, reciverNode, chargeSendPercentFactor * Constants::PERCENT_TO_DECIMAL_FACTOR);
}

bool MapManager::CheckNodesHasConnection(const MapNode& firstNode, const MapNode& secondNode) const {
    return TryGetNodesConnection(firstNode, secondNode) != nullptr;
}

MapConnection* MapManager::TryGetNodesConnection(const MapNode& firstNode, const MapNode& secondNode) const {
    // Once a node's references are resolved they are its ids' connections in the ids' order
    // (both lists lose a deleted connection together), so they answer without a lookup, from the
    // end ids the node keeps beside each; while the editor has added connections since, the two
    // lists differ in length and the ids answer.
    const int firstId = firstNode.NodeId();
    const int secondId = secondNode.NodeId();
    const MapNode::ConnectionLinkList& links = firstNode.ConnectionLinks();
    if (links.size() == firstNode.ConnectionsIds().size()) {
        for (const MapNode::ConnectionLink& link : links) {
            if ((link.firstNodeId == firstId && link.secondNodeId == secondId) ||
                (link.firstNodeId == secondId && link.secondNodeId == firstId)) {
                return link.connection;
            }
        }
        return nullptr;
    }
    for (int connectionId : firstNode.ConnectionsIds()) {
        MapConnection* connection = mapConnectionsCollection.Get(connectionId);
        if (connection != nullptr && connection->IsConnectionBetweenNodes(firstId, secondId)) return connection;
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
    // Read from the node's links in place: a refresh changes modifiers, never the links.
    for (MapConnection* connection : node.ConnectionsReference()) {
        if (MapNode* neighbour = node.OtherEnd(*connection)) neighbour->RefreshCurrentEffect();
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
    const int nodeId = NewMapId();
    const engine::Vector3 mapPosition{position.x, position.y, Constants::DEFAULT_NODE_Z_POSITION};
    // The drawing comes first, so that it is there to show the owner and the mode.
    auto node = std::make_unique<MapNode>(nullptr, nodeId, nullptr, mapPosition);
    if (visualizationFactory != nullptr) {
        node->SetVisualization(visualizationFactory->CreateNodeVisualization(*node, position));
    }
    node->SetParent(&parent);
    InstallTakeoverHandler(*node);
    node->SetNodeModeProfile(GetNodeContentSettings().GetDefaultProfile());
    ++mapGeneration;
    return mapNodesCollection.Add(std::move(node));
}

MapConnection& MapManager::CreateNewMapConnection(MapNode& firstNode, MapNode& secondNode) {
    const int connectionId = NewMapId();
    auto connection = std::make_unique<MapConnection>(connectionId, nullptr, firstNode, secondNode);
    if (visualizationFactory != nullptr) {
        connection->SetConnectionVisualization(visualizationFactory->CreateConnectionVisualization(*connection));
    }
    firstNode.AddConnectionId(connectionId);
    secondNode.AddConnectionId(connectionId);
    AttachLanes(*connection);
    connection->Initialize();
    ++mapGeneration;
    return mapConnectionsCollection.Add(std::move(connection));
}

void MapManager::DeleteMapConnection(MapConnection& connection) {
    connection.RemoveConnectionFromNodes();
    // Nodes hold plain pointers to their connections; none may outlive the connection.
    for (MapNode* end : {connection.FirstNodeReference(), connection.SecondNodeReference()}) {
        if (end != nullptr) end->ForgetConnectionReference(connection);
    }
    connection.CleanData();
    ++mapGeneration;
    chargeLanes.RemoveLine(connection.LanePlace());
    connection.DetachLanes();
    Retire(mapConnectionsCollection.Remove(connection));
    for (std::size_t i = 0; i < mapConnectionsCollection.Size(); ++i) {
        mapConnectionsCollection[i].SetLanePlace(static_cast<std::uint32_t>(i));
    }
}

void MapManager::DeleteMapConnectionById(int connectionId) {
    if (MapConnection* connection = mapConnectionsCollection.Get(connectionId)) DeleteMapConnection(*connection);
}

void MapManager::DeleteMapNodeByID(int nodeId) {
    if (MapNode* node = mapNodesCollection.Get(nodeId)) {
        const std::vector<int> connectionIds = node->ConnectionsIds();
        for (auto it = connectionIds.rbegin(); it != connectionIds.rend(); ++it) DeleteMapConnectionById(*it);
        node->CleanData();
        ++mapGeneration;
        Retire(mapNodesCollection.Remove(nodeId));
    }
    OnMapNodeDeleted.Raise();
}

void MapManager::CreateNewScenario() {
    RestartBattleStreams();
    for (const auto& node : mapNodesCollection) node->Destroy();
    for (const auto& connection : mapConnectionsCollection) connection->CleanData();
    ++mapGeneration;
    DetachAllLanes();
    Retire(mapConnectionsCollection);
    Retire(mapNodesCollection);
}

void MapManager::LoadManager(MapManagerMemento& memento) {
    RestartBattleStreams();
    DeserializeNodesCollection(memento.MapNodesSave());
    ReconcileParentsNodesLists();
    DeserializeConnectionsCollection(memento.MapConnectionsSave());
}

namespace {

// Node ids and the side that kept each, for one reconciling pass: two flat arrays with open
// addressing, so the pass allocates three times, not once a node.
class ReconcileSideTable {
public:
    explicit ReconcileSideTable(std::size_t count) {
        std::size_t size = 16;
        while (size < count * 2) size *= 2;
        mask = size - 1;
        keys.resize(size);
        sides.resize(size);
        used.resize(size, 0);
    }
    const int* Find(int id) const {
        for (std::size_t at = Home(id);; at = (at + 1) & mask) {
            if (used[at] == 0) return nullptr;
            if (keys[at] == id) return &sides[at];
        }
    }
    // The id must not be there yet; the table never holds more ids than it was made for.
    void Insert(int id, int side) {
        std::size_t at = Home(id);
        while (used[at] != 0) at = (at + 1) & mask;
        keys[at] = id;
        sides[at] = side;
        used[at] = 1;
    }

private:
    std::size_t Home(int id) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(id) * 2654435761u) & mask;
    }
    std::vector<int> keys;
    std::vector<int> sides;
    std::vector<char> used;
    std::size_t mask = 0;
};

}  // namespace

void MapManager::ReconcileParentsNodesLists() {
    ParentsManager* parents = ParentsManager::Instance();
    if (parents == nullptr) return;
    // Node id -> the side that kept it first.
    ReconcileSideTable listedBy(mapNodesCollection.Size());
    for (const auto& parent : parents->ParentsCollection()) {
        const int side = parent->ID();
        std::vector<int> kept;
        kept.reserve(parent->NodesIdCollection().size());
        for (int nodeId : parent->NodesIdCollection()) {
            const MapNode* node = mapNodesCollection.Get(nodeId);
            std::string why;
            if (node == nullptr) {
                why = "the map has no such node";
            } else if (const int* listed = listedBy.Find(nodeId); listed != nullptr) {
                why = *listed == side ? std::string("it is listed twice")
                                      : fmt::format("side {0} lists it already", *listed);
            } else if (node->ParentId() != side) {
                why = fmt::format("the node belongs to side {0}", node->ParentId());
            }
            if (!why.empty()) {
                LogLoadDrop(fmt::format("[LOAD] Side {0} lists node {1}, which is dropped: {2}", side, nodeId, why));
                continue;
            }
            listedBy.Insert(nodeId, side);
            kept.push_back(nodeId);
        }
        if (kept.size() != parent->NodesIdCollection().size()) parent->SetNodesIdCollection(std::move(kept));
    }
    for (const auto& node : mapNodesCollection) {
        if (listedBy.Find(node->NodeId()) != nullptr) continue;
        NodeParent* owner = parents->GetParentByID(node->ParentId());
        if (owner == nullptr) continue;
        LogLoadDrop(fmt::format("[LOAD] Node {0} is added to the nodes of side {1}, which did not list it",
                                node->NodeId(), owner->ID()));
        std::vector<int> ids = owner->NodesIdCollection();
        ids.push_back(node->NodeId());
        owner->SetNodesIdCollection(std::move(ids));
    }
}

void MapManager::DeserializeNodesCollection(const std::vector<MapNode*>& savedNodesCollection) {
    ParentsManager* parents = ParentsManager::Instance();
    mapNodesCollection.Reserve(mapNodesCollection.Size() + savedNodesCollection.size());
    for (const MapNode* saved : savedNodesCollection) {
        if (mapNodesCollection.Contains(saved->NodeId())) {
            // Connections name their ends by id: a second node with the id could never be reached.
            engine::Debug::Log(CommonExtensions::SetColor(
                fmt::format("[LOAD] Node {0} dropped: its id is used already", saved->NodeId()),
                engine::Color::Yellow()));
            continue;
        }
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
    if (visualizationFactory != nullptr) {
        node->SetVisualization(visualizationFactory->CreateNodeVisualization(*node, node->MapPostion()));
    }
    InstallTakeoverHandler(*node);
    node->SetParent(&parent);
    // What the node holds stays as saved: the limits are whole only once the owner's perks are
    // back. The mode's effect waits for LoadContent, when the connections are there.
    const NodeContentSettings& settings = GetNodeContentSettings();
    node->RestoreNodeModeProfile(settings.GetNodeProfileByModeType(node->Values().ProfileModeType()));
    ++mapGeneration;
    return mapNodesCollection.Add(std::move(node));
}

namespace {

bool Lists(const MapNode& node, int connectionId) {
    const std::vector<int>& ids = node.ConnectionsIds();
    return std::find(ids.begin(), ids.end(), connectionId) != ids.end();
}

}  // namespace

void MapManager::DeserializeConnectionsCollection(const std::vector<MapConnection*>& connections) {
    mapConnectionsCollection.Reserve(mapConnectionsCollection.Size() + connections.size());
    chargeLanes.Reserve(mapConnectionsCollection.Size() + connections.size());
    // A connection the scenario validator would refuse is dropped, with its id in the lists of
    // its ends, so that no node refers to a connection or a node that is not on the map.
    std::set<std::pair<int, int>> joined;
    for (const auto& connection : mapConnectionsCollection) {
        joined.insert(std::minmax(connection->FirstNodeId(), connection->SecondNodeId()));
    }
    for (const MapConnection* saved : connections) {
        const int id = saved->ID();
        if (mapConnectionsCollection.Get(id) != nullptr) {
            // The id belongs to the connection already loaded; the ends' lists stay.
            LogLoadDrop(fmt::format("[LOAD] Connection {0} dropped: its id is used already", id));
            continue;
        }
        MapNode* first = mapNodesCollection.Get(saved->FirstNodeId());
        MapNode* second = mapNodesCollection.Get(saved->SecondNodeId());
        auto drop = [&](const std::string& why) {
            LogLoadDrop(fmt::format("[LOAD] Connection {0} dropped: {1}", id, why));
            if (first != nullptr) first->RemoveConnectionId(id);
            if (second != nullptr && second != first) second->RemoveConnectionId(id);
        };
        if (first == nullptr || second == nullptr) {
            // An end was skipped (its parent is gone) or was never there.
            const int missing = first == nullptr ? saved->FirstNodeId() : saved->SecondNodeId();
            drop(fmt::format("its node {0} is not on the map", missing));
            continue;
        }
        if (first == second) {
            drop(fmt::format("it joins node {0} to itself", first->NodeId()));
            continue;
        }
        if (!joined.insert(std::minmax(first->NodeId(), second->NodeId())).second) {
            drop("another connection joins its nodes already");
            continue;
        }
        const MapNode* unlisting = !Lists(*first, id) ? first : !Lists(*second, id) ? second : nullptr;
        if (unlisting != nullptr) {
            joined.erase(std::minmax(first->NodeId(), second->NodeId()));
            drop(fmt::format("its node {0} does not list it", unlisting->NodeId()));
            continue;
        }
        auto connection = std::make_unique<MapConnection>(*saved);
        connection->SetFirstNode(*first);
        connection->SetSecondNode(*second);
        if (visualizationFactory != nullptr) {
            connection->SetConnectionVisualization(visualizationFactory->CreateConnectionVisualization(*connection));
        }
        AttachLanes(*connection);
        connection->Initialize();
        ++mapGeneration;
        mapConnectionsCollection.Add(std::move(connection));
    }
    DropDanglingConnectionIds();
}

void MapManager::DropDanglingConnectionIds() {
    for (const auto& node : mapNodesCollection) {
        const std::vector<int>& ids = node->ConnectionsIds();
        std::vector<std::size_t> dropped;
        std::set<int> seen;
        for (std::size_t index = 0; index < ids.size(); ++index) {
            const int id = ids[index];
            const MapConnection* connection = mapConnectionsCollection.Get(id);
            const char* why = connection == nullptr                           ? "the map has no such connection"
                              : !connection->IsContainsNodeId(node->NodeId()) ? "it does not touch the node"
                              : !seen.insert(id).second                       ? "it is listed twice"
                                                                              : nullptr;
            if (why == nullptr) continue;
            LogLoadDrop(
                fmt::format("[LOAD] Node {0} lists connection {1}, which is dropped: {2}", node->NodeId(), id, why));
            dropped.push_back(index);
        }
        // From the back, so the indices ahead stay valid; a repeated id keeps its first place.
        for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) node->RemoveConnectionIdAt(*it);
    }
}

void MapManager::LoadContent() {
    for (const auto& node : mapNodesCollection) node->Initialize();
    // Modes act on connections and neighbours, so their effects come back once every node
    // knows its connections.
    for (const auto& node : mapNodesCollection) node->RestoreModeEffect();
}

void MapManager::UnloadContent() {
    // The nodes are freed only after the connections let go of their position events.
    IdIndexedList<MapNode> leaving = std::move(mapNodesCollection);
    mapNodesCollection = IdIndexedList<MapNode>{};
    for (std::size_t i = leaving.Size(); i-- > 0;) leaving[i].Destroy();
    for (std::size_t i = mapConnectionsCollection.Size(); i-- > 0;) mapConnectionsCollection[i].CleanData();
    ++mapGeneration;
    DetachAllLanes();
    Retire(mapConnectionsCollection);
    Retire(leaving);
}

MapManagerMemento MapManager::CreateMemento() const {
    MapManagerMemento memento;
    memento.CreateMemento(*this);
    return memento;
}

void MapManager::Retire(std::unique_ptr<MapNode> node) {
    if (node && settlingCharges) retiredNodes.push_back(std::move(node));
}

void MapManager::Retire(std::unique_ptr<MapConnection> connection) {
    if (connection && settlingCharges) retiredConnections.push_back(std::move(connection));
}

void MapManager::Retire(IdIndexedList<MapConnection>& connections) {
    if (!settlingCharges) {
        connections.Clear();
        return;
    }
    for (auto& connection : connections.TakeAll()) retiredConnections.push_back(std::move(connection));
}

void MapManager::Retire(IdIndexedList<MapNode>& nodes) {
    if (!settlingCharges) {
        nodes.Clear();
        return;
    }
    for (auto& node : nodes.TakeAll()) retiredNodes.push_back(std::move(node));
}

void MapManager::FreeRetired() {
    // Connections first: they unsubscribe from their nodes' events while they go.
    retiredConnections.clear();
    retiredNodes.clear();
}

void MapManager::AttachLanes(MapConnection& connection) {
    connection.AttachLanes(chargeLanes, chargeLanes.AddLine(connection));
}

void MapManager::DetachAllLanes() {
    for (const auto& connection : mapConnectionsCollection) connection->DetachLanes();
    chargeLanes.Clear();
}

void MapManager::InstallTakeoverHandler(MapNode& node) {
    node.SetListeners([this](MapNode& target, int senderParentId, int restValue) {
        TakeoverNodeBySenderNodeId(target, senderParentId, restValue);
    });
}
