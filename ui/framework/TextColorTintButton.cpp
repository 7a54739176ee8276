#include "ui/framework/TextColorTintButton.h"

#include "ui/framework/UITweens.h"

void TextColorTintButton::KillAllAnimations(bool complete) {
    ButtonBase::KillAllAnimations(complete);
    if (buttonText != nullptr) GetEngine().GetTweens().Kill(buttonText, complete);
}

void TextColorTintButton::OnSelected() {
    ButtonBase::OnSelected();
    if (buttonText != nullptr) {
        GetEngine().GetTweens().Kill(buttonText);
        uitweens::ColorTo(*buttonText, selectedColor, selectedDurationS);
    }
}

void TextColorTintButton::ResetButton() {
    ButtonBase::ResetButton();
    StartIdleAnimation();
}

void TextColorTintButton::OnEnable() {
    ButtonBase::OnEnable();
    StartIdleAnimation();
}

void TextColorTintButton::OnDisable() {
    ButtonBase::OnDisable();
    if (buttonText != nullptr) GetEngine().GetTweens().Kill(buttonText);
}

void TextColorTintButton::StartIdleAnimation() {
    if (buttonText == nullptr) return;
    GetEngine().GetTweens().Kill(buttonText);
    buttonText->SetColor(startIdleColor);
    uitweens::ColorTo(*buttonText, targetIdleColor, idleDurationS).SetLoops(-1, engine::LoopType::Yoyo);
}
