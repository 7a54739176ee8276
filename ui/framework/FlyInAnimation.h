#pragma once

#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"
#include "ui/framework/InAnimation.h"

// Grows the panel to full size while it becomes opaque; the handler runs when it has grown.
class FlyInAnimation : public InAnimation {
public:
    engine::RectTransform* rootRect = nullptr;
    engine::CanvasGroup* rootCanvas = nullptr;
    float opacityStart = 0.0f;
    float startAnimationScale = 0.8f;

    void PlayAnimation(std::function<void()> onCopleteHandler) override;

protected:
    void SetUp() override;
};
