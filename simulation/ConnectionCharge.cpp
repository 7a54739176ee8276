#include "simulation/ConnectionCharge.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "simulation/NodeParent.h"
#include "ui/ConnectionChargeVisualization.h"

ConnectionCharge::ConnectionCharge(const ConnectionCharge& source)
    : IIDEquatable(source),
      IObjectCloneable<ConnectionCharge>(source),
      ICleanable(source),
      chargeValue(source.chargeValue),
      senderNodeId(source.senderNodeId),
      targetNodeId(source.targetNodeId),
      senderParentId(source.senderParentId),
      moveSpeed(source.moveSpeed),
      connectionId(source.connectionId),
      id(source.id),
      direction(source.direction),
      mapPosition(source.mapPosition),
      isAttackMode(source.isAttackMode) {}

ConnectionCharge::ConnectionCharge(int id, int charge, float moveSpeed, int senderNodeId, int senderParentId,
                                   int connectionId, engine::Vector2 moveDirection, engine::Vector2 position,
                                   bool isAttackMode, int targetNodeId)
    : chargeValue(charge),
      senderNodeId(senderNodeId),
      targetNodeId(targetNodeId),
      senderParentId(senderParentId),
      moveSpeed(moveSpeed),
      connectionId(connectionId),
      id(id),
      direction(moveDirection),
      mapPosition(position),
      isAttackMode(isAttackMode) {}

ConnectionCharge::~ConnectionCharge() {
    // A drawing must never point at a packet that is gone.
    if (ConnectionChargeVisualization* drawing = currentVisualization.Get()) drawing->Release(this);
}

void ConnectionCharge::CleanData() {
    if (ConnectionChargeVisualization* drawing = currentVisualization.Get()) {
        drawing->Release(this);
        drawing->GetEngine().Destroy(&drawing->GetObject());
    }
    currentVisualization.Reset();
}

void ConnectionCharge::initialize(NodeParent& parent) { parent.IncreaseActiveCharges(); }

void ConnectionCharge::SetListeners(ChargeCallback onHitTargetNodeCallback, ChargeCallback onDestroyChargeCallback) {
    OnHitTargetNodeHandler = std::move(onHitTargetNodeCallback);
    OnDestroyCharge = std::move(onDestroyChargeCallback);
}

void ConnectionCharge::SetCharge(int value) {
    chargeValue = value;
    if (ConnectionChargeVisualization* drawing = currentVisualization.Get()) drawing->SetChargeValueText(value);
}

void ConnectionCharge::SetVisualization(ConnectionChargeVisualization* drawing) {
    currentVisualization = drawing;
    if (drawing == nullptr) return;
    drawing->RefreshVisualization(mapPosition);
    drawing->SetInfo(this);
}

void ConnectionCharge::CustomUpdate(float deltaTimeS) {
    mapPosition += direction * moveSpeed * deltaTimeS;
    if (ConnectionChargeVisualization* drawing = currentVisualization.Get()) drawing->RefreshVisualization(mapPosition);
}

void ConnectionCharge::OnChargeHitTargetNodeHandler(int nodeId) {
    if (nodeId == senderNodeId || !OnHitTargetNodeHandler) return;
    // The handler ends this packet: it must not run from storage that goes with it.
    const ChargeCallback handler = OnHitTargetNodeHandler;
    handler(id);
}

void ConnectionCharge::OnChargeHitCharge(ConnectionCharge& otherCharge) {
    if (otherCharge.ID() >= id || otherCharge.ConnectionId() != connectionId) return;
    const int diff = chargeValue - otherCharge.ChargeValue();
    if (diff > 0) {
        otherCharge.NotifyChargeDestroy();
        SetCharge(diff);
    } else if (diff == 0) {
        otherCharge.NotifyChargeDestroy();
        NotifyChargeDestroy();
    } else {
        otherCharge.SetCharge(-diff);
        NotifyChargeDestroy();
    }
}

void ConnectionCharge::NotifyChargeDestroy() {
    if (!OnDestroyCharge) return;
    const ChargeCallback handler = OnDestroyCharge;
    handler(id);
}

nlohmann::json ConnectionCharge::ToJson() const {
    using SaveLoadSystem::MementoWriter;
    return nlohmann::json{{"chargeValue", chargeValue},
                          {"senderNodeId", senderNodeId},
                          {"targetNodeId", targetNodeId},
                          {"senderParentId", senderParentId},
                          {"moveSpeed", MementoWriter::Float(moveSpeed)},
                          {"connectionId", connectionId},
                          {"id", id},
                          {"direction", MementoWriter::Value(std::vector<float>{direction.x, direction.y})},
                          {"mapPosition", MementoWriter::Value(std::vector<float>{mapPosition.x, mapPosition.y})},
                          {"isAttackMode", isAttackMode}};
}

namespace {

bool ReadVector2(SaveLoadSystem::MementoReader& data, const char* field, engine::Vector2& out) {
    std::vector<float> components;
    if (!data.Read(field, components)) return false;
    if (components.size() != 2) return data.Fail(std::string(field) + " should hold two numbers");
    out = {components[0], components[1]};
    return true;
}

}  // namespace

std::unique_ptr<ConnectionCharge> ConnectionCharge::FromJson(SaveLoadSystem::MementoReader& data) {
    auto charge = std::make_unique<ConnectionCharge>();
    if (!data.Read("chargeValue", charge->chargeValue) || !data.Read("senderNodeId", charge->senderNodeId) ||
        !data.Read("targetNodeId", charge->targetNodeId) || !data.Read("senderParentId", charge->senderParentId) ||
        !data.Read("moveSpeed", charge->moveSpeed) || !data.Read("connectionId", charge->connectionId) ||
        !data.Read("id", charge->id) || !ReadVector2(data, "direction", charge->direction) ||
        !ReadVector2(data, "mapPosition", charge->mapPosition) || !data.Read("isAttackMode", charge->isAttackMode)) {
        return nullptr;
    }
    return charge;
}
