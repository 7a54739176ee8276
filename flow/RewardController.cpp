/*
 * Computes a K-points reward in three steps: the curve is evaluated at the scenario's order
 * number, scaled by the star multiplier, and rounded to a multiple of ROUND_FACTOR. The
 * current-scenario entry point only looks up the order number and passes it on. Input that cannot
 * give a usable number ends in a logged warning and 0.
 */
#include "flow/RewardController.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/widgets/NumberText.h"
#include "flow/SqrtRewardFunction.h"
#include "scenarios/ScenarioInfo.h"

namespace PointsSystem::RewardKPoints {

RewardController::RewardController() : rewardFunction(std::make_unique<Functions::SqrtRewardFunction>()) {}

void RewardController::SetRewardFunction(std::unique_ptr<IRewardFunction> function) {
    // A null function is ignored, so the curve set by the constructor stays and GetRewardForLvl
    // can dereference it unchecked.
    if (function) rewardFunction = std::move(function);
}

int RewardController::GetRewardForCurrentLvl(RewardType reward) const {
    const ScenarioInfo* scenario = currentScenario ? currentScenario() : nullptr;
    if (scenario == nullptr) {
        engine::Debug::LogWarning("RewardController: there is no current scenario; the reward is 0");
        return 0;
    }
    return GetRewardForLvl(scenario->OrderNo(), reward);
}

int RewardController::GetRewardForLvl(int orderNo, RewardType reward) const {
    const float multiplier = GetMultiplierForReward(reward);
    const float evaluated = rewardFunction->EvaluateForLvl(orderNo, static_cast<float>(BASE_MAX_REWARD));
    return RoundReward(multiplier * evaluated);
}

int RewardController::RoundReward(float value) {
    // NaN has to be caught here, since both comparisons of the range check below are false for it.
    if (!std::isfinite(value)) {
        engine::Debug::LogWarning(fmt::format("RewardController: the reward {0} is not a number; it counts as 0",
                                              numbertext::FloatToText(value)));
        return 0;
    }
    // Nearest integer, an exact half to the even neighbour; done by hand so that it does not
    // depend on the floating-point rounding mode. Float to double is exact, so is the floor.
    const double exact = static_cast<double>(value);
    const double below = std::floor(exact);
    const double fraction = exact - below;
    double nearest = below;
    // 37.5 has the odd floor 37 and becomes 38, while 62.5 has the even floor 62 and stays 62.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) nearest = below + 1.0;

    // The margin of ROUND_FACTOR leaves room for the final step up to the next multiple.
    constexpr double kLimit = static_cast<double>(std::numeric_limits<int>::max() - ROUND_FACTOR);
    if (nearest > kLimit || nearest < -kLimit) {
        engine::Debug::LogWarning(fmt::format("RewardController: the reward {0} is out of range; it counts as 0",
                                              numbertext::FloatToText(value)));
        return 0;
    }
    const int rounded = static_cast<int>(nearest);
    const int quotient = rounded / ROUND_FACTOR;
    const int remainder = rounded - ROUND_FACTOR * quotient;
    // 37 leaves remainder 2 and gives 35; 38 leaves 3 and gives 40.
    return remainder <= 2 ? ROUND_FACTOR * quotient : ROUND_FACTOR * quotient + ROUND_FACTOR;
}

float RewardController::GetMultiplierForReward(RewardType reward) {
    switch (reward) {
        case RewardType::ZERO_STARS: return ZERO_STARS_MULTIPLIER;
        case RewardType::ONE_STAR: return ONE_STARS_MULTIPLIER;
        case RewardType::TWO_STARS: return TWO_STARS_MULTIPLIER;
        case RewardType::THREE_STARS: return THREE_STARS_MULTIPLIER;
    }
    return 0.0f;
}

}  // namespace PointsSystem::RewardKPoints
