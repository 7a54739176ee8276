#pragma once

namespace engine {

// Easing curves for tweens: how the share of the change grows with the share of the time.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

// The eased share for t in 0..1 (clamped): 0 at 0 and 1 at 1; the Back curves overshoot
// between the two.
float EaseValue(Ease ease, float t);

}  // namespace engine
