#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

class Material;

// A straight line between two world points, drawn with a material while it is enabled and its
// object active. Backends read what it holds. On a canvas the points and the width are in
// reference pixels, the points relative to the centre of the object's rectangle (y down).
class LineRenderer : public Behaviour {
public:
    const Vector3& GetPosition(int index) const { return points_[index == 0 ? 0 : 1]; }
    void SetPosition(int index, const Vector3& position) { points_[index == 0 ? 0 : 1] = position; }

    // In world units.
    float width = 0.1f;
    // Drawn in this colour unless the material gives "_LineColor" (and "_Alpha").
    Color color = Color::White();

    const Material* GetMaterial() const { return material_; }
    void SetMaterial(const Material* material) { material_ = material; }

private:
    std::array<Vector3, 2> points_{};
    const Material* material_ = nullptr;
};

}  // namespace engine
