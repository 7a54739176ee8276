/*
 * Slides the handle, fades the two labels and tints the handle's picture each time the state is
 * set; a click goes through SetIsOn, which also raises the event. The handle's "on" end is not
 * known until the routine started by the first enable has measured it a frame later.
 */
#include "ui/framework/UISwitch.h"

#include "engine/routines/RoutineWaits.h"
#include "ui/framework/UITweens.h"

void UISwitch::SetIsOnWithoutNotify(bool on) {
    if (onText != nullptr) uitweens::FadeTo(*onText, on ? 1.0f : 0.0f, animationTimeS);
    if (offText != nullptr) uitweens::FadeTo(*offText, on ? 0.0f : 1.0f, animationTimeS);
    if (handle != nullptr) {
        // A slide still running from an earlier change would go on writing the same x, so it is
        // stopped first.
        GetEngine().GetTweens().Kill(handle);
        uitweens::MoveXTo(*handle, on ? onPosition_ : offPosition_, animationTimeS);
    }
    if (handleImage != nullptr) {
        GetEngine().GetTweens().Kill(handleImage);
        uitweens::ColorTo(*handleImage, on ? onHandleColor : offHandleColor, animationTimeS);
    }
    isOn_ = on;
}

void UISwitch::SetIsOn(bool on) {
    SetIsOnWithoutNotify(on);
    onStateChanged.Raise(isOn_);
}

void UISwitch::MeasureAgain() { StartRoutine(MeasureNextFrame()); }

void UISwitch::OnActionExecute(const engine::PointerEventData& pointer) {
    ButtonBase::OnActionExecute(pointer);
    SetIsOn(!isOn_);
}

void UISwitch::OnEnable() {
    ButtonBase::OnEnable();
    if (measureStarted_) return;
    measureStarted_ = true;
    StartRoutine(MeasureNextFrame());
}

engine::Routine UISwitch::MeasureNextFrame() {
    // The parts have their sizes once the first frame has laid them out.
    co_await engine::NextFrame();
    offPosition_ = 0.0f;
    // An indicator 100 wide with a handle 40 wide gives 60.
    if (indicator != nullptr && handle != nullptr) onPosition_ = indicator->LocalSize().x - handle->LocalSize().x;
    // The state itself has not changed, so listeners are not told.
    SetIsOnWithoutNotify(isOn_);
}
