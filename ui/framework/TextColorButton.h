#pragma once

#include "engine/core/Color.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/framework/ButtonBase.h"

// Tints its text and image while pressed, and presses the whole button in a little.
class TextColorButton : public ButtonBase {
public:
    static constexpr float kPressedScale = 0.95f;

    engine::Text* buttonText = nullptr;
    engine::Image* targetImage = nullptr;
    float durationTime = 0.15f;
    float resetTime = 0.1f;
    engine::Color selectColor = engine::Color::White();

    void KillAllAnimations(bool complete) override;
    void OnSelected() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void ResetButton() override;

protected:
    void OnDisable() override;
};
