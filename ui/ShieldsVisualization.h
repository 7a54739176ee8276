#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A node's shield count: a number over a shield picture with an outline. Its parts are the
// children "Amount" (text), "Image" and "Outline" (pictures).
class ShieldsVisualization : public engine::Behaviour {
public:
    void SetShieldsAmmount(int value);
    void SetVisualizationColor(const engine::Color& shieldColor);

    engine::Text* ShieldsAmmountText() const { return shieldsAmmountText; }
    engine::Image* ShieldImage() const { return shieldImage; }
    engine::Image* ShieldOutline() const { return shieldOutline; }

protected:
    void Awake() override;

private:
    engine::Text* shieldsAmmountText = nullptr;
    engine::Image* shieldImage = nullptr;
    engine::Image* shieldOutline = nullptr;
};
