#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/drawing/Material.h"

namespace engine {
class LineRenderer;
}

// The line's own copy of the line material, with its colour ("_LineColor") and opacity
// ("_Alpha"). It colours the line of the child "Line".
class ConnectionMaterial : public engine::Behaviour {
public:
    static constexpr const char* LINE_COLOR_PARAMETER = "_LineColor";
    static constexpr const char* ALPHA_PARAMETER = "_Alpha";
    static constexpr float DEFAULT_COLOR_ALFA = 0.35f;

    void Initialize();
    void SetColor(const engine::Color& color, float alphaValue);
    // The neutral palette colour at the default opacity: a line no single owner holds.
    void SetDefaultColor();

    const engine::Material& DefaultMaterialReference() const { return defaultMaterialReference; }
    void SetDefaultMaterialReference(engine::Material material) { defaultMaterialReference = std::move(material); }
    float DefaultColorAlfa() const { return defaultColorAlfa; }
    void SetDefaultColorAlfa(float alpha) { defaultColorAlfa = alpha; }
    // The colour of a line no single owner holds when the palette has no neutral colour.
    engine::Color fallbackColor;
    const engine::Material* CurrentMaterial() const { return currentMaterial.get(); }

protected:
    void Awake() override;

private:
    engine::Material defaultMaterialReference{"ConnectionLine"};
    engine::LineRenderer* specialLineRenderer = nullptr;  // kept for the template; the line drawing owns it
    engine::LineRenderer* line = nullptr;
    float defaultColorAlfa = DEFAULT_COLOR_ALFA;
    std::unique_ptr<engine::Material> currentMaterial;
};
