#pragma once

#include <nlohmann/json.hpp>

#include "common/MementoFields.h"
#include "engine/core/Vector2.h"

// A packet of charge flying along a connection from its sender node to its target node at the
// speed fixed when it was sent, with all ten fields a save holds: the form a connection reads
// packets in, saves them in and shows them to its drawing. The battle pass itself keeps them
// leaner, as distances along the line (LaneCharge).
class ConnectionCharge {
public:
    ConnectionCharge() = default;
    ConnectionCharge(int id, int charge, float moveSpeed, int senderNodeId, int senderParentId, int connectionId,
                     engine::Vector2 moveDirection, engine::Vector2 position, bool isAttackMode, int targetNodeId);

    int ID() const { return id; }
    bool IDEqual(int otherId) const { return otherId == id; }
    ConnectionCharge Clone() const { return *this; }

    int ChargeValue() const { return chargeValue; }
    int SenderNodeId() const { return senderNodeId; }
    int TargetNodeId() const { return targetNodeId; }
    int SenderParentId() const { return senderParentId; }
    float MoveSpeed() const { return moveSpeed; }
    int ConnectionId() const { return connectionId; }
    const engine::Vector2& Direction() const { return direction; }
    const engine::Vector2& MapPosition() const { return mapPosition; }
    bool IsAttackMode() const { return isAttackMode; }

    void SetCharge(int value) { chargeValue = value; }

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
};
