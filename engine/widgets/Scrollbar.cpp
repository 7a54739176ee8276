/*
 * Turns a left press or drag into a value in 0..1 along the bar's screen rectangle. Both pointer
 * handlers go through MoveTo, which ends in SetValue, so pointer moves and calls from code share
 * one clamp and one change notice.
 */
#include "engine/widgets/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

void Scrollbar::SetValue(float value) {
    const float previous = value_;
    SetValueWithoutNotify(value);
    if (value_ != previous) OnValueChanged.Raise(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    // NaN is dropped here because std::clamp would let it through; the old value then stays and
    // SetValue sees no change.
    if (!std::isnan(value)) value_ = std::clamp(value, 0.0f, 1.0f);
}

void Scrollbar::SetSize(float size) {
    if (!std::isnan(size)) size_ = std::clamp(size, 0.0f, 1.0f);
}

void Scrollbar::OnPointerDown(const PointerEventData& data) { MoveTo(data); }

void Scrollbar::OnPointerDrag(const PointerEventData& data) { MoveTo(data); }

void Scrollbar::MoveTo(const PointerEventData& data) {
    if (data.button != PointerButton::Left || !interactable || !CanvasGroup::IsInteractable(GetObject())) return;
    const auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) return;
    const UIRect area = rect->ScreenRect();
    // The handle's centre follows the pointer, so the track is the bar less one handle.
    const bool horizontal = direction == Direction::LeftToRight;
    // With x from 100 to 300 and size 0.2 the track is 160 long and half a handle is 20, so a
    // pointer at x = 200 gives (100 - 20) / 160 = 0.5.
    const float length = (horizontal ? area.Width() : area.Height()) * (1.0f - size_);
    // A handle of size 1 leaves no track, and the division below would be by zero.
    if (length <= 0.0f) return;
    // Screen y grows downwards, so a vertical bar measures up from yMax, its bottom edge.
    const float start = horizontal ? area.xMin : area.yMax;
    const float along = horizontal ? data.position.x - start : start - data.position.y;
    const float handleHalf = (horizontal ? area.Width() : area.Height()) * size_ * 0.5f;
    SetValue((along - handleHalf) / length);
}

}  // namespace engine
