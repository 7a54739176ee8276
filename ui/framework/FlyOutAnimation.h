#pragma once

#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"
#include "ui/framework/OutAnimation.h"

// Shrinks the panel while it fades; the handler runs when it has shrunk.
class FlyOutAnimation : public OutAnimation {
public:
    engine::RectTransform* rootRect = nullptr;
    engine::CanvasGroup* rootCanvas = nullptr;
    float opacityEnd = 0.0f;
    float endAnimationScale = 0.8f;

    void PlayAnimation(std::function<void()> onCopleteHandler) override;
};
