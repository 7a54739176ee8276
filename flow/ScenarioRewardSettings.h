#pragma once

#include <nlohmann/json.hpp>

#include "common/RewardType.h"
#include "common/MementoReader.h"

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

    nlohmann::json ToJson() const;
    // False, with this entry unchanged, when the record has another shape, a star count outside
    // 0..3 or a threshold that is no battle time.
    bool FromJson(SaveLoadSystem::MementoReader& data);

private:
    RewardType targetReward = RewardType::ZERO_STARS;
    float timeThresholdMs = 0.0f;
};
