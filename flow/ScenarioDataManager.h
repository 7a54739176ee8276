#pragma once

#include <functional>
#include <string_view>

#include "common/RewardType.h"
#include "common/SingletonScenarioSaveableManager.h"
#include "flow/RewardController.h"
#include "flow/ScenarioDataManagerMemento.h"
#include "flow/ScenarioRewardSettings.h"

class ScenarioInfo;

// A scenario's reward data: three star thresholds and the developer's reference time. It maps
// a finishing time to stars and stars to K-points, and pays the K-points of a player's win into
// the wallet. Its state belongs to the scenario and is saved in the scenario's folder.
class ScenarioDataManager : public SingletonScenarioSaveableManager<ScenarioDataManager, ScenarioDataManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "ScenarioDataManager";
    static constexpr int MAX_STARS_REWARD = 3;
    static constexpr float LVL_PASSED_MULTIPLIER = 0.5f;

    using RewardType = ::RewardType;
    using RewardSettings = ScenarioRewardSettings;
    // The scenario being played, or none; stands in for the scenario manager until it exists.
    using CurrentScenarioQuery = PointsSystem::RewardKPoints::RewardController::CurrentScenarioQuery;

    ScenarioDataManager();

    RewardSettings& OneStarRewardData() { return oneStarRewardData; }
    const RewardSettings& OneStarRewardData() const { return oneStarRewardData; }
    RewardSettings& TwoStarRewardData() { return twoStarRewardData; }
    const RewardSettings& TwoStarRewardData() const { return twoStarRewardData; }
    RewardSettings& ThreeStarRewardData() { return threeStarRewardData; }
    const RewardSettings& ThreeStarRewardData() const { return threeStarRewardData; }
    float DevTimeMs() const { return devTimeMs; }
    PointsSystem::RewardKPoints::RewardController& RewardPointsController() { return rewardPointsController; }
    const PointsSystem::RewardKPoints::RewardController& RewardPointsController() const {
        return rewardPointsController;
    }

    // Installs the current-scenario source for this manager and its reward controller.
    void SetCurrentScenarioQuery(CurrentScenarioQuery query);
    const ScenarioInfo* CurrentScenarioInfo() const;

    RewardType GetRewardForTime(float timeMs) const;
    int GetKPointsRewardForTime(float timeMs) const;
    float GetThresholdForStarReward(RewardType reward) const;
    void SetDevTime(float timeMs) { devTimeMs = timeMs; }

    void HandlePlayerWinScenario(float timeMs);

    void AttachEvents() override;
    void DetachEvents() override;
    void LoadManager(ScenarioDataManagerMemento& memento) override;
    void CreateNewScenario() override;

private:
    RewardSettings oneStarRewardData{RewardType::ONE_STAR, 0.0f};
    RewardSettings twoStarRewardData{RewardType::TWO_STARS, 0.0f};
    RewardSettings threeStarRewardData{RewardType::THREE_STARS, 0.0f};
    float devTimeMs = 0.0f;
    PointsSystem::RewardKPoints::RewardController rewardPointsController;
    CurrentScenarioQuery currentScenario;
};
