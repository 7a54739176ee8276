#pragma once

#include "engine/core/Color.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "ui/framework/ButtonBase.h"

// Tints its image and grows its rectangle while pressed; the released look is what the
// object had on its first frame.
class SizeColorButton : public ButtonBase {
public:
    engine::RectTransform* rootRect = nullptr;
    engine::Image* rootImage = nullptr;
    float animationDurationS = 0.1f;
    float resetDurationS = 0.1f;
    engine::Color selectedColor = engine::Color::White();
    float targetScale = 1.1f;

    float DefaultScale() const { return defaultScale_; }
    const engine::Color& DefaultColor() const { return defaultColor_; }

    void KillAllAnimations(bool complete) override;
    void OnSelected() override;
    void ResetButton() override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    float defaultScale_ = 1.0f;
    engine::Color defaultColor_ = engine::Color::White();
};
