#pragma once

#include <cstdint>

// Stars a won scenario earns; the scenario-data manager exposes it as ScenarioDataManager::RewardType.
enum class RewardType : std::int32_t {
    ZERO_STARS = 0,
    ONE_STAR = 1,
    TWO_STARS = 2,
    THREE_STARS = 3,
};
