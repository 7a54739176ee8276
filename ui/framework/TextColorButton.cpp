#include "ui/framework/TextColorButton.h"

#include "ui/framework/UITweens.h"

void TextColorButton::KillAllAnimations(bool complete) {
    ButtonBase::KillAllAnimations(complete);
    engine::TweenManager& tweens = GetEngine().GetTweens();
    if (buttonText != nullptr) tweens.Kill(buttonText, complete);
    if (targetImage != nullptr) tweens.Kill(targetImage, complete);
}

void TextColorButton::OnSelected() {
    ButtonBase::OnSelected();
    if (buttonText != nullptr) uitweens::ColorTo(*buttonText, selectColor, durationTime);
    if (targetImage != nullptr) uitweens::ColorTo(*targetImage, selectColor, durationTime);
}

void TextColorButton::OnPointerDown(const engine::PointerEventData& data) {
    ButtonBase::OnPointerDown(data);
    if (IsSelected()) GetEngine().GetTweens().ScaleTo(GetTransform(), kPressedScale, durationTime);
}

void TextColorButton::ResetButton() {
    ButtonBase::ResetButton();
    if (buttonText != nullptr) uitweens::ColorTo(*buttonText, engine::Color::White(), resetTime);
    if (targetImage != nullptr) uitweens::ColorTo(*targetImage, engine::Color::White(), resetTime);
    GetEngine().GetTweens().ScaleTo(GetTransform(), 1.0f, resetTime);
}

void TextColorButton::OnDisable() {
    ButtonBase::OnDisable();
    engine::TweenManager& tweens = GetEngine().GetTweens();
    if (buttonText != nullptr) tweens.Kill(buttonText);
    if (targetImage != nullptr) tweens.Kill(targetImage);
    tweens.Kill(&GetTransform());
}
