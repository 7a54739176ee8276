/*
 * Draws a connection as a line, with a second one for special connections, and paints the packets
 * travelling along it. Awake finds the parts, Initialize binds the drawing to its connection and
 * sets ends and colour, and the refresh methods update them later. Packets are not stored here:
 * DrawWorld asks the connection for them on each call. The bond with the connection ends either
 * through Release, called with the connection, or through OnDestroy, and both clear the pointer.
 */
#include "ui/battle/MapConnectionVisualization.h"

#include <algorithm>

#include "common/Constants.h"
#include "engine/core/Engine.h"
#include "engine/drawing/LineRenderer.h"
#include "simulation/MapConnection.h"
#include "simulation/MapNode.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsManager.h"
#include "ui/battle/ConnectionMaterial.h"

// A missing child or component leaves its pointer null, and the methods that use these parts check
// for that. Initialize relies on what is found here, so it has to come after.
void MapConnectionVisualization::Awake() {
    engine::Object& self = GetObject();
    if (engine::Object* child = self.FindChild("Line")) connectionLine = child->GetComponent<engine::LineRenderer>();
    if (engine::Object* child = self.FindChild("SpecialLine")) {
        specialConnectionRenderer = child->GetComponent<engine::LineRenderer>();
    }
    currentMaterial = GetComponent<ConnectionMaterial>();
}

void MapConnectionVisualization::OnDestroy() {
    // Gone with its scene: the connection must not call it again.
    if (connectionReference != nullptr) connectionReference->ForgetVisualization(this);
    connectionReference = nullptr;
}

// The ends are set before RefreshSpecialConnection, which copies them from the plain line. If
// either node is missing, the lines keep the points they had and the colour is left as it is.
void MapConnectionVisualization::Initialize(MapConnection& connection) {
    connectionReference = &connection;
    if (currentMaterial != nullptr) currentMaterial->Initialize();
    if (connection.FirstNodeReference() != nullptr && connection.SecondNodeReference() != nullptr) {
        SetPositions(connection.FirstNodeReference()->MapPostion(),
                     engine::Vector2::FromVector3(connection.SecondNodeReference()->MapPostion()));
    }
    RefreshVisualization(connection.FirstNodeReference(), connection.SecondNodeReference());
    RefreshSpecialConnection(connection.IsSpecialConnection());
}

void MapConnectionVisualization::SetFirstPosition(engine::Vector3 position) {
    if (connectionLine != nullptr) connectionLine->SetPosition(0, position);
    if (specialConnectionRenderer != nullptr) specialConnectionRenderer->SetPosition(0, position);
}

// A flat position has no depth, so this end gets the default node depth, whereas the first end
// keeps the z its caller passed.
void MapConnectionVisualization::SetSecondPosition(engine::Vector2 position) {
    const engine::Vector3 point = position.ToVector3(Constants::DEFAULT_NODE_Z_POSITION);
    if (connectionLine != nullptr) connectionLine->SetPosition(1, point);
    if (specialConnectionRenderer != nullptr) specialConnectionRenderer->SetPosition(1, point);
}

void MapConnectionVisualization::SetPositions(engine::Vector3 first, engine::Vector2 second) {
    SetFirstPosition(first);
    SetSecondPosition(second);
}

void MapConnectionVisualization::RefreshVisualization(const MapNode* firstNode, const MapNode* secondNode) {
    if (currentMaterial == nullptr || firstNode == nullptr || secondNode == nullptr) return;
    const NodeParent* owner = firstNode->CachedParentReference();
    // The owner's colour needs both ends to have the same, non-neutral parent. Once the ids are
    // known to be equal, testing the first node for neutral covers both. The owner can still be
    // null here, and that also gives the default colour.
    if (firstNode->ParentId() != secondNode->ParentId() || firstNode->ParentId() == Constants::NODE_NEUTRAL_PARENT_ID ||
        owner == nullptr) {
        currentMaterial->SetDefaultColor();
    } else {
        currentMaterial->SetColor(owner->Settings().MainColor(), 1.0f);
    }
}

void MapConnectionVisualization::RefreshSpecialConnection(bool isSpecial) {
    if (specialConnectionRenderer == nullptr) return;
    specialConnectionRenderer->GetObject().SetActive(isSpecial);
    if (connectionLine != nullptr) {
        // The ends are copied even when the special line is being hidden, so it already lies on
        // the plain line when it is shown later.
        specialConnectionRenderer->SetPosition(0, connectionLine->GetPosition(0));
        specialConnectionRenderer->SetPosition(1, connectionLine->GetPosition(1));
    }
}

void MapConnectionVisualization::Release(const MapConnection& connection) {
    // A drawing already bound to another connection ignores the call. One bound to nothing goes on
    // and is destroyed.
    if (&connection != connectionReference && connectionReference != nullptr) return;
    // Cleared before the object is destroyed, so that OnDestroy finds null and does not call back
    // into the connection that is letting go.
    connectionReference = nullptr;
    if (!GetObject().IsDestroyed()) GetEngine().Destroy(&GetObject());
}

std::size_t MapConnectionVisualization::ChargeCount() const {
    return connectionReference != nullptr ? connectionReference->ChargeCount() : 0;
}

// Needs a bound connection and an index below ChargeCount(), as neither is checked here.
// ForEachChargeVisualization meets both, because the count is 0 without a connection. An unknown
// sender is passed on as null settings.
ConnectionChargeVisualization MapConnectionVisualization::GetChargeVisualization(std::size_t index) const {
    const ConnectionCharge charge = connectionReference->ChargeAt(index);
    const ParentsManager* parents = ParentsManager::Instance();
    const NodeParent* sender = parents != nullptr ? parents->GetParentByID(charge.SenderParentId()) : nullptr;
    return ConnectionChargeVisualization::Of(charge, sender != nullptr ? &sender->Settings() : nullptr);
}

void MapConnectionVisualization::DrawWorld(engine::IPainter& painter) const {
    const float pixelsPerUnit = painter.PixelsPerUnit();
    // With the threshold at its default of 0 no positive scale is below it, so the full look is
    // used. A scale of 0 or less also takes the full path.
    if (pixelsPerUnit > 0.0f && pixelsPerUnit < plainBelowPixelsPerUnit) {
        ForEachChargeVisualization([&](const ConnectionChargeVisualization& look) {
            painter.Disc(look.position, packetRadius, look.mainColor);
        });
        return;
    }
    // Zoomed out, the number keeps a readable size and the disc under it grows with it.
    const float textSize = std::max(packetTextSize, painter.MinimumLabelHeight());
    // With a text size of 0.32 and a minimum label height of 0.64, growth is 2: the radius goes
    // from 0.32 to 0.64 and the icon from 0.34 to 0.68. The icon's centre then sits 0.64 + 0.68 *
    // 0.45 = 0.946 above the packet's. The test avoids dividing by a text size of 0.
    const float growth = packetTextSize > 0.0f ? textSize / packetTextSize : 1.0f;
    const float radius = packetRadius * growth;
    const engine::Vector2 iconOffset{0.0f, radius + attackIconSize * growth * attackIconLift};
    const engine::Vector2 iconSize{attackIconSize * growth, attackIconSize * growth};
    ForEachChargeVisualization([&](const ConnectionChargeVisualization& look) {
        painter.Disc(look.position, radius, look.mainColor);
        painter.Label(look.ChargeValueText(), look.position, textSize, look.fontColor);
        if (look.attackModeIcon) painter.Sprite(attackIconSprite, look.position + iconOffset, iconSize, look.mainColor);
    });
}
