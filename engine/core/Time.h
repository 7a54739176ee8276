#pragma once

#include <cstdint>

namespace engine {

// Frame times are sums of float deltas; a wait or a tween that ends within this of its target
// counts as ended, so whole numbers of frames make the lengths they suggest.
inline constexpr double kFrameTimeTolerance = 1e-6;

// The frame's clock, as the engine reports it during a frame. Times are in seconds.
struct Time {
    float deltaTime = 0.0f;          // this frame's elapsed time, capped and scaled by timeScale
    float unscaledDeltaTime = 0.0f;  // the same, capped but not scaled
    float time = 0.0f;               // scaled time since the engine started
    double timeAsDouble = 0.0;
    float unscaledTime = 0.0f;
    double unscaledTimeAsDouble = 0.0;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    // Fixed steps advance with scaled time; NextFixedStep waits for the next one.
    float fixedDeltaTime = 0.02f;
    std::int64_t fixedStepCount = 0;
    // Frames begun: 1 during the first frame, 0 before it.
    std::int64_t frameCount = 0;
};

}  // namespace engine
