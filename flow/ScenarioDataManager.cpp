/*
 * Turns a finishing time into stars, the stars into K-points, and pays them into the player's
 * wallet when the win event arrives. The thresholds come from a loaded memento or start at 0 in a
 * new scenario, while the current scenario comes from an installed query shared with the reward
 * controller. Without that query there is no scenario and the reward is 0.
 */
#include "flow/ScenarioDataManager.h"

#include <utility>

#include "engine/core/Debug.h"
#include "flow/GameEventsManager.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenarioInfo.h"

ScenarioDataManager::ScenarioDataManager() = default;

void ScenarioDataManager::SetCurrentScenarioQuery(CurrentScenarioQuery query) {
    // Copied first, because the move on the next line may leave query empty.
    currentScenario = query;
    rewardPointsController.SetCurrentScenarioQuery(std::move(query));
}

const ScenarioInfo* ScenarioDataManager::CurrentScenarioInfo() const {
    return currentScenario ? currentScenario() : nullptr;
}

// The checks go in this fixed order whatever the thresholds' relative sizes; a time equal to
// a threshold still earns it.
RewardType ScenarioDataManager::GetRewardForTime(float timeMs) const {
    // With thresholds of 60000, 40000 and 20000 ms, a time of 40000 passes the first two checks
    // and fails the third, which gives two stars.
    if (oneStarRewardData.TimeThresholdMs() < timeMs) return RewardType::ZERO_STARS;
    if (twoStarRewardData.TimeThresholdMs() < timeMs) return RewardType::ONE_STAR;
    if (threeStarRewardData.TimeThresholdMs() < timeMs) return RewardType::TWO_STARS;
    return RewardType::THREE_STARS;
}

int ScenarioDataManager::GetKPointsRewardForTime(float timeMs) const {
    const RewardType stars = GetRewardForTime(timeMs);
    const int reward = rewardPointsController.GetRewardForCurrentLvl(stars);
    const ScenarioInfo* scenario = CurrentScenarioInfo();
    const PlayerManager* player = PlayerManager::Instance();
    const PlayerData::PlayerLvlInfo* record =
        scenario != nullptr && player != nullptr ? player->Wallet().GetFinishedLvl(scenario->ScenarioId()) : nullptr;
    // A replay that does not fall below the recorded stars pays the reduced amount.
    if (record != nullptr && static_cast<int>(stars) >= static_cast<int>(record->RewardStars())) {
        // The cast drops the fraction, so a reward of 75 pays 37; a reduced reward need not be a
        // multiple of 5.
        return static_cast<int>(static_cast<float>(reward) * LVL_PASSED_MULTIPLIER);
    }
    return reward;
}

float ScenarioDataManager::GetThresholdForStarReward(RewardType reward) const {
    switch (reward) {
        case RewardType::ONE_STAR: return oneStarRewardData.TimeThresholdMs();
        case RewardType::TWO_STARS: return twoStarRewardData.TimeThresholdMs();
        case RewardType::THREE_STARS: return threeStarRewardData.TimeThresholdMs();
        case RewardType::ZERO_STARS: break;
    }
    // Zero stars have no threshold, but 0 is also what a threshold not yet set returns.
    return 0.0f;
}

void ScenarioDataManager::HandlePlayerWinScenario(float timeMs) {
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) {
        engine::Debug::LogError("ScenarioDataManager: there is no PlayerManager; the win's K-points are not paid");
        return;
    }
    // This has to run before the same win is recorded in the wallet: equal stars count as a
    // replay, so the win would be paid at the reduced rate.
    const int reward = GetKPointsRewardForTime(timeMs);
    // Into the balance (stopping at its limit) and the lifetime total.
    player->Wallet().AddKPoints(reward);
}

void ScenarioDataManager::AttachEvents() {
    // The manager is looked up once, so it must exist before AttachEvents runs; nothing here
    // subscribes later.
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnPlayerWinScenario.Subscribe<&ScenarioDataManager::HandlePlayerWinScenario>(this);
    } else {
        engine::Debug::LogWarning("ScenarioDataManager: there is no GameEventsManager; wins pay no K-points");
    }
}

void ScenarioDataManager::DetachEvents() {
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnPlayerWinScenario.Unsubscribe<&ScenarioDataManager::HandlePlayerWinScenario>(this);
    }
}

void ScenarioDataManager::LoadManager(ScenarioDataManagerMemento& memento) {
    oneStarRewardData = RewardSettings(memento.OneStarRewardDataSave());
    twoStarRewardData = RewardSettings(memento.TwoStarRewardDataSave());
    threeStarRewardData = RewardSettings(memento.ThreeStarRewardDataSave());
    devTimeMs = memento.DevTimeMsSave();
}

void ScenarioDataManager::CreateNewScenario() {
    // With all thresholds at 0, any time above 0 earns zero stars until real ones are set.
    oneStarRewardData = RewardSettings(RewardType::ONE_STAR, 0.0f);
    twoStarRewardData = RewardSettings(RewardType::TWO_STARS, 0.0f);
    threeStarRewardData = RewardSettings(RewardType::THREE_STARS, 0.0f);
    devTimeMs = 0.0f;
}
