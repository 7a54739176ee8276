/*
 * Tweens the group's alpha to 0 and runs the handler on completion, or at once without a group.
 */
#include "ui/framework/FadeOutAnimation.h"

#include <utility>

#include "ui/framework/UITweens.h"

void FadeOutAnimation::PlayAnimation(std::function<void()> onCopleteHandler) {
    if (!onCopleteHandler) onCopleteHandler = [] {};
    if (rootCanvas == nullptr) {
        onCopleteHandler();
        return;
    }
    uitweens::FadeTo(*rootCanvas, 0.0f, animationDurationS).OnComplete(std::move(onCopleteHandler));
}
