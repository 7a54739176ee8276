/*
 * Keeps one choice among the toggles by listening to each one's value event: a toggle turned on
 * switches the others off silently, and its value goes to the callback. Silent changes are not
 * reported, so the group refreshes the look of those toggles itself.
 */
#include "ui/framework/ValueToggleGroup.h"

#include "ui/framework/ValueToggle.h"

float ValueToggleGroup::InitializeSelection() {
    const float value = SelectedValue();
    // With the values 1, 2 and 2 and only the second toggle on, both toggles carrying 2 end up on.
    for (ValueToggle* toggle : toggles) {
        toggle->SetIsOnWithoutNotify(toggle->Value() == value);
        toggle->RefreshLook();
    }
    return value;
}

float ValueToggleGroup::SelectedValue() const {
    const int index = SelectedIndex();
    return index >= 0 ? toggles[static_cast<std::size_t>(index)]->Value() : 0.0f;
}

int ValueToggleGroup::SelectedIndex() const {
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        if (toggles[i]->IsOn()) return static_cast<int>(i);
    }
    return -1;
}

void ValueToggleGroup::Attach(SelectedCallback callback) {
    // Without this, attaching twice would subscribe to each toggle twice.
    Detach();
    onSelected = std::move(callback);
    for (ValueToggle* toggle : toggles) {
        subscriptions.Add(toggle->OnValueChanged, this, [this, toggle](bool isOn) { OnToggleChanged(*toggle, isOn); });
    }
    attached = true;
}

void ValueToggleGroup::Detach() {
    if (!attached) return;
    subscriptions.Clear();
    onSelected = nullptr;
    attached = false;
}

void ValueToggleGroup::SelectAt(int index) {
    if (index < 0 || index >= static_cast<int>(toggles.size())) return;
    ValueToggle* toggle = toggles[static_cast<std::size_t>(index)];
    if (!toggle->interactable) return;
    toggle->SetIsOn(true);
}

void ValueToggleGroup::OnToggleChanged(ValueToggle& changed, bool isOn) {
    // Switching a toggle off chooses nothing, so only the "on" report is acted upon.
    if (!isOn) return;
    for (ValueToggle* toggle : toggles) {
        if (toggle == &changed || !toggle->IsOn()) continue;
        toggle->SetIsOnWithoutNotify(false);
        toggle->RefreshLook();
    }
    if (onSelected) onSelected(changed.Value());
}
