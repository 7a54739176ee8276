#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/widgets/IPointerHandler.h"

namespace engine {

// An on/off box: a primary click while interactable flips it and raises OnValueChanged.
class Toggle : public Behaviour, public IPointerHandler {
public:
    bool interactable = true;
    Event<bool> OnValueChanged;

    bool IsOn() const { return isOn_; }
    // Raises OnValueChanged only when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    void OnPointerClick(const PointerEventData& data) override;

private:
    bool isOn_ = false;
};

}  // namespace engine
