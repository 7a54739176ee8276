#pragma once

#include <cstdint>

namespace engine {

// Names a started routine. A default handle names nothing; a handle whose routine has ended
// stays safe to use (Kill does nothing, IsRunning is false), even when its slot is reused.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool IsValid() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
