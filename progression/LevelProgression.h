#pragma once

#include <vector>

#include "common/RewardType.h"
#include "progression/PlayerWallet.h"
#include "scenarios/ScenarioInfo.h"

// What the level select asks of the wallet: which scenarios are open and how each shows.
class LevelProgression {
public:
    enum class LevelState { LOCKED, AVAILABLE, SAVED, PASSED };

    // Order number 1 is always open; any other scenario opens once the scenario with the
    // previous order number in the catalogue is finished.
    static bool IsScenarioOpen(const ScenarioInfo& scenario, const std::vector<ScenarioInfo>& catalogue,
                               const PlayerData::PlayerWallet& wallet);
    // Passed (finished) before saved (the battle kept half-way) before available.
    static LevelState GetLevelState(const ScenarioInfo& scenario, const std::vector<ScenarioInfo>& catalogue,
                                    const PlayerData::PlayerWallet& wallet);
    // The stars a passed scenario shows; zero for one without a record.
    static RewardType GetShownStars(const ScenarioInfo& scenario, const PlayerData::PlayerWallet& wallet);
};
