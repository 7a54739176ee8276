/*
 * Converts one star threshold to and from its JSON record. The star count is stored as its enum
 * number, so renumbering RewardType would change what existing saves mean.
 */
#include "flow/ScenarioRewardSettings.h"

#include <cstdint>

#include "common/Constants.h"

nlohmann::json ScenarioRewardSettings::ToJson() const {
    return nlohmann::json{{"targetReward", static_cast<std::int32_t>(targetReward)},
                          {"timeThresholdMs", SaveLoadSystem::MementoWriter::Float(timeThresholdMs)}};
}

bool ScenarioRewardSettings::FromJson(SaveLoadSystem::MementoReader& data) {
    // A threshold is a battle time; a new scenario's are 0.
    std::int32_t target = 0;
    float threshold = 0.0f;
    if (!data.Read("targetReward", target, static_cast<std::int32_t>(RewardType::ZERO_STARS),
                   static_cast<std::int32_t>(RewardType::THREE_STARS)) ||
        !data.Read("timeThresholdMs", threshold, 0.0f, Constants::BATTLE_TIME_MAX_MS)) {
        return false;
    }
    // Both fields have passed their range checks by now, so the cast yields a declared star count.
    targetReward = static_cast<RewardType>(target);
    timeThresholdMs = threshold;
    return true;
}
