/*
 * Keeps a shield colour and a shown flag, and lets ApplyColors turn the two into the look of all
 * parts. Both setters end in that method, so they can be called in either order. Awake finds the
 * parts by child name and applies what is already stored; a missing part is skipped.
 */
#include "ui/battle/ShieldsVisualization.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/battle/WorldRingDrawing.h"

void ShieldsVisualization::Awake() {
    engine::Object& self = GetObject();
    if (engine::Object* child = self.FindChild("Amount")) shieldsAmmountText = child->GetComponent<engine::Text>();
    if (engine::Object* child = self.FindChild("Image")) shieldImage = child->GetComponent<engine::Image>();
    if (engine::Object* child = self.FindChild("Outline")) shieldOutline = child->GetComponent<engine::Image>();
    if (engine::Object* child = self.FindChild("Ring")) shieldRing = child->GetComponent<WorldRingDrawing>();
    ApplyColors();
}

void ShieldsVisualization::SetShieldsAmmount(int value) {
    if (shieldsAmmountText != nullptr) shieldsAmmountText->SetText(std::to_string(value));
    shown = value > 0;
    ApplyColors();
}

void ShieldsVisualization::SetVisualizationColor(const engine::Color& shieldColor) {
    color = shieldColor;
    ApplyColors();
}

// Hidden by opacity rather than by switching the parts off, which would cost the frame that
// a shield grows back an allocation per part.
void ShieldsVisualization::ApplyColors() {
    const float visibility = shown ? 1.0f : 0.0f;
    engine::Color shieldColor = color;
    // The member color keeps its own alpha, so a shield that grows back returns as it was: 0.8
    // becomes 0 while hidden and 0.8 again afterwards.
    shieldColor.a *= visibility;
    if (shieldImage != nullptr) shieldImage->SetColor(shieldColor);
    if (shieldOutline != nullptr) shieldOutline->SetColor(shieldColor);
    if (shieldsAmmountText != nullptr) shieldsAmmountText->SetAlpha(visibility);
    if (shieldRing != nullptr) {
        // With ringLighten 0.45, a channel of 0.2 blended towards 1 becomes 0.56. The alpha is
        // then overwritten, or the ring could stay visible without a shield.
        shieldRing->color = engine::Color::Lerp(color, ringLight, ringLighten);
        shieldRing->color.a = shieldColor.a;
    }
}
