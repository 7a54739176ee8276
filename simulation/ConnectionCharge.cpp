/*
 * Builds packets from ready values and carries them to and from a save. One Fields template lists
 * the members for reading and writing alike, so both directions share the same names and bounds.
 * Its terms are chained with &&, so the first field that fails ends the pass. Vectors go through
 * ChargeVectorField, which turns them into a list of two numbers and checks that list when it
 * comes back.
 */
#include "simulation/ConnectionCharge.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "common/Constants.h"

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

namespace {

// A two-dimensional vector as the list of its components, each within `limit` either way.
struct ChargeVectorField {
    float limit;

    nlohmann::json Write(const engine::Vector2& value) const {
        return SaveLoadSystem::MementoWriter::Value(std::vector<float>{value.x, value.y});
    }
    bool Read(SaveLoadSystem::MementoReader& data, std::string_view field, engine::Vector2& out) const {
        std::vector<float> components;
        if (!data.Read(field, components)) return false;
        // Checked before the indexing below, which needs exactly two components.
        if (components.size() != 2) return data.Fail(std::string(field) + " should hold two numbers");
        for (float component : components) {
            // Written so that NaN fails too.
            if (!(std::abs(component) <= limit)) {
                return data.Field(field).Fail(
                    fmt::format("should hold numbers from {0} to {1}, found {2}", -limit, limit, component));
            }
        }
        // Written only after both components pass, so a failed read leaves the target as it was.
        out = {components[0], components[1]};
        return true;
    }
};

}  // namespace

template <class Archive>
bool ConnectionCharge::Fields(Archive& a) {
    // A direction component may be anything from -1 to 1, so the zero direction that marks a
    // stopped packet loads as well.
    return a.Field("chargeValue", chargeValue, 0, std::numeric_limits<int>::max()) &&
           a.Field("senderNodeId", senderNodeId) && a.Field("targetNodeId", targetNodeId) &&
           a.Field("senderParentId", senderParentId) &&
           a.Field("moveSpeed", moveSpeed, 0.0f, Constants::MAP_POSITION_LIMIT) &&
           a.Field("connectionId", connectionId) && a.Field("id", id) &&
           a.Field("direction", direction, ChargeVectorField{1.0f}) &&
           a.Field("mapPosition", mapPosition, ChargeVectorField{Constants::MAP_POSITION_LIMIT}) &&
           a.Field("isAttackMode", isAttackMode);
}

CORVANE_MEMENTO_FIELDS(ConnectionCharge);
