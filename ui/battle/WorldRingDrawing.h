#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/drawing/IPainter.h"

// A ring around its object's place in the world, of a radius and thickness in world units:
// the node's selection marker and its shield ring, whose thickness is content rather than a
// property of a picture.
class WorldRingDrawing : public engine::Behaviour, public engine::IWorldDrawing {
public:
    float radius = 1.0f;
    float thickness = 0.1f;
    engine::Color color;

    void DrawWorld(engine::IPainter& painter) const override;
};
