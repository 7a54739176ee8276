#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace engine {

class Material;

// An on-screen picture: a sprite name, a tint and an optional material. It is drawn only
// while it is enabled; what a backend draws is read from here.
class Image : public Behaviour {
public:
    const Material* GetMaterial() const { return material_; }
    void SetMaterial(const Material* material) { material_ = material; }

    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

private:
    const Material* material_ = nullptr;
    std::string sprite_;
    Color color_ = Color::White();
};

}  // namespace engine
