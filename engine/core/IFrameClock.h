#pragma once

namespace engine {

// Where a frame's elapsed time comes from: measured by a backend, or fixed in headless runs.
// The engine caps what it gets at Time::maximumDeltaTime.
class IFrameClock {
public:
    virtual ~IFrameClock() = default;
    // Seconds since the previous call (for the first call: since the clock was made).
    virtual float NextDeltaTime() = 0;
};

}  // namespace engine
