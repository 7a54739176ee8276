#pragma once

#include "engine/core/Color.h"
#include "engine/core/Subscription.h"
#include "engine/widgets/Toggle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A toggle of a group that carries a number (the share of charge a send takes, a game speed).
// It shows whether it is on through its label's and background's colours. A click on a toggle
// that is on already leaves it on: in a group one of them is always on.
class ValueToggle : public engine::Toggle {
public:
    engine::Text* label = nullptr;
    engine::Image* background = nullptr;
    engine::Color onTextColor = engine::Color::White();
    engine::Color offTextColor = engine::Color::White();
    engine::Color onBackgroundColor = engine::Color::White();
    engine::Color offBackgroundColor = engine::Color::White();

    float Value() const { return value; }
    void SetValue(float newValue) { value = newValue; }

    // Puts the colours of the current state on the label and the background.
    void RefreshLook();

    void OnPointerClick(const engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStateChanged(bool isOn);

    float value = 0.0f;
    engine::Subscription stateChanged_;
};
