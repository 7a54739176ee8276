/*
 * Recolours the label and the background each time the toggle's value event is raised, from Awake
 * until OnDestroy.
 */
#include "ui/framework/ValueToggle.h"

#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

void ValueToggle::RefreshLook() {
    if (label != nullptr) label->SetColor(IsOn() ? onTextColor : offTextColor);
    if (background != nullptr) background->SetColor(IsOn() ? onBackgroundColor : offBackgroundColor);
}

void ValueToggle::OnPointerClick(const engine::PointerEventData& data) {
    // Leaving before the base class handles the click keeps it from switching the toggle off.
    if (IsOn()) return;
    Toggle::OnPointerClick(data);
}

void ValueToggle::Awake() {
    stateChanged_ = OnValueChanged.Track<&ValueToggle::OnStateChanged>(this);
    // Nothing has announced the starting state to this handler, so its colours are put on
    // directly.
    RefreshLook();
}

void ValueToggle::OnDestroy() { stateChanged_.Reset(); }

void ValueToggle::OnStateChanged(bool isOn) {
    static_cast<void>(isOn);
    RefreshLook();
}
