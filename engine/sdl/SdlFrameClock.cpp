/*
 * Measures the seconds between successive calls of NextDeltaTime; the first call counts from
 * construction, because the constructor already stores a counter reading.
 */
#include "engine/sdl/SdlFrameClock.h"

#include <SDL.h>

namespace engine {

SdlFrameClock::SdlFrameClock()
    : last_(SDL_GetPerformanceCounter()), frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

float SdlFrameClock::NextDeltaTime() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const std::uint64_t elapsed = now - last_;
    last_ = now;
    return static_cast<float>(static_cast<double>(elapsed) / frequency_);
}

}  // namespace engine
