#pragma once

#include <cstdint>

#include "engine/core/IFrameClock.h"

namespace engine {

// Real time between frames, from SDL's high-resolution counter.
class SdlFrameClock : public IFrameClock {
public:
    SdlFrameClock();
    float NextDeltaTime() override;

private:
    std::uint64_t last_ = 0;
    double frequency_ = 1.0;
};

}  // namespace engine
