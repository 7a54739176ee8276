#pragma once

#include <nlohmann/json.hpp>

#include "common/Constants.h"
#include "common/MementoFields.h"
#include "common/RewardType.h"

// One star threshold of a scenario: the star count it stands for and the longest finishing
// time, in milliseconds, that still earns it. The scenario-data manager exposes it as
// ScenarioDataManager::RewardSettings; it lives apart so that the manager's memento can hold
// copies of it without including the manager.
class ScenarioRewardSettings {
public:
    ScenarioRewardSettings() = default;
    ScenarioRewardSettings(RewardType targetReward, float timeThresholdMs)
        : targetReward(targetReward), timeThresholdMs(timeThresholdMs) {}
    ScenarioRewardSettings(const ScenarioRewardSettings& other) = default;
    ScenarioRewardSettings& operator=(const ScenarioRewardSettings& other) = default;

    RewardType TargetReward() const { return targetReward; }
    float TimeThresholdMs() const { return timeThresholdMs; }
    void SetTimeThreshold(float timeMs) { timeThresholdMs = timeMs; }

    // A star count from 0 to 3 and a threshold that is a battle time; a new scenario's are 0.
    template <class Archive>
    bool Fields(Archive& a) {
        return a.Field("targetReward", targetReward, RewardType::ZERO_STARS, RewardType::THREE_STARS) &&
               a.Field("timeThresholdMs", timeThresholdMs, 0.0f, Constants::BATTLE_TIME_MAX_MS);
    }

private:
    RewardType targetReward = RewardType::ZERO_STARS;
    float timeThresholdMs = 0.0f;
};
