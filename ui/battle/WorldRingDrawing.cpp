/*
 * Draws the ring centred on its object's world position, flattened to two dimensions.
 */
#include "ui/battle/WorldRingDrawing.h"

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

void WorldRingDrawing::DrawWorld(engine::IPainter& painter) const {
    painter.Ring(engine::Vector2::FromVector3(GetTransform().Position()), radius, thickness, color);
}
