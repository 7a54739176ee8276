#pragma once

#include "engine/core/Event.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/framework/ButtonBase.h"

// An on/off switch: a handle sliding along an indicator, with an "on" and an "off" label. It
// reads the usual way: on puts the handle at the right end in its "on" colour, off at the left
// end in its "off" colour. A click flips it and raises onStateChanged with the new state.
class UISwitch : public ButtonBase {
public:
    engine::Event<bool> onStateChanged;
    engine::RectTransform* handle = nullptr;
    engine::RectTransform* indicator = nullptr;
    float animationTimeS = 0.2f;
    engine::Text* onText = nullptr;
    engine::Text* offText = nullptr;
    // The handle's picture; tinted onHandleColor while on and offHandleColor while off.
    engine::Image* handleImage = nullptr;
    engine::Color onHandleColor = engine::Color::White();
    engine::Color offHandleColor = engine::Color::White();

    float OnPosition() const { return onPosition_; }
    float OffPosition() const { return offPosition_; }
    bool IsOn() const { return isOn_; }
    void SetIsOnWithoutNotify(bool on);
    void SetIsOn(bool on);
    // Measures the ends again at the next frame and puts the handle at its state's end: for a
    // switch whose parts were given new places and sizes.
    void MeasureAgain();

    void OnActionExecute(const engine::PointerEventData& pointer) override;

protected:
    void OnEnable() override;

private:
    engine::Routine MeasureNextFrame();

    float onPosition_ = 0.0f;
    float offPosition_ = 0.0f;
    bool isOn_ = true;
    bool measureStarted_ = false;
};
