#pragma once

#include "engine/core/Color.h"
#include "engine/widgets/Text.h"
#include "ui/framework/ButtonBase.h"

// A text button whose label pulses between two colours while idle and takes a third while
// pressed.
class TextColorTintButton : public ButtonBase {
public:
    engine::Text* buttonText = nullptr;
    float idleDurationS = 1.0f;
    float selectedDurationS = 0.1f;
    engine::Color targetIdleColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color startIdleColor = engine::Color::White();
    engine::Color selectedColor = engine::Color::White();

    void KillAllAnimations(bool complete) override;
    void OnSelected() override;
    void ResetButton() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartIdleAnimation();
};
