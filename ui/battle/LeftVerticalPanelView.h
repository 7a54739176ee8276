#pragma once

#include <vector>

#include "ui/framework/UIView.h"
#include "ui/framework/ValueToggleGroup.h"

class ValueToggle;

// The send-percentage selector: one toggle per percentage, one of them on.
class LeftVerticalPanelView : public UIView {
public:
    std::vector<ValueToggle*>& TogglesCollection() { return group.Toggles(); }
    ValueToggleGroup& Group() { return group; }
    float SelectedValue() const { return group.SelectedValue(); }

    // Switches on every toggle carrying the value of the first one that is on.
    void Initialize() override;

private:
    ValueToggleGroup group;
};
