/*
 * Computes where a widget lies on the reference screen from its anchors, offsets and scales. Place
 * does the work by recursing up through ParentRect to a root; nothing is cached, so a changed
 * field or parent shows in the next query.
 */
#include "engine/widgets/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/widgets/Canvas.h"

namespace engine {

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {};
    sizeDelta = {};
}

Vector2 RectTransform::LocalSize() const { return Place().size; }

UIRect RectTransform::ScreenRect() const {
    const Placement placement = Place();
    const float halfWidth = placement.size.x * placement.scale.x * 0.5f;
    const float halfHeight = placement.size.y * placement.scale.y * 0.5f;
    return {placement.center.x - halfWidth, placement.center.y - halfHeight, placement.center.x + halfWidth,
            placement.center.y + halfHeight};
}

const RectTransform* RectTransform::ParentRect() const {
    if (GetObject().GetComponent<Canvas>() != nullptr) return nullptr;
    for (const Object* parent = GetObject().Parent(); parent != nullptr; parent = parent->Parent()) {
        if (const auto* rect = parent->GetComponent<RectTransform>()) return rect;
    }
    return nullptr;
}

RectTransform::Placement RectTransform::Place() const {
    const Vector3& ownScale = GetObject().GetTransform().LocalScale();
    const RectTransform* parent = ParentRect();
    // A root takes its size from the screen or window, so its own anchors and offsets are ignored.
    if (parent == nullptr) {
        const Canvas* canvas = GetObject().GetComponent<Canvas>();
        if (canvas != nullptr && canvas->fillWindow) {
            const UIRect area = canvas->RootArea();
            return {area.Center(), {ownScale.x, ownScale.y}, {area.Width(), area.Height()}};
        }
        return {{kReferenceSize.x * 0.5f, kReferenceSize.y * 0.5f}, {ownScale.x, ownScale.y}, kReferenceSize};
    }
    const Placement outer = parent->Place();
    const Vector2 half = outer.size * 0.5f;
    // Offsets are measured from the parent's centre. For a parent 1920 wide with anchors 0 and
    // 0.5, low is -960 and high is 0; an anchored position of 10 and a size delta of -20 give
    // centre -470 and width 940.
    const Vector2 low{-half.x + outer.size.x * anchorMin.x, -half.y + outer.size.y * anchorMin.y};
    const Vector2 high{-half.x + outer.size.x * anchorMax.x, -half.y + outer.size.y * anchorMax.y};
    const Vector2 localCenter = (low + high) * 0.5f + anchoredPosition;
    const Vector2 size{high.x - low.x + sizeDelta.x, high.y - low.y + sizeDelta.y};
    // Size stays unscaled and the scale travels beside it, so child anchors work in unscaled units
    // and ScreenRect multiplies once at the end.
    return {{outer.center.x + localCenter.x * outer.scale.x, outer.center.y + localCenter.y * outer.scale.y},
            {outer.scale.x * ownScale.x, outer.scale.y * ownScale.y},
            size};
}

}  // namespace engine
