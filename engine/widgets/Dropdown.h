#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/widgets/IPointerHandler.h"

namespace engine {

// A drop-down list of text options. A click opens or closes the list; picking an option
// selects it and closes the list. OnValueChanged carries the selected index and is raised only
// when the selection changes. Value is -1 while there are no options.
class Dropdown : public Behaviour, public IPointerHandler {
public:
    bool interactable = true;
    Event<int> OnValueChanged;

    const std::vector<std::string>& Options() const { return options_; }
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    int Value() const { return value_; }
    // An index outside the options is ignored.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // The selected option's text, empty when none.
    std::string CaptionText() const;

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide() { expanded_ = false; }
    // What a tap on an entry of the open list does.
    void PickOption(int index);

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDisable() override { Hide(); }

private:
    bool IsUsable() const;

    std::vector<std::string> options_;
    int value_ = -1;
    bool expanded_ = false;
};

}  // namespace engine
