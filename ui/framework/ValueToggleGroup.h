#pragma once

#include <functional>
#include <vector>

#include "engine/core/SubscriptionList.h"

class ValueToggle;

// One-of-many choice over value toggles: turning one on turns the others off and reports its
// value. The toggles belong to their objects; the group only points at them.
class ValueToggleGroup {
public:
    using SelectedCallback = std::function<void(float value)>;

    std::vector<ValueToggle*>& Toggles() { return toggles; }
    const std::vector<ValueToggle*>& Toggles() const { return toggles; }

    // The value of the first toggle that is on (0 when none is) is switched on in every toggle
    // that carries it, without reports; the rest are switched off.
    float InitializeSelection();
    // The value of the first toggle that is on, or 0.
    float SelectedValue() const;
    int SelectedIndex() const;

    // Listens to the toggles; `onSelected` hears the value of each toggle turned on.
    void Attach(SelectedCallback onSelected);
    void Detach();
    // Turns the toggle at index on, as a click on it does; out of range does nothing.
    void SelectAt(int index);

private:
    void OnToggleChanged(ValueToggle& toggle, bool isOn);

    std::vector<ValueToggle*> toggles;
    SelectedCallback onSelected;
    bool attached = false;
    engine::SubscriptionList subscriptions;
};
