/*
 * Declares an entry animation that changes the opacity of one canvas group and leaves its
 * rectangle alone.
 */
#pragma once

#include "engine/widgets/CanvasGroup.h"
#include "ui/framework/InAnimation.h"

// Fades the panel in from transparent.
class FadeInAnimation : public InAnimation {
public:
    engine::CanvasGroup* rootCanvas = nullptr;

    void PlayAnimation(std::function<void()> onCopleteHandler) override;

protected:
    void SetUp() override;
};
