/*
 * Holds the options, the selected index and the open flag; clicks and PickOption change them
 * through Show, Hide and SetValue.
 */
#include "engine/widgets/Dropdown.h"

#include "engine/widgets/CanvasGroup.h"

namespace engine {

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    // The first options added to an empty list select entry 0 without raising OnValueChanged.
    if (value_ < 0 && !options_.empty()) value_ = 0;
}

void Dropdown::ClearOptions() {
    options_.clear();
    // Back to -1, so the next AddOptions selects entry 0 again.
    value_ = -1;
    expanded_ = false;
}

void Dropdown::SetValue(int index) {
    if (index < 0 || index >= static_cast<int>(options_.size()) || index == value_) return;
    value_ = index;
    OnValueChanged.Raise(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    if (index < 0 || index >= static_cast<int>(options_.size())) return;
    value_ = index;
}

std::string Dropdown::CaptionText() const {
    return value_ >= 0 && value_ < static_cast<int>(options_.size()) ? options_[value_] : std::string();
}

void Dropdown::Show() {
    if (IsUsable() && !options_.empty()) expanded_ = true;
}

void Dropdown::PickOption(int index) {
    if (!expanded_) return;
    // Closed before SetValue, so listeners see the list shut; it also closes when the index is out
    // of range or already selected.
    expanded_ = false;
    SetValue(index);
}

void Dropdown::OnPointerClick(const PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsUsable()) return;
    if (expanded_) {
        Hide();
    } else {
        Show();
    }
}

bool Dropdown::IsUsable() const { return interactable && CanvasGroup::IsInteractable(GetObject()); }

}  // namespace engine
