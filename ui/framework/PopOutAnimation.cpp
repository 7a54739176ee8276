#include "ui/framework/PopOutAnimation.h"

#include <utility>

#include "ui/framework/UITweens.h"

void PopOutAnimation::PlayAnimation(std::function<void()> onCopleteHandler) {
    if (!onCopleteHandler) onCopleteHandler = [] {};
    if (rootCanvas != nullptr) uitweens::FadeTo(*rootCanvas, alphaEnd, animationDurationS);
    if (rootRect == nullptr) {
        onCopleteHandler();
        return;
    }
    uitweens::ScaleTo(*rootRect, endAnimationScale, animationDurationS).OnComplete(std::move(onCopleteHandler));
}
