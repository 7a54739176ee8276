#include "ui/framework/SizeButton.h"

#include "ui/framework/UITweens.h"

void SizeButton::KillAllAnimations(bool complete) {
    ButtonBase::KillAllAnimations(complete);
    if (rootRect != nullptr) GetEngine().GetTweens().Kill(&rootRect->GetObject().GetTransform(), complete);
}

void SizeButton::OnSelected() {
    ButtonBase::OnSelected();
    if (rootRect != nullptr) uitweens::ScaleTo(*rootRect, targetScale, inDurationS);
}

void SizeButton::ResetButton() {
    ButtonBase::ResetButton();
    if (rootRect != nullptr) uitweens::ScaleTo(*rootRect, 1.0f, outDurationS);
}

void SizeButton::OnDisable() {
    ButtonBase::OnDisable();
    if (rootRect != nullptr) GetEngine().GetTweens().Kill(&rootRect->GetObject().GetTransform());
}
