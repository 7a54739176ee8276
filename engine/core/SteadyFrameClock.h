#pragma once

#include <chrono>

#include "engine/core/IFrameClock.h"

namespace engine {

// Measures real time between frames with the monotonic clock; used by windowed backends.
class SteadyFrameClock : public IFrameClock {
public:
    SteadyFrameClock();

    float NextDeltaTime() override;

private:
    std::chrono::steady_clock::time_point last_;
};

}  // namespace engine
