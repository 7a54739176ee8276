#include "ui/framework/PopInAnimation.h"

#include "ui/framework/UITweens.h"

void PopInAnimation::SetUp() {
    if (rootRect != nullptr) uitweens::SetScale(*rootRect, startAnimationScale);
    if (rootCanvas != nullptr) rootCanvas->SetAlpha(alphaStart);
}

void PopInAnimation::PlayAnimation(std::function<void()> onCopleteHandler) {
    static_cast<void>(onCopleteHandler);
    if (rootCanvas != nullptr) uitweens::FadeTo(*rootCanvas, 1.0f, animationDurationS);
    if (rootRect != nullptr) uitweens::ScaleTo(*rootRect, 1.0f, animationDurationS);
}
