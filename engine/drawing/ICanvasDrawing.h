#pragma once

#include "engine/drawing/IPainter.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

// A component that paints part of a canvas itself. The canvas pass calls it once per frame while
// it is active and enabled, in hierarchy order with the other widgets (under its object's
// children), with the painter in reference pixels (the 1920x1080 screen, origin top left, y
// down) letterboxed as the canvas is. `rect` is its object's rectangle on the reference screen,
// `alpha` the opacity of the groups above it, for the drawing to apply to its colours.
class ICanvasDrawing {
public:
    virtual ~ICanvasDrawing() = default;
    virtual void DrawCanvas(IPainter& painter, const UIRect& rect, float alpha) const = 0;
};

}  // namespace engine
