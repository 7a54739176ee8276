/*
 * Reports the seconds between successive calls; the first result counts from construction, as the
 * constructor takes the first reading.
 */
#include "engine/core/SteadyFrameClock.h"

namespace engine {

SteadyFrameClock::SteadyFrameClock() : last_(std::chrono::steady_clock::now()) {}

float SteadyFrameClock::NextDeltaTime() {
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::duration<float> elapsed = now - last_;
    last_ = now;
    return elapsed.count();
}

}  // namespace engine
