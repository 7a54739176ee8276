/*
 * Works out how a scenario shows from the wallet and the catalogue passed in, and keeps no state
 * between calls.
 */
#include "progression/LevelProgression.h"

bool LevelProgression::IsScenarioOpen(const ScenarioInfo& scenario, const std::vector<ScenarioInfo>& catalogue,
                                      const PlayerData::PlayerWallet& wallet) {
    if (scenario.OrderNo() == 1) return true;
    // For order number 5 this finds the first entry numbered 4 and asks whether its id is
    // finished. A gap in the numbering therefore leaves the scenario closed.
    for (const ScenarioInfo& entry : catalogue) {
        if (entry.OrderNo() == scenario.OrderNo() - 1) return wallet.IsPlayerFinishLvl(entry.ScenarioId());
    }
    return false;
}

LevelProgression::LevelState LevelProgression::GetLevelState(const ScenarioInfo& scenario,
                                                             const std::vector<ScenarioInfo>& catalogue,
                                                             const PlayerData::PlayerWallet& wallet) {
    // Asked first, so even a finished or saved scenario shows as locked while the one before it is
    // unfinished.
    if (!IsScenarioOpen(scenario, catalogue, wallet)) return LevelState::LOCKED;
    if (wallet.IsPlayerFinishLvl(scenario.ScenarioId())) return LevelState::PASSED;
    if (wallet.CurrentSavedLvlId() == scenario.ScenarioId()) return LevelState::SAVED;
    return LevelState::AVAILABLE;
}

RewardType LevelProgression::GetShownStars(const ScenarioInfo& scenario, const PlayerData::PlayerWallet& wallet) {
    const PlayerData::PlayerLvlInfo* record = wallet.GetFinishedLvl(scenario.ScenarioId());
    return record != nullptr ? record->RewardStars() : RewardType::ZERO_STARS;
}
