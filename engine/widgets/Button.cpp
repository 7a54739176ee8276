/*
 * Keeps a hover flag and a press flag from pointer notifications, works out the look from them on
 * demand, and raises OnClick for a left click while interactable.
 */
#include "engine/widgets/Button.h"

#include "engine/widgets/CanvasGroup.h"

namespace engine {

Button::State Button::GetState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    return hovered_ ? State::Highlighted : State::Normal;
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::IsInteractable(GetObject()); }

void Button::OnPointerDown(const PointerEventData& data) {
    // Assigned rather than only set, so a press with another button also clears the flag.
    pressed_ = data.button == PointerButton::Left && IsInteractable();
}

void Button::OnPointerUp(const PointerEventData& data) {
    static_cast<void>(data);
    pressed_ = false;
}

void Button::OnPointerClick(const PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    OnClick.Raise();
}

void Button::OnPointerEnter(const PointerEventData& data) {
    static_cast<void>(data);
    hovered_ = true;
}

void Button::OnPointerExit(const PointerEventData& data) {
    static_cast<void>(data);
    hovered_ = false;
}

void Button::OnDisable() {
    // Without this reset, a button disabled while held would still read as pressed when enabled
    // again.
    hovered_ = false;
    pressed_ = false;
}

}  // namespace engine
