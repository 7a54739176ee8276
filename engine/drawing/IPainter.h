#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

// Draws shapes for drawings that compose their picture from their state each frame instead of
// holding a drawing object per part (the packets of a line, a chart). Units are those of the
// pass that calls: world units (y up) for an IWorldDrawing, reference pixels (y down) for an
// ICanvasDrawing.
class IPainter {
public:
    virtual ~IPainter() = default;
    virtual void Disc(const Vector2& center, float radius, const Color& color) = 0;
    virtual void Ring(const Vector2& center, float radius, float thickness, const Color& color) = 0;
    virtual void Line(const Vector2& from, const Vector2& to, float width, const Color& color) = 0;
    // A filled rectangle of `size` centred on `center`, its sides along the axes.
    virtual void Box(const Vector2& center, const Vector2& size, const Color& color) = 0;
    // A sprite (see Image) fitted into a box of `size` world units centred on `center`.
    virtual void Sprite(std::string_view sprite, const Vector2& center, const Vector2& size, const Color& color) = 0;
    // One line of text centred on `center`, `height` world units tall (or the smallest height
    // labels are drawn at, when that is more).
    virtual void Label(std::string_view text, const Vector2& center, float height, const Color& color) = 0;
    // The smallest height, in the pass's units, a label is drawn at: a drawing that frames its
    // text grows the frame with it.
    virtual float MinimumLabelHeight() const { return 0.0f; }
    // Window pixels per unit of the pass, 0 where the painter does not know them.
    virtual float PixelsPerUnit() const { return 0.0f; }
};

// A component that paints part of the world itself; the renderer calls it once per frame while
// it is active and enabled, in the place of its object in the drawing order.
class IWorldDrawing {
public:
    virtual ~IWorldDrawing() = default;
    virtual void DrawWorld(IPainter& painter) const = 0;
};

}  // namespace engine
