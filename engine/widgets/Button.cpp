/*
 * Pointer events set the hovered_ and pressed_ flags that GetState reads, while clicks and Press
 * raise OnClick. Interactability is asked afresh each time, because a CanvasGroup above can change
 * it.
 */
#include "engine/widgets/Button.h"

#include "engine/widgets/CanvasGroup.h"

namespace engine {

Button::State Button::GetState() const {
    // Disabled comes first, so it hides a press or hover still recorded.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    return hovered_ ? State::Highlighted : State::Normal;
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::IsInteractable(GetObject()); }

void Button::OnPointerDown(const PointerEventData& data) {
    // Another button's press clears the flag.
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

bool Button::Press() {
    if (!GetObject().ActiveInHierarchy() || !IsInteractable()) return false;
    OnClick.Raise();
    return true;
}

void Button::OnPointerEnter(const PointerEventData& data) {
    hovered_ = true;
    if (!data.isTouch && IsInteractable()) veil_.Show(GetObject(), true);
}

void Button::OnPointerExit(const PointerEventData& data) {
    static_cast<void>(data);
    hovered_ = false;
    veil_.Show(GetObject(), false);
}

// Resets everything, so the button does not come back looking hovered or pressed.
void Button::OnDisable() {
    hovered_ = false;
    pressed_ = false;
    veil_.Show(GetObject(), false);
}

}  // namespace engine
