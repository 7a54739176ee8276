#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {
class Image;
}

// The flash shown when a node changes owner: its picture, coloured in the new owner's colour,
// is visible while the animation plays; the animation's end hides it again.
class NodeRetakeAnimationController : public engine::Behaviour {
public:
    void ShowRetake(const engine::Color& targetColor);
    void DisableObject();

    engine::Image* Renderer() const { return renderer; }

protected:
    void Awake() override;

private:
    engine::Image* renderer = nullptr;
};
