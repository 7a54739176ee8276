#pragma once

#include "engine/widgets/RectTransform.h"
#include "ui/framework/ButtonBase.h"

// Grows its root rectangle while pressed.
class SizeButton : public ButtonBase {
public:
    engine::RectTransform* rootRect = nullptr;
    float targetScale = 1.1f;

    void KillAllAnimations(bool complete) override;
    void OnSelected() override;
    void ResetButton() override;

protected:
    void OnDisable() override;
};
