#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "common/MementoFields.h"
#include "engine/core/Vector2.h"

class MapConnection;
class NodeParent;

// A packet of charge flying along a connection from its sender node to its target node at the
// speed fixed when it was sent. A plain value in its connection's list: no engine object, no
// drawing of its own (the line's drawing draws it from these fields), and one pointer back to
// the connection that ends it.
class ConnectionCharge {
public:
    ConnectionCharge() = default;
    ConnectionCharge(int id, int charge, float moveSpeed, int senderNodeId, int senderParentId, int connectionId,
                     engine::Vector2 moveDirection, engine::Vector2 position, bool isAttackMode, int targetNodeId);

    int ID() const { return id; }
    bool IDEqual(int otherId) const { return otherId == id; }
    // The ten persisted fields, with no connection to report to.
    ConnectionCharge Clone() const;

    int ChargeValue() const { return chargeValue; }
    int SenderNodeId() const { return senderNodeId; }
    int TargetNodeId() const { return targetNodeId; }
    int SenderParentId() const { return senderParentId; }
    float MoveSpeed() const { return moveSpeed; }
    int ConnectionId() const { return connectionId; }
    const engine::Vector2& Direction() const { return direction; }
    const engine::Vector2& MapPosition() const { return mapPosition; }
    bool IsAttackMode() const { return isAttackMode; }

    void initialize(NodeParent& parent);
    // The connection whose handlers end this packet when it arrives or is destroyed.
    void SetListeners(MapConnection* connection) { listener = connection; }
    void SetCharge(int value) { chargeValue = value; }
    void CustomUpdate(float deltaTimeS) { mapPosition += direction * moveSpeed * deltaTimeS; }
    void OnChargeHitTargetNodeHandler(int nodeId);
    // A meeting with another packet; of the two reports, the packet with the larger id acts.
    void OnChargeHitCharge(ConnectionCharge& otherCharge);
    void NotifyChargeDestroy();

    // Charge from 0, a speed from 0 to MAP_POSITION_LIMIT, a position within it and a direction
    // that is a unit vector.
    template <class Archive>
    bool Fields(Archive& a);

private:
    int chargeValue = 0;
    int senderNodeId = -1;
    int targetNodeId = -1;
    int senderParentId = -1;
    float moveSpeed = 0.0f;
    int connectionId = -1;
    int id = -1;
    engine::Vector2 direction;
    engine::Vector2 mapPosition;
    bool isAttackMode = false;

    MapConnection* listener = nullptr;
};
