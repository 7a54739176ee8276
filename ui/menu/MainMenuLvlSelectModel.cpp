/*
 * Reads the scenario catalogue and the player's wallet afresh on each call; nothing is cached
 * here.
 */
#include "ui/menu/MainMenuLvlSelectModel.h"

#include "progression/PlayerManager.h"
#include "scenarios/ScenariosContentSettings.h"

namespace Corvane::GUI::LvlSelect {

const std::vector<ScenarioInfo>& MainMenuLvlSelectModel::Scenarios() const {
    return ScenariosContentSettings::Instance().ScenariosCollection();
}

int MainMenuLvlSelectModel::FirstUnfinishedScenarioIndex() const {
    const std::vector<ScenarioInfo>& scenarios = Scenarios();
    const PlayerManager* player = PlayerManager::Instance();
    // Without a player each scenario counts as unfinished, so a catalogue that is not empty gives
    // 0.
    for (std::size_t i = 0; i < scenarios.size(); ++i) {
        if (player == nullptr || !player->Wallet().IsPlayerFinishLvl(scenarios[i].ScenarioId())) {
            return static_cast<int>(i);
        }
    }
    // Converted before subtracting, so an empty catalogue gives -1 and not a wrapped unsigned
    // value.
    return static_cast<int>(scenarios.size()) - 1;
}

}  // namespace Corvane::GUI::LvlSelect
