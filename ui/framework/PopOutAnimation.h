#pragma once

#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"
#include "ui/framework/OutAnimation.h"

// Pops the panel down while it fades; the handler runs when it has shrunk.
class PopOutAnimation : public OutAnimation {
public:
    engine::RectTransform* rootRect = nullptr;
    engine::CanvasGroup* rootCanvas = nullptr;
    float endAnimationScale = 0.5f;
    float alphaEnd = 0.0f;

    void PlayAnimation(std::function<void()> onCopleteHandler) override;
};
