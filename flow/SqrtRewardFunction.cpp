#include "flow/SqrtRewardFunction.h"

#include <cmath>

namespace PointsSystem::RewardKPoints::Functions {

float SqrtRewardFunction::EvaluateForLvl(int currentLvl, float baseRewardValue) const {
    // Single precision throughout, as the reward table is defined in it.
    return std::sqrt(static_cast<float>(currentLvl)) * baseRewardValue;
}

}  // namespace PointsSystem::RewardKPoints::Functions
