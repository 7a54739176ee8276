/*
 * Models one packet on a map connection and settles what happens when it arrives, meets another
 * packet or is ended. The packet doesn't remove itself: it reports by id to its listener, the
 * MapConnection, which may erase or move it during that call. Without a listener these reports do
 * nothing. ToJson and FromJson carry the same fields; the listener isn't among them, so a loaded
 * packet has to be given one before its reports have an effect.
 */
#include "simulation/ConnectionCharge.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "common/Constants.h"
#include "simulation/MapConnection.h"
#include "simulation/NodeParent.h"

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

// The copy keeps the id but not the listener; with it, ending the copy would end the original in
// the connection.
ConnectionCharge ConnectionCharge::Clone() const {
    ConnectionCharge copy = *this;
    copy.listener = nullptr;
    return copy;
}

void ConnectionCharge::initialize(NodeParent& parent) { parent.IncreaseActiveCharges(); }

void ConnectionCharge::OnChargeHitTargetNodeHandler(int nodeId) {
    // The node the packet set out from doesn't count as an arrival.
    if (nodeId == senderNodeId || listener == nullptr) return;
    // The handler ends this packet: it must not run from storage that goes with it.
    MapConnection* connection = listener;
    const int chargeId = id;
    connection->OnChargeHitTargetNodeHandler(chargeId);
}

// Only the packet with the higher id settles a meeting, so a pair is not settled from both sides.
// The larger value survives with the difference: 7 against 5 leaves 2, and 5 against 5 ends both.
void ConnectionCharge::OnChargeHitCharge(ConnectionCharge& otherCharge) {
    if (otherCharge.ID() >= id || otherCharge.ConnectionId() != connectionId) return;
    const int diff = chargeValue - otherCharge.ChargeValue();
    // Ending a packet takes it out of the list and moves the others, so every step below
    // reaches this packet and the other one through the connection, by id.
    MapConnection* connection = listener;
    const int ownId = id;
    const int otherId = otherCharge.ID();
    if (connection == nullptr) return;
    if (diff > 0) {
        connection->OnChargeDestroyHandler(otherId);
        if (ConnectionCharge* self = connection->GetChargeByID(ownId)) self->SetCharge(diff);
    } else if (diff == 0) {
        connection->OnChargeDestroyHandler(otherId);
        connection->OnChargeDestroyHandler(ownId);
    } else {
        // Set while the reference is still good: ending this packet first could move the other one
        // in the list. For 5 against 7, diff is -2 and the other packet goes on with 2.
        otherCharge.SetCharge(-diff);
        connection->OnChargeDestroyHandler(ownId);
    }
}

// The packet may be gone when this returns, so the caller must not use it afterwards.
void ConnectionCharge::NotifyChargeDestroy() {
    if (listener == nullptr) return;
    MapConnection* connection = listener;
    const int chargeId = id;
    connection->OnChargeDestroyHandler(chargeId);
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

// Reads an array of exactly two numbers, each from -limit to limit with both ends allowed. The out
// vector is written only after both pass.
bool ReadVector2(SaveLoadSystem::MementoReader& data, const char* field, engine::Vector2& out, float limit) {
    std::vector<float> components;
    if (!data.Read(field, components)) return false;
    if (components.size() != 2) return data.Fail(std::string(field) + " should hold two numbers");
    for (float component : components) {
        // Written so that NaN fails too.
        if (!(std::abs(component) <= limit)) {
            return data.Field(field).Fail(
                fmt::format("should hold numbers from {0} to {1}, found {2}", -limit, limit, component));
        }
    }
    out = {components[0], components[1]};
    return true;
}

}  // namespace

// Returns nothing at the first field that fails to read or is out of range: the || chain skips the
// remaining reads and the partly filled packet is dropped. The field names must match those in
// ToJson.
std::optional<ConnectionCharge> ConnectionCharge::FromJson(SaveLoadSystem::MementoReader& data) {
    ConnectionCharge charge;
    // A direction is a unit vector, a position stays within the map's limit and a speed within
    // that limit per second.
    if (!data.Read("chargeValue", charge.chargeValue, 0, std::numeric_limits<int>::max()) ||
        !data.Read("senderNodeId", charge.senderNodeId) || !data.Read("targetNodeId", charge.targetNodeId) ||
        !data.Read("senderParentId", charge.senderParentId) ||
        !data.Read("moveSpeed", charge.moveSpeed, 0.0f, Constants::MAP_POSITION_LIMIT) ||
        !data.Read("connectionId", charge.connectionId) || !data.Read("id", charge.id) ||
        !ReadVector2(data, "direction", charge.direction, 1.0f) ||
        !ReadVector2(data, "mapPosition", charge.mapPosition, Constants::MAP_POSITION_LIMIT) ||
        !data.Read("isAttackMode", charge.isAttackMode)) {
        return std::nullopt;
    }
    return charge;
}
