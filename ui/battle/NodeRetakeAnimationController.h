#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/routines/Tween.h"

namespace engine {
class Image;
}

// The flash shown when a node changes owner: its picture, coloured in the new owner's colour,
// grows from `startSize` to `growth` times it and fades out over `duration` seconds; the end
// of that animation hides it again.
class NodeRetakeAnimationController : public engine::Behaviour {
public:
    void ShowRetake(const engine::Color& targetColor);
    void DisableObject();

    engine::Image* Renderer() const { return renderer; }
    bool IsPlaying() const;

    // Width of the picture when the flash starts, in world units.
    float startSize = 2.0f;
    float growth = 1.7f;
    float duration = 0.45f;

protected:
    void Awake() override;

private:
    void ApplyFlash(float progress);

    engine::Image* renderer = nullptr;
    engine::Tween flashTween;
    float flashProgress = 0.0f;
    float flashAlpha = 1.0f;
};
