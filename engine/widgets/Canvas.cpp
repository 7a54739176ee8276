/*
 * Undoes the letterboxing: a 960x1080 window gives scale 0.5 and a 270 pixel bar above and below,
 * so window point (0, 270) becomes (0, 0).
 */
#include "engine/widgets/Canvas.h"

#include <algorithm>

#include "engine/widgets/RectTransform.h"

namespace engine {

Vector2 Canvas::ScreenToReference(const Vector2& screenPoint, const Vector2& screenSize) {
    const Vector2 reference = RectTransform::kReferenceSize;
    // A zero size would make the scale zero and divide by it.
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return screenPoint;
    const float scale = std::min(screenSize.x / reference.x, screenSize.y / reference.y);
    const Vector2 offset{(screenSize.x - reference.x * scale) * 0.5f, (screenSize.y - reference.y * scale) * 0.5f};
    return {(screenPoint.x - offset.x) / scale, (screenPoint.y - offset.y) / scale};
}

}  // namespace engine
