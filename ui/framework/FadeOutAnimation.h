#pragma once

#include "engine/widgets/CanvasGroup.h"
#include "ui/framework/OutAnimation.h"

// Fades the panel out; the handler runs when it is transparent.
class FadeOutAnimation : public OutAnimation {
public:
    engine::CanvasGroup* rootCanvas = nullptr;

    void PlayAnimation(std::function<void()> onCopleteHandler) override;
};
