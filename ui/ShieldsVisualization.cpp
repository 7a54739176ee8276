/*
 * Finds the number and the two pictures among its children once, in Awake, and lets callers set
 * the count and one colour for both pictures.
 */
#include "ui/ShieldsVisualization.h"

#include <string>

#include "engine/widgets/Image.h"
#include "engine/core/Object.h"
#include "engine/widgets/Text.h"

// A child or component that is missing leaves its pointer null, and the setters skip that part.
void ShieldsVisualization::Awake() {
    engine::Object& self = GetObject();
    if (engine::Object* child = self.FindChild("Amount")) shieldsAmmountText = child->GetComponent<engine::Text>();
    if (engine::Object* child = self.FindChild("Image")) shieldImage = child->GetComponent<engine::Image>();
    if (engine::Object* child = self.FindChild("Outline")) shieldOutline = child->GetComponent<engine::Image>();
}

void ShieldsVisualization::SetShieldsAmmount(int value) {
    if (shieldsAmmountText != nullptr) shieldsAmmountText->SetText(std::to_string(value));
}

void ShieldsVisualization::SetVisualizationColor(const engine::Color& shieldColor) {
    if (shieldImage != nullptr) shieldImage->SetColor(shieldColor);
    if (shieldOutline != nullptr) shieldOutline->SetColor(shieldColor);
}
