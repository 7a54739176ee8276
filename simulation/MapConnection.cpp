#include "simulation/MapConnection.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "simulation/MementoLists.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsManager.h"
#include "ui/ConnectionChargeVisualization.h"
#include "ui/MapConnectionVisualization.h"

MapConnection::MapConnection(int id, MapConnectionVisualization* drawing, MapNode& first, MapNode& second)
    : id(id), connectionVisualization(drawing) {
    SetFirstNode(first);
    SetSecondNode(second);
}

MapConnection::MapConnection(const MapConnection& source)
    : IIDEquatable(source),
      ICleanable(source),
      firstNodeId(source.firstNodeId),
      secondNodeId(source.secondNodeId),
      id(source.id),
      isSpecialConnection(source.isSpecialConnection) {
    chargesCollection.Reserve(source.chargesCollection.Size());
    for (const auto& charge : source.chargesCollection) {
        chargesCollection.Add(std::make_unique<ConnectionCharge>(charge->Clone()));
    }
}

void MapConnection::CleanData() {
    // The packets' drawings go with the line's; they must not outlive their packets either.
    for (const auto& charge : chargesCollection) charge->CleanData();
    if (MapConnectionVisualization* drawing = connectionVisualization.Get())
        drawing->GetEngine().Destroy(&drawing->GetObject());
    connectionVisualization.Reset();
    if (firstNodeReference != nullptr) {
        firstNodeReference->OnMapPositionChanged.Unsubscribe<&MapConnection::OnConnectedNodeMapPositionChanged>(this);
    }
    if (secondNodeReference != nullptr) {
        secondNodeReference->OnMapPositionChanged.Unsubscribe<&MapConnection::OnConnectedNodeMapPositionChanged>(this);
    }
}

void MapConnection::SetConnectionVisualization(MapConnectionVisualization* drawing) {
    connectionVisualization = drawing;
}

void MapConnection::SetFirstNode(MapNode& node) {
    firstNodeReference = &node;
    firstNodeId = node.NodeId();
    if (MapConnectionVisualization* drawing = connectionVisualization.Get()) {
        drawing->SetFirstPosition(node.MapPostion());
    }
    node.OnMapPositionChanged.Subscribe<&MapConnection::OnConnectedNodeMapPositionChanged>(this);
}

void MapConnection::SetSecondNode(MapNode& node) {
    secondNodeReference = &node;
    secondNodeId = node.NodeId();
    if (MapConnectionVisualization* drawing = connectionVisualization.Get()) {
        drawing->SetSecondPosition(engine::Vector2::FromVector3(node.MapPostion()));
    }
    node.OnMapPositionChanged.Subscribe<&MapConnection::OnConnectedNodeMapPositionChanged>(this);
}

void MapConnection::SetNodes(MapNode& first, MapNode& second) {
    SetFirstNode(first);
    SetSecondNode(second);
}

void MapConnection::Initialize() {
    MapManager* map = MapManager::Instance();
    for (const auto& charge : chargesCollection) {
        MapNode* sender = map != nullptr ? map->GetNodeByID(charge->SenderNodeId()) : nullptr;
        NodeParent* parent = sender != nullptr ? sender->CachedParentReference() : nullptr;
        if (parent != nullptr) charge->SetVisualization(GetConnectionChargeVisualization(parent->Settings()));
        InstallCallbacks(*charge);
        if (parent != nullptr) charge->initialize(*parent);
    }
    values.RegisterParents(OwnerOf(firstNodeReference), OwnerOf(secondNodeReference));
    if (MapConnectionVisualization* drawing = connectionVisualization.Get()) drawing->Initialize(*this);
}

void MapConnection::Refresh(NodeParent*, NodeParent* oldParent) {
    RefreshConnectionVisualization();
    if (oldParent != nullptr) values.UnregisterParent(oldParent->ID());
    values.RegisterParents(OwnerOf(firstNodeReference), OwnerOf(secondNodeReference));
}

void MapConnection::CreateChargeBetweenNodes(MapNode& senderNode, MapNode& reciverNode, int chargeValue,
                                             bool isSendBetweenSameParent) {
    const engine::Vector2 from = engine::Vector2::FromVector3(senderNode.MapPostion());
    const engine::Vector2 direction = (engine::Vector2::FromVector3(reciverNode.MapPostion()) - from).Normalized();
    NodeParent* parent = senderNode.CachedParentReference();
    ConnectionChargeVisualization* drawing =
        parent != nullptr ? GetConnectionChargeVisualization(parent->Settings()) : nullptr;
    const float moveSpeed = values.GetSpeed(senderNode.ParentId());
    const bool isAttackMode = senderNode.Values().ValuesModifiers().AttackChargeValueModifier().FinalValue() > 1.0f &&
                              !isSendBetweenSameParent;
    const int chargeId = engine::Random::Default().NewId();
    auto charge =
        std::make_unique<ConnectionCharge>(chargeId, chargeValue, moveSpeed, senderNode.NodeId(), senderNode.ParentId(),
                                           id, direction, from, isAttackMode, reciverNode.NodeId());
    charge->SetVisualization(drawing);
    InstallCallbacks(*charge);
    if (parent != nullptr) charge->initialize(*parent);
    chargesCollection.Add(std::move(charge));
}

