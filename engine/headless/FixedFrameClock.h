#pragma once

#include "engine/core/IFrameClock.h"

namespace engine {

// Every frame lasts the same time, 1/60 s unless told otherwise: headless runs and tests are
// reproducible and run as fast as the machine allows.
class FixedFrameClock : public IFrameClock {
public:
    static constexpr float kDefaultStep = 1.0f / 60.0f;

    explicit FixedFrameClock(float step = kDefaultStep);

    float NextDeltaTime() override { return step_; }
    float Step() const { return step_; }
    // A negative or non-finite step is refused with a warning.
    void SetStep(float step);

private:
    float step_ = kDefaultStep;
};

}  // namespace engine
