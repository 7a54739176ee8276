#pragma once

#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"
#include "ui/framework/InAnimation.h"

// Pops the panel up to full size and opacity; it calls no handler.
class PopInAnimation : public InAnimation {
public:
    engine::RectTransform* rootRect = nullptr;
    engine::CanvasGroup* rootCanvas = nullptr;
    float startAnimationScale = 0.5f;
    float alphaStart = 0.0f;

    void PlayAnimation(std::function<void()> onCopleteHandler) override;

protected:
    void SetUp() override;
};
