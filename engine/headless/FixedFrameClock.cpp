/*
 * Keeps the frame step finite and at 0 s or more: constructor and setter share one check, and a
 * refused constructor argument leaves 1/60 s.
 */
#include "engine/headless/FixedFrameClock.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace engine {

FixedFrameClock::FixedFrameClock(float step) { SetStep(step); }

void FixedFrameClock::SetStep(float step) {
    if (!std::isfinite(step) || step < 0.0f) {
        Debug::LogWarning(fmt::format("Frame step must be a time of 0 s or more, got {0}; keeping {1}", step, step_));
        return;
    }
    step_ = step;
}

}  // namespace engine
