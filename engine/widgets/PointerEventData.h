#pragma once

#include "engine/core/Vector2.h"

namespace engine {

enum class PointerButton { Left, Right, Middle };

// What a pointer notification tells its receiver. Positions are on the reference screen.
struct PointerEventData {
    Vector2 position{};
    Vector2 pressPosition{};
    PointerButton button = PointerButton::Left;
    int pointerId = 0;
    // A finger, not a mouse: there is no hover between touches.
    bool isTouch = false;
};

// A raw pointer sample from a device (or a test), in window pixels.
struct PointerInput {
    enum class Kind { Move, Down, Up };

    Kind kind = Kind::Move;
    Vector2 screenPosition{};
    PointerButton button = PointerButton::Left;
    int pointerId = 0;
    bool isTouch = false;
};

}  // namespace engine
