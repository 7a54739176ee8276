/*
 * Writes the header's star count, recomputed on each refresh.
 */
#include "ui/menu/MainMenuLvlSelectTopPanel.h"

#include <fmt/format.h>

#include "progression/PlayerManager.h"
#include "scenarios/ScenariosContentSettings.h"

void MainMenuLvlSelectTopPanel::RefreshPanel() {
    if (starsInfo == nullptr) return;
    const PlayerManager* player = PlayerManager::Instance();
    // Without a player the count is 0 but the total still shows: ten scenarios give "0/30", and
    // seven stars held give "7/30".
    const int stars = player != nullptr ? player->Wallet().GetPlayerTotalStars() : 0;
    const auto scenarios = static_cast<int>(ScenariosContentSettings::Instance().ScenariosCollection().size());
    starsInfo->SetText(fmt::format(fmt::runtime(STARS_FORMAT_INFO), stars, kStarsPerScenario * scenarios));
}
