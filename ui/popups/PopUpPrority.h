#pragma once

#include <cstdint>

// The priority of a pop-up: the greater wins. OVERLAP is not a rank; it marks the pop-up that
// stands above all others. Reached as PopUpManager::PopUpPrority.
enum class PopUpPrority : std::int32_t {
    MINIMUM = 0,
    NORMAL = 5,
    MEDIUM = 10,
    HIGH = 15,
    VERY_HIGH = 20,
    OVERLAP = -1,
};
