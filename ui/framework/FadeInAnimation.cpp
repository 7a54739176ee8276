/*
 * Makes the group fully transparent at set-up, then tweens its alpha to 1 when the animation is
 * played.
 */
#include "ui/framework/FadeInAnimation.h"

#include "ui/framework/UITweens.h"

void FadeInAnimation::SetUp() {
    if (rootCanvas != nullptr) rootCanvas->SetAlpha(0.0f);
}

void FadeInAnimation::PlayAnimation(std::function<void()> onCopleteHandler) {
    static_cast<void>(onCopleteHandler);
    if (rootCanvas != nullptr) uitweens::FadeTo(*rootCanvas, 1.0f, animationDurationS);
}
