#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/overlaps/CircleShape.h"
#include "engine/core/Vector2.h"
#include "simulation/IChargeCollidable.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ConnectionCharge;
class ParentSettings;

// A packet's drawing: a picture in the sender's colour, its charge ("99+" above 99) and an
// attack icon. Its circle is how the packet reaches its target node and meets hostile packets:
// the packet's drawing handles every overlap reported to it. Parts are the children "Sprite",
// "Value" and "AttackIcon".
class ConnectionChargeVisualization : public engine::Behaviour, public IChargeCollidable {
public:
    static constexpr std::string_view OVERFLOW_CHARGE_INFO = "99+";
    static constexpr int OVERFLOW_CHARGE_VALUE = 99;
    static constexpr float DEFAULT_COLLISION_RADIUS = 0.1f;

    void SetSettings(const ParentSettings& settings);
    void SetInfo(ConnectionCharge* charge);
    void SetChargeValueText(int value);
    void RefreshVisualization(engine::Vector2 position);
    // Called by a packet that is ending: forget it and leave the overlap world at once.
    void Release(const ConnectionCharge* charge);

    void Collide(int charge, int senderParentId) override;
    CollidableType GetType() const override { return CollidableType::CHARGE; }
    int GetID() const override;

    ConnectionCharge* CachedCharge() const { return cachedCharge; }
    engine::Text* ChargeValueText() const { return chargeValueText; }
    engine::Image* MainSpriteRenderer() const { return mainSpriteRenderer; }
    engine::Object* AttackModeIcon() const { return attackModeIcon; }
    engine::CircleShape& CollisionShape() { return shape; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOverlapBegin(engine::CircleShape& other);
    void OnHitNode(IChargeCollidable& node);
    void OnHitCharge(ConnectionChargeVisualization& other);

    engine::Text* chargeValueText = nullptr;
    engine::Image* mainSpriteRenderer = nullptr;
    engine::Object* attackModeIcon = nullptr;
    ConnectionCharge* cachedCharge = nullptr;
    engine::CircleShape shape{0.0f, 0.0f, DEFAULT_COLLISION_RADIUS};
};
