#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class WorldRingDrawing;

// A node's shield count: a number over a shield picture with an outline, and a ring around the
// node in a lighter tint of the shield colour so that it shows against space. Its parts are the
// children "Amount" (text), "Image" and "Outline" (pictures) and "Ring"; all of them are
// transparent while the node has no shield.
class ShieldsVisualization : public engine::Behaviour {
public:
    void SetShieldsAmmount(int value);
    void SetVisualizationColor(const engine::Color& shieldColor);

    engine::Text* ShieldsAmmountText() const { return shieldsAmmountText; }
    engine::Image* ShieldImage() const { return shieldImage; }
    engine::Image* ShieldOutline() const { return shieldOutline; }
    WorldRingDrawing* ShieldRing() const { return shieldRing; }
    // How far the ring's colour goes from the shield colour towards `ringLight` (0..1).
    float ringLighten = 0.45f;
    engine::Color ringLight;

protected:
    void Awake() override;

private:
    void ApplyColors();

    engine::Color color;
    bool shown = false;
    engine::Text* shieldsAmmountText = nullptr;
    engine::Image* shieldImage = nullptr;
    engine::Image* shieldOutline = nullptr;
    WorldRingDrawing* shieldRing = nullptr;
};
