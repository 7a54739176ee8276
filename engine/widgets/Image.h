#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

class Material;

// An on-screen picture: a sprite name, a tint and an optional material. On a canvas it fills
// its rectangle; in the world it is a box of its object's scale in world units (1 x 1 at
// scale 1). A sprite names an image under data/Images ("Node/Body" is Node/Body.svg); an
// empty name is a plain box in the tint. It is drawn only
// while it is enabled; what a backend draws is read from here. A filled image shows only the
// share fillAmount (0..1) of itself, growing from its start edge: progress bars.
class Image : public Behaviour {
public:
    const Material* GetMaterial() const { return material_; }
    void SetMaterial(const Material* material) { material_ = material; }

    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    enum class Type { Simple, Filled };
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number leaves the fill as it was.
    void SetFillAmount(float amount) {
        if (!std::isnan(amount)) fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
    }

private:
    const Material* material_ = nullptr;
    std::string sprite_;
    Color color_ = Color::White();
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
