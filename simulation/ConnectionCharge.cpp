#include "simulation/ConnectionCharge.h"

#include <utility>

#include "engine/Engine.h"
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
    return nlohmann::json{{"chargeValue", chargeValue},
                          {"senderNodeId", senderNodeId},
                          {"targetNodeId", targetNodeId},
                          {"senderParentId", senderParentId},
                          {"moveSpeed", moveSpeed},
                          {"connectionId", connectionId},
                          {"id", id},
                          {"direction", nlohmann::json::array({direction.x, direction.y})},
                          {"mapPosition", nlohmann::json::array({mapPosition.x, mapPosition.y})},
                          {"isAttackMode", isAttackMode}};
}

namespace {

bool ReadVector2(const nlohmann::json& json, const char* field, engine::Vector2& out) {
    if (!json.contains(field)) return false;
    const nlohmann::json& value = json[field];
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
    out = {value[0].get<float>(), value[1].get<float>()};
    return true;
}

bool ReadInt(const nlohmann::json& json, const char* field, int& out) {
    if (!json.contains(field) || !json[field].is_number_integer()) return false;
    out = json[field].get<int>();
    return true;
}

}  // namespace

std::unique_ptr<ConnectionCharge> ConnectionCharge::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return nullptr;
    auto charge = std::make_unique<ConnectionCharge>();
    if (!ReadInt(json, "chargeValue", charge->chargeValue) || !ReadInt(json, "senderNodeId", charge->senderNodeId) ||
        !ReadInt(json, "targetNodeId", charge->targetNodeId) ||
        !ReadInt(json, "senderParentId", charge->senderParentId) ||
        !ReadInt(json, "connectionId", charge->connectionId) || !ReadInt(json, "id", charge->id) ||
        !ReadVector2(json, "direction", charge->direction) || !ReadVector2(json, "mapPosition", charge->mapPosition)) {
        return nullptr;
    }
    if (!json.contains("moveSpeed") || !json["moveSpeed"].is_number()) return nullptr;
    if (!json.contains("isAttackMode") || !json["isAttackMode"].is_boolean()) return nullptr;
    charge->moveSpeed = json["moveSpeed"].get<float>();
    charge->isAttackMode = json["isAttackMode"].get<bool>();
    return charge;
}
