/*
 * Converts between window pixels and the reference screen. Both static methods use the same
 * uniform scale and centring, so pointer positions and a window-filling canvas agree.
 */
#include "engine/widgets/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

Vector2 Canvas::ScreenToReference(const Vector2& screenPoint, const Vector2& screenSize) {
    const Vector2 reference = RectTransform::kReferenceSize;
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return screenPoint;
    // The smaller ratio fits the whole reference. A 2560x1080 window gives scale 1 and an x offset
    // of 320, so window x 320 becomes 0.
    const float scale = std::min(screenSize.x / reference.x, screenSize.y / reference.y);
    const Vector2 offset{(screenSize.x - reference.x * scale) * 0.5f, (screenSize.y - reference.y * scale) * 0.5f};
    return {(screenPoint.x - offset.x) / scale, (screenPoint.y - offset.y) / scale};
}

UIRect Canvas::WindowArea(const Vector2& screenSize) {
    const Vector2 reference = RectTransform::kReferenceSize;
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return {0.0f, 0.0f, reference.x, reference.y};
    const float scale = std::min(screenSize.x / reference.x, screenSize.y / reference.y);
    // The bands in reference units: 2560x1080 gives 320 a side, so x runs from -320 to 2240.
    const Vector2 band{(screenSize.x / scale - reference.x) * 0.5f, (screenSize.y / scale - reference.y) * 0.5f};
    return {-band.x, -band.y, reference.x + band.x, reference.y + band.y};
}

UIRect Canvas::RootArea() const {
    if (!fillWindow) return {0.0f, 0.0f, RectTransform::kReferenceSize.x, RectTransform::kReferenceSize.y};
    return WindowArea(GetEngine().ScreenSize());
}

}  // namespace engine
