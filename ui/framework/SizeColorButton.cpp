#include "ui/framework/SizeColorButton.h"

#include "ui/framework/UITweens.h"

void SizeColorButton::KillAllAnimations(bool complete) {
    ButtonBase::KillAllAnimations(complete);
    engine::TweenManager& tweens = GetEngine().GetTweens();
    if (rootRect != nullptr) tweens.Kill(&rootRect->GetObject().GetTransform(), complete);
    if (rootImage != nullptr) tweens.Kill(rootImage, complete);
}

void SizeColorButton::OnSelected() {
    ButtonBase::OnSelected();
    if (rootImage != nullptr) uitweens::ColorTo(*rootImage, selectedColor, animationDurationS);
    if (rootRect != nullptr) uitweens::ScaleTo(*rootRect, targetScale, animationDurationS);
}

void SizeColorButton::ResetButton() {
    ButtonBase::ResetButton();
    if (rootImage != nullptr) uitweens::ColorTo(*rootImage, defaultColor_, resetDurationS);
    if (rootRect != nullptr) uitweens::ScaleTo(*rootRect, defaultScale_, resetDurationS);
}

void SizeColorButton::Start() {
    if (rootRect != nullptr) defaultScale_ = rootRect->GetObject().GetTransform().LocalScale().x;
    if (rootImage != nullptr) defaultColor_ = rootImage->GetColor();
}

void SizeColorButton::OnDisable() {
    ButtonBase::OnDisable();
    engine::TweenManager& tweens = GetEngine().GetTweens();
    if (rootImage != nullptr) tweens.Kill(rootImage);
    if (rootRect != nullptr) tweens.Kill(&rootRect->GetObject().GetTransform());
}
