#include "ui/framework/FlyInAnimation.h"

#include <utility>

#include "ui/framework/UITweens.h"

void FlyInAnimation::SetUp() {
    // Rectangles are laid out when they are read, so there is no layout pass to force here.
    if (rootCanvas != nullptr) rootCanvas->SetAlpha(opacityStart);
    if (rootRect != nullptr) uitweens::SetScale(*rootRect, startAnimationScale);
}

void FlyInAnimation::PlayAnimation(std::function<void()> onCopleteHandler) {
    if (!onCopleteHandler) onCopleteHandler = [] {};
    if (rootCanvas != nullptr) uitweens::FadeTo(*rootCanvas, 1.0f, animationDurationS);
    if (rootRect == nullptr) {
        onCopleteHandler();
        return;
    }
    uitweens::ScaleTo(*rootRect, 1.0f, animationDurationS).OnComplete(std::move(onCopleteHandler));
}
