#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// A screen-space rectangle, in the 1920x1080 reference space (origin top left, y down).
struct UIRect {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float xMax = 0.0f;
    float yMax = 0.0f;

    float Width() const { return xMax - xMin; }
    float Height() const { return yMax - yMin; }
    Vector2 Center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    bool Contains(const Vector2& point) const {
        return point.x >= xMin && point.x <= xMax && point.y >= yMin && point.y <= yMax;
    }
};

// The layout rectangle of a UI widget. Anchors are shares of the parent's rectangle (0.5 both
// ways by default: a fixed-size box at the parent's centre; 0 and 1: stretched over it), the
// anchored position moves the centre and the size delta adds to the anchored size. The
// object's local scale scales the rectangle and its children around its centre, so a pressed
// button that grows also grows its hit area. A rectangle without a parent rectangle, or with
// a Canvas, spans the whole reference screen (the whole window for a canvas that fills it).
class RectTransform : public Component {
public:
    static constexpr Vector2 kReferenceSize{1920.0f, 1080.0f};

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};
    // Whether the pointer can hit this rectangle.
    bool raycastTarget = true;

    void SetAnchoredPosition(const Vector2& position) { anchoredPosition = position; }
    void SetSizeDelta(const Vector2& size) { sizeDelta = size; }
    void Stretch();

    // The unscaled size in the parent's space.
    Vector2 LocalSize() const;
    // The rectangle on the reference screen, scales of this object and its ancestors applied.
    UIRect ScreenRect() const;
    bool Contains(const Vector2& referencePoint) const { return ScreenRect().Contains(referencePoint); }

private:
    struct Placement {
        Vector2 center;
        Vector2 scale;
        Vector2 size;
    };
    Placement Place() const;
    const RectTransform* ParentRect() const;
};

}  // namespace engine
