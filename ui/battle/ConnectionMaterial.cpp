/*
 * Gives one line its own material, made on first use, and writes colour and opacity into that
 * copy, so recolouring this line leaves the shared template as it was.
 */
#include "ui/battle/ConnectionMaterial.h"

#include "engine/core/Object.h"
#include "engine/drawing/LineRenderer.h"
#include "simulation/ParentsContentSettings.h"

void ConnectionMaterial::Awake() {
    if (engine::Object* child = GetObject().FindChild("Line")) line = child->GetComponent<engine::LineRenderer>();
}

void ConnectionMaterial::Initialize() {
    // A repeated call destroys the earlier copy and its colours; the renderer holds only a raw
    // pointer, so it is given the new one at once.
    currentMaterial = std::make_unique<engine::Material>(defaultMaterialReference);
    if (line != nullptr) line->SetMaterial(currentMaterial.get());
}

void ConnectionMaterial::SetColor(const engine::Color& color, float alphaValue) {
    if (!currentMaterial) Initialize();
    currentMaterial->SetColor(LINE_COLOR_PARAMETER, color);
    currentMaterial->SetFloat(ALPHA_PARAMETER, alphaValue);
}

void ConnectionMaterial::SetDefaultColor() {
    const ParentsContentSettings::ParentColorValue* neutral =
        ParentsContentSettings::Instance().GetNeutralParentColor();
    SetColor(neutral != nullptr ? neutral->ParentColor() : fallbackColor, defaultColorAlfa);
}
