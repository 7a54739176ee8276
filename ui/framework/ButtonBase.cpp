/*
 * Turns pointer events and keyboard presses into one click action and tracks the pressed, clicked
 * and hovered state. A click and Press both end in OnActionExecute, which raises onClick, calls
 * the subclass hook and then resets the button. Subclasses add their look by overriding the
 * virtual steps.
 */
#include "ui/framework/ButtonBase.h"

#include "engine/core/Engine.h"

void ButtonBase::SetInteractable(bool interactable) {
    isInteractable = interactable;
    // A disabled button drops its veil at once, without waiting for the pointer to leave. Enabling
    // it again does not bring the veil back; that takes a new pointer enter.
    if (!interactable) hoverVeil_.Show(GetObject(), false);
    RefreshInteractable();
}

bool ButtonBase::Press() {
    if (!isInteractable || !GetObject().ActiveInHierarchy() || !engine::CanvasGroup::IsInteractable(GetObject())) {
        return false;
    }
    OnActionExecute(engine::PointerEventData{});
    return true;
}

void ButtonBase::OnEnable() {
    UIComponentBase::OnEnable();
    RefreshInteractable();
}

void ButtonBase::OnDisable() {
    UIComponentBase::OnDisable();
    hoverVeil_.Show(GetObject(), false);
}

void ButtonBase::OnPointerClick(const engine::PointerEventData& data) {
    if (data.button != engine::PointerButton::Left || !isInteractable) {
        ResetButton();
        return;
    }
    isClicked_ = true;
    OnDeselected();
    OnActionExecute(data);
}

void ButtonBase::OnMove(const engine::PointerEventData& data) { static_cast<void>(data); }

void ButtonBase::RefreshInteractable() {
    if (rootCanvasGroup != nullptr) rootCanvasGroup->SetAlpha(isInteractable ? 1.0f : kDisabledAlpha);
}

void ButtonBase::KillAllAnimations(bool complete) {
    engine::TweenManager& tweens = GetEngine().GetTweens();
    tweens.Kill(this, complete);
    tweens.Kill(&GetTransform(), complete);
    // The group's tweens are killed without completion, whatever the flag says.
    if (rootCanvasGroup != nullptr) tweens.Kill(rootCanvasGroup, false);
}

void ButtonBase::OnSelected() {
    isSelected_ = true;
    // Running tweens are stopped without completion here, whereas ResetButton completes them.
    KillAllAnimations(false);
}

void ButtonBase::OnDeselected() { isSelected_ = false; }

void ButtonBase::OnPointerDown(const engine::PointerEventData& data) {
    if (data.button != engine::PointerButton::Left || !isInteractable) {
        ResetButton();
        return;
    }
    isAnimated_ = true;
    OnSelected();
}

void ButtonBase::OnPointerUp(const engine::PointerEventData& data) { static_cast<void>(data); }

void ButtonBase::OnPointerEnter(const engine::PointerEventData& data) {
    if (!data.isTouch && isInteractable) hoverVeil_.Show(GetObject(), true);
}

void ButtonBase::OnPointerExit(const engine::PointerEventData& data) {
    static_cast<void>(data);
    hoverVeil_.Show(GetObject(), false);
    // OnPointerClick clears isSelected_ before the action and ResetButton clears isClicked_ after
    // it, so in this class both hold together just when the button is selected again during its
    // own action.
    if (isClicked_ && isSelected_) return;
    OnDeselected();
    ResetButton();
}

void ButtonBase::ResetButton() {
    KillAllAnimations(true);
    isAnimated_ = false;
    isClicked_ = false;
}

void ButtonBase::OnActionExecute(const engine::PointerEventData& pointer) {
    static_cast<void>(pointer);
    onClick.Raise();
    OnClickHandler();
    ResetButton();
}
