/*
 * Shows one packet and turns the overlaps of its circle into hits. SetInfo ties the drawing to a
 * packet, RefreshVisualization moves picture and circle together, and Release cuts the tie when
 * the packet ends. In between, a reported overlap is sorted by the other circle's layer and passed
 * on to the target node or to a hostile packet. The packet is held by a plain pointer and is not
 * owned, so it has to call Release before it goes away.
 */
#include "ui/ConnectionChargeVisualization.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "simulation/ConnectionCharge.h"
#include "simulation/ParentSettings.h"

void ConnectionChargeVisualization::Awake() {
    engine::Object& self = GetObject();
    if (engine::Object* child = self.FindChild("Sprite")) mainSpriteRenderer = child->GetComponent<engine::Image>();
    if (engine::Object* child = self.FindChild("Value")) chargeValueText = child->GetComponent<engine::Text>();
    attackModeIcon = self.FindChild("AttackIcon");
    // The cast matters: the owner is read back as IChargeCollidable, and with two base classes
    // that part of the object can lie at a different address than the object itself.
    shape.SetOwner(static_cast<IChargeCollidable*>(this));
    shape.SetLayer(CHARGE_LAYER);
    shape.SetOnOverlapBegin([this](engine::CircleShape& other) { OnOverlapBegin(other); });
}

// Enabling and SetInfo can come in either order: whichever comes second adds the circle to the
// overlap world.
void ConnectionChargeVisualization::OnEnable() {
    if (cachedCharge != nullptr) GetEngine().GetOverlaps().Add(&shape);
}

void ConnectionChargeVisualization::OnDisable() {
    // A circle that is in no world has none to leave, as after Release.
    if (shape.World() != nullptr) shape.World()->Remove(&shape);
}

void ConnectionChargeVisualization::SetSettings(const ParentSettings& settings) {
    if (mainSpriteRenderer != nullptr) mainSpriteRenderer->SetColor(settings.MainColor());
    if (chargeValueText != nullptr) chargeValueText->SetColor(settings.FontColor());
}

// The charge and the attack icon are read once, here; a later change of the charge needs
// SetChargeValueText. Null only drops the packet and leaves the text and icon as they were.
void ConnectionChargeVisualization::SetInfo(ConnectionCharge* charge) {
    cachedCharge = charge;
    if (charge == nullptr) return;
    SetChargeValueText(charge->ChargeValue());
    if (attackModeIcon != nullptr) attackModeIcon->SetActive(charge->IsAttackMode());
    if (IsActiveAndEnabled()) GetEngine().GetOverlaps().Add(&shape);
}

// 99 is still written as "99"; 100 is the first value shown as "99+".
void ConnectionChargeVisualization::SetChargeValueText(int value) {
    if (chargeValueText == nullptr) return;
    chargeValueText->SetText(value > OVERFLOW_CHARGE_VALUE ? std::string(OVERFLOW_CHARGE_INFO) : std::to_string(value));
}

// Keeps the drawing's own z, since the position given has only x and y. The circle does not follow
// the transform, so it is moved by hand.
void ConnectionChargeVisualization::RefreshVisualization(engine::Vector2 position) {
    engine::Transform& transform = GetTransform();
    transform.SetPosition({position.x, position.y, transform.Position().z});
    shape.SetPosition(position.x, position.y);
}

// A call from a packet this drawing no longer shows is ignored, so a late one cannot detach the
// packet that took its place.
void ConnectionChargeVisualization::Release(const ConnectionCharge* charge) {
    if (charge != cachedCharge) return;
    cachedCharge = nullptr;
    if (shape.World() != nullptr) shape.World()->Remove(&shape);
}

// Empty because a meeting of packets is settled in OnHitCharge, between the packets themselves.
void ConnectionChargeVisualization::Collide(int, int) {}

// The id is that of the sending side, not of the packet; -1 means no packet is set.
int ConnectionChargeVisualization::GetID() const {
    return cachedCharge != nullptr ? cachedCharge->SenderParentId() : -1;
}

// The layer decides the cast, which is unchecked: an owner on CHARGE_LAYER must be a
// ConnectionChargeVisualization, and one on NODE_LAYER must be stored as IChargeCollidable.
void ConnectionChargeVisualization::OnOverlapBegin(engine::CircleShape& other) {
    if (cachedCharge == nullptr || other.Owner() == nullptr) return;
    if (other.Layer() == NODE_LAYER) {
        OnHitNode(*other.OwnerAs<IChargeCollidable>());
    } else if (other.Layer() == CHARGE_LAYER) {
        OnHitCharge(*static_cast<ConnectionChargeVisualization*>(other.OwnerAs<IChargeCollidable>()));
    }
}

// Only the target counts. A packet sent from node 3 to node 7 ignores overlaps with 3, where it
// starts, and with 5 on the way, and hits at 7.
void ConnectionChargeVisualization::OnHitNode(IChargeCollidable& node) {
    const int nodeId = node.GetID();
    if (nodeId == cachedCharge->SenderNodeId() || nodeId != cachedCharge->TargetNodeId()) return;
    node.Collide(cachedCharge->ChargeValue(), cachedCharge->SenderParentId());
    // The node's answer may have ended the packet already (a side reported out); else the
    // connection ends it now. Nothing here may touch the packet afterwards.
    if (cachedCharge != nullptr) cachedCharge->OnChargeHitTargetNodeHandler(nodeId);
}

// Packets of the same side pass through each other; a drawing without a packet is ignored.
void ConnectionChargeVisualization::OnHitCharge(ConnectionChargeVisualization& other) {
    if (other.cachedCharge == nullptr || other.GetID() == cachedCharge->SenderParentId()) return;
    cachedCharge->OnChargeHitCharge(*other.cachedCharge);
}
