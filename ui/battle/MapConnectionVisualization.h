#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/drawing/IPainter.h"
#include "simulation/IConnectionVisualization.h"
#include "ui/battle/ConnectionChargeVisualization.h"

namespace engine {
class LineRenderer;
}
class ConnectionMaterial;
class MapConnection;
class MapNode;

// A connection's drawing: the line between its two nodes in the owner's colour (or the
// neutral one when the ends differ), a second line over it for special connections, and the
// packets flying on it, read from the connection and painted when the frame is drawn: a disc
// in the sender's main colour, its value in the sender's font colour, and the attack icon above
// it when the packet carries the attack bonus. Parts are the children "Line" and "SpecialLine".
class MapConnectionVisualization : public engine::Behaviour,
                                   public IConnectionVisualization,
                                   public engine::IWorldDrawing {
public:
    // The packets' look, in world units.
    float packetRadius = 0.32f;
    float packetTextSize = 0.32f;
    std::string attackIconSprite = "Charge/Attack";
    float attackIconSize = 0.34f;
    // The icon's centre is this many icon sizes above the packet's rim.
    float attackIconLift = 0.45f;
    // Fewer window pixels per world unit than this (where the nodes are plain discs) draw the
    // packets as plain discs of their own size, without their numbers and icons.
    float plainBelowPixelsPerUnit = 0.0f;

    void DrawWorld(engine::IPainter& painter) const override;

    void Initialize(MapConnection& connection) override;
    void SetFirstPosition(engine::Vector3 position);
    void SetSecondPosition(engine::Vector2 position);
    void SetPositions(engine::Vector3 first, engine::Vector2 second) override;
    void RefreshVisualization(const MapNode* firstNode, const MapNode* secondNode) override;
    void RefreshSpecialConnection(bool isSpecial) override;
    void Release(const MapConnection& connection) override;

    void SetConnectionReference(MapConnection* connection) { connectionReference = connection; }
    MapConnection* ConnectionReference() const { return connectionReference; }
    // The packets on the line as they are now, oldest first; `draw` is called with each look.
    template <class Draw>
    void ForEachChargeVisualization(Draw&& draw) const;
    // The look of the packet at this place of the connection's list.
    ConnectionChargeVisualization GetChargeVisualization(std::size_t index) const;
    std::size_t ChargeCount() const;

    engine::LineRenderer* ConnectionLine() const { return connectionLine; }
    engine::LineRenderer* SpecialConnectionRenderer() const { return specialConnectionRenderer; }
    ConnectionMaterial* CurrentMaterial() const { return currentMaterial; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::LineRenderer* connectionLine = nullptr;
    engine::LineRenderer* specialConnectionRenderer = nullptr;
    ConnectionMaterial* currentMaterial = nullptr;
    MapConnection* connectionReference = nullptr;
};

template <class Draw>
void MapConnectionVisualization::ForEachChargeVisualization(Draw&& draw) const {
    const std::size_t count = ChargeCount();
    for (std::size_t i = 0; i < count; ++i) draw(GetChargeVisualization(i));
}
