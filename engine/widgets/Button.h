#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/widgets/HoverVeil.h"
#include "engine/widgets/IPointerHandler.h"

namespace engine {

// A plain pressable surface: raises OnClick when the primary button is pressed and released
// over it while it is interactable. Its state tells a backend which look to draw; under the
// mouse (not a finger) an interactable button wears a light veil.
class Button : public Behaviour, public IPointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Event<> OnClick;

    State GetState() const;
    bool IsInteractable() const;
    bool IsHoverShown() const { return veil_.IsShown(); }
    // The keyboard's press: raises OnClick as a click does, when the button is on screen and
    // interactable. Returns whether it did.
    bool Press();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    bool hovered_ = false;
    bool pressed_ = false;
    HoverVeil veil_;
};

}  // namespace engine
