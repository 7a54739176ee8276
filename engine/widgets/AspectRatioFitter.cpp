/*
 * Recomputes the rectangle from the parent's current size, and leaves it alone when the parent has
 * no RectTransform or a size or ratio is not positive.
 */
#include "engine/widgets/AspectRatioFitter.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

void AspectRatioFitter::Fit() {
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr || aspectRatio <= 0.0f) return;
    const Object* parent = GetObject().Parent();
    const RectTransform* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    if (parentRect == nullptr) return;
    const Vector2 outer = parentRect->LocalSize();
    if (outer.x <= 0.0f || outer.y <= 0.0f) return;
    // At 16:9, a 1600x900 parent gives 1600x900, and 900x900 gives 1600x900, overflowing sideways.
    const float width = std::max(outer.x, outer.y * aspectRatio);
    rect->anchorMin = {0.5f, 0.5f};
    rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = {};
    rect->sizeDelta = {width, width / aspectRatio};
}

}  // namespace engine
