#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// An orthographic camera looking down the z axis at the world's x/y plane from its object's
// position. Its size is half the visible height in world units; the visible width follows
// the screen's aspect. Screen points are window pixels (origin top left, y down); world y
// points up.
class Camera : public Behaviour {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.02f, 0.03f, 0.07f, 1.0f};
    // The camera the game draws the world through and picks with (the first active one that
    // is main).
    bool isMain = true;
    // World labels are drawn no smaller than this many reference pixels (the UI's 1920x1080
    // scale applied), however far the camera is zoomed out; 0 lets them shrink with the world.
    float minimumLabelReferencePixels = 0.0f;
    // When positive, a window narrower than this width-to-height ratio (a phone held upright)
    // shows the world as wide as a window of this ratio would, and more of it in height,
    // instead of cutting the sides off.
    float narrowestAspect = 0.0f;

    static Camera* Main();

    // Conversions on the engine's current screen size (Engine::ScreenSize).
    Vector3 ScreenToWorldPoint(const Vector2& screenPoint) const;
    Vector2 WorldToScreenPoint(const Vector3& worldPoint) const;
    // The same on a given screen size, which must be positive.
    Vector3 ScreenToWorldPoint(const Vector2& screenPoint, const Vector2& screenSize) const;
    Vector2 WorldToScreenPoint(const Vector3& worldPoint, const Vector2& screenSize) const;
    float PixelsPerUnit(const Vector2& screenSize) const;
};

}  // namespace engine
