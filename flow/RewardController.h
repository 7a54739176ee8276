#pragma once

#include <functional>
#include <memory>

#include "common/RewardType.h"
#include "flow/IRewardFunction.h"

class ScenarioInfo;

namespace PointsSystem::RewardKPoints {

// The K-points a star count pays on the current scenario: the star multiplier times the reward
// curve at the scenario's order number, rounded to a multiple of 5.
class RewardController {
public:
    static constexpr float ZERO_STARS_MULTIPLIER = 0.25f;
    static constexpr float ONE_STARS_MULTIPLIER = 0.5f;
    static constexpr float TWO_STARS_MULTIPLIER = 0.75f;
    static constexpr float THREE_STARS_MULTIPLIER = 1.0f;
    static constexpr int BASE_MAX_REWARD = 100;
    static constexpr int ROUND_FACTOR = 5;

    // The scenario being played, or none. The scenario manager answers it once it exists; until
    // then its owner installs whatever stands in for it.
    using CurrentScenarioQuery = std::function<const ScenarioInfo*()>;

    RewardController();

    const IRewardFunction& RewardFunction() const { return *rewardFunction; }
    void SetRewardFunction(std::unique_ptr<IRewardFunction> function);
    void SetCurrentScenarioQuery(CurrentScenarioQuery query) { currentScenario = std::move(query); }

    // 0 after a warning when no scenario is current.
    int GetRewardForCurrentLvl(RewardType reward) const;
    int GetRewardForLvl(int orderNo, RewardType reward) const;
    static int RoundReward(float value);
    static float GetMultiplierForReward(RewardType reward);

private:
    std::unique_ptr<IRewardFunction> rewardFunction;
    CurrentScenarioQuery currentScenario;
};

}  // namespace PointsSystem::RewardKPoints
