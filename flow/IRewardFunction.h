#pragma once

namespace PointsSystem::RewardKPoints {

// The curve that turns a scenario's campaign position into its full K-point reward.
class IRewardFunction {
public:
    virtual ~IRewardFunction() = default;

    virtual float EvaluateForLvl(int currentLvl, float baseRewardValue) const = 0;
};

}  // namespace PointsSystem::RewardKPoints