void MapConnection::CustomUpdate(float deltaTimeS) {
    for (const auto& charge : chargesCollection) charge->CustomUpdate(deltaTimeS);
}

void MapConnection::OnChargeHitTargetNodeHandler(int chargeId) { EndCharge(chargeId); }

void MapConnection::OnChargeDestroyHandler(int chargeId) { EndCharge(chargeId); }

MapNode* MapConnection::GetNodeOppositeTo(int nodeID) const {
    return nodeID == firstNodeId ? secondNodeReference : firstNodeReference;
}

MapNode* MapConnection::GetNodeOwnedByParent(int parentID) const {
    return firstNodeReference != nullptr && firstNodeReference->ParentId() == parentID ? firstNodeReference
                                                                                       : secondNodeReference;
}

bool MapConnection::IsConnectionBetweenNodes(int firstId, int secondId) const {
    return (firstNodeId == firstId && secondNodeId == secondId) || (firstNodeId == secondId && secondNodeId == firstId);
}

bool MapConnection::IsConnectBewtweenSameParent() const {
    if (firstNodeReference == nullptr || secondNodeReference == nullptr) return false;
    return firstNodeReference->ParentId() == secondNodeReference->ParentId();
}

void MapConnection::RemoveConnectionFromNodes() {
    if (firstNodeReference != nullptr) firstNodeReference->RemoveConnectionId(id);
    if (secondNodeReference != nullptr) secondNodeReference->RemoveConnectionId(id);
}

void MapConnection::SetIsSpecialConnection(bool isSpecial) {
    isSpecialConnection = isSpecial;
    if (MapConnectionVisualization* drawing = connectionVisualization.Get()) drawing->Initialize(*this);
}

ConnectionChargeVisualization* MapConnection::GetConnectionChargeVisualization(const ParentSettings& settings) {
    MapConnectionVisualization* line = connectionVisualization.Get();
    if (line == nullptr) return nullptr;
    ConnectionChargeVisualization* drawing = line->GetChargeVisualization();
    if (drawing != nullptr) drawing->SetSettings(settings);
    return drawing;
}

void MapConnection::RefreshConnectionVisualization() {
    if (MapConnectionVisualization* drawing = connectionVisualization.Get()) {
        drawing->RefreshVisualization(firstNodeReference, secondNodeReference);
    }
}

void MapConnection::OnConnectedNodeMapPositionChanged(engine::Vector3) {
    MapConnectionVisualization* drawing = connectionVisualization.Get();
    if (drawing == nullptr || firstNodeReference == nullptr || secondNodeReference == nullptr) return;
    drawing->SetPositions(firstNodeReference->MapPostion(),
                          engine::Vector2::FromVector3(secondNodeReference->MapPostion()));
}

nlohmann::json MapConnection::ToJson() const {
    nlohmann::json charges = nlohmann::json::array();
    for (const auto& charge : chargesCollection) charges.push_back(charge->ToJson());
    return nlohmann::json{{"firstNodeId", firstNodeId},
                          {"secondNodeId", secondNodeId},
                          {"id", id},
                          {"isSpecialConnection", isSpecialConnection},
                          {"chargesCollection", charges}};
}

std::unique_ptr<MapConnection> MapConnection::FromJson(SaveLoadSystem::MementoReader& data) {
    auto connection = std::make_unique<MapConnection>();
    if (!data.Read("firstNodeId", connection->firstNodeId) || !data.Read("secondNodeId", connection->secondNodeId) ||
        !data.Read("id", connection->id) || !data.Read("isSpecialConnection", connection->isSpecialConnection)) {
        return nullptr;
    }
    const bool charges = ReadObjectList(data, "chargesCollection", [&](SaveLoadSystem::MementoReader& element) {
        std::unique_ptr<ConnectionCharge> charge = ConnectionCharge::FromJson(element);
        if (!charge) return false;
        connection->chargesCollection.Add(std::move(charge));
        return true;
    });
    return charges ? std::move(connection) : nullptr;
}

void MapConnection::InstallCallbacks(ConnectionCharge& charge) {
    charge.SetListeners([this](int chargeId) { OnChargeHitTargetNodeHandler(chargeId); },
                        [this](int chargeId) { OnChargeDestroyHandler(chargeId); });
}

void MapConnection::EndCharge(int chargeId) {
    ConnectionCharge* charge = chargesCollection.Get(chargeId);
    if (charge == nullptr) return;
    ParentsManager* parents = ParentsManager::Instance();
    if (NodeParent* parent = parents != nullptr ? parents->GetParentByID(charge->SenderParentId()) : nullptr) {
        parent->DecreaseActiveCharges();
        // Reporting a side out may have changed the map; look again.
        charge = chargesCollection.Get(chargeId);
        if (charge == nullptr) return;
    }
    charge->CleanData();
    chargesCollection.Remove(*charge);
}

NodeParent* MapConnection::OwnerOf(const MapNode* node) const {
    return node != nullptr ? node->CachedParentReference() : nullptr;
}
