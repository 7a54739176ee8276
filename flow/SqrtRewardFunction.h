#pragma once

#include "flow/IRewardFunction.h"

namespace PointsSystem::RewardKPoints::Functions {

// Reward grows with the square root of the scenario's order number: sqrt(lvl) * base.
class SqrtRewardFunction : public IRewardFunction {
public:
    float EvaluateForLvl(int currentLvl, float baseRewardValue) const override;
};

}  // namespace PointsSystem::RewardKPoints::Functions
