/*
 * Fades the group and scales the rectangle together; the handler waits for the scale tween, or
 * runs at once when there is no rectangle.
 */
#include "ui/framework/FlyOutAnimation.h"

#include <utility>

#include "ui/framework/UITweens.h"

void FlyOutAnimation::PlayAnimation(std::function<void()> onCopleteHandler) {
    if (!onCopleteHandler) onCopleteHandler = [] {};
    if (rootCanvas != nullptr) uitweens::FadeTo(*rootCanvas, opacityEnd, animationDurationS);
    if (rootRect == nullptr) {
        onCopleteHandler();
        return;
    }
    uitweens::ScaleTo(*rootRect, endAnimationScale, animationDurationS).OnComplete(std::move(onCopleteHandler));
}
