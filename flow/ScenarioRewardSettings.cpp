#include "flow/ScenarioRewardSettings.h"

#include <cstdint>

nlohmann::json ScenarioRewardSettings::ToJson() const {
    return nlohmann::json{{"targetReward", static_cast<std::int32_t>(targetReward)},
                          {"timeThresholdMs", SaveLoadSystem::MementoWriter::Float(timeThresholdMs)}};
}

bool ScenarioRewardSettings::FromJson(SaveLoadSystem::MementoReader& data) {
    // Any 32-bit value is kept: a star count outside 0..3 is harmless (multiplier 0).
    std::int32_t target = 0;
    float threshold = 0.0f;
    if (!data.Read("targetReward", target) || !data.Read("timeThresholdMs", threshold)) return false;
    targetReward = static_cast<RewardType>(target);
    timeThresholdMs = threshold;
    return true;
}
