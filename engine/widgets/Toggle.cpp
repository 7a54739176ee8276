/*
 * A left click flips the state through SetIsOn, which stores the new value before listeners hear
 * of it.
 */
#include "engine/widgets/Toggle.h"

#include "engine/widgets/CanvasGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    OnValueChanged.Raise(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData& data) {
    if (data.button != PointerButton::Left || !interactable || !CanvasGroup::IsInteractable(GetObject())) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
