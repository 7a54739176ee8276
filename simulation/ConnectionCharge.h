#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "common/IIDEquatable.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "common/MementoReader.h"

class ConnectionChargeVisualization;
class NodeParent;

// A packet of charge flying along a connection from its sender node to its target node at the
// speed fixed when it was sent.
class ConnectionCharge : public IIDEquatable, public IObjectCloneable<ConnectionCharge>, public ICleanable {
public:
    using ChargeCallback = std::function<void(int)>;

    ConnectionCharge() = default;
    // The ten persisted fields; no drawing, callbacks that do nothing.
    ConnectionCharge(const ConnectionCharge& source);
    ConnectionCharge(int id, int charge, float moveSpeed, int senderNodeId, int senderParentId, int connectionId,
                     engine::Vector2 moveDirection, engine::Vector2 position, bool isAttackMode, int targetNodeId);
    ConnectionCharge& operator=(const ConnectionCharge&) = delete;
    ~ConnectionCharge() override;

    int ID() const override { return id; }
    bool IDEqual(int otherId) const override { return otherId == id; }
    ConnectionCharge Clone() const override { return ConnectionCharge(*this); }
    void CleanData() override;

    int ChargeValue() const { return chargeValue; }
    int SenderNodeId() const { return senderNodeId; }
    int TargetNodeId() const { return targetNodeId; }
    int SenderParentId() const { return senderParentId; }
    float MoveSpeed() const { return moveSpeed; }
    int ConnectionId() const { return connectionId; }
    const engine::Vector2& Direction() const { return direction; }
    const engine::Vector2& MapPosition() const { return mapPosition; }
    bool IsAttackMode() const { return isAttackMode; }
    ConnectionChargeVisualization* CurrentVisualization() const { return currentVisualization.Get(); }

    void initialize(NodeParent& parent);
    void SetListeners(ChargeCallback onHitTargetNodeCallback, ChargeCallback onDestroyChargeCallback);
    void SetCharge(int value);
    void SetVisualization(ConnectionChargeVisualization* drawing);
    void CustomUpdate(float deltaTimeS);
    void OnChargeHitTargetNodeHandler(int nodeId);
    // A meeting with another packet; of the two reports, the packet with the larger id acts.
    void OnChargeHitCharge(ConnectionCharge& otherCharge);
    void NotifyChargeDestroy();

    nlohmann::json ToJson() const;
    static std::unique_ptr<ConnectionCharge> FromJson(SaveLoadSystem::MementoReader& data);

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

    ChargeCallback OnHitTargetNodeHandler;
    ChargeCallback OnDestroyCharge;
    engine::Ref<ConnectionChargeVisualization> currentVisualization;
};
