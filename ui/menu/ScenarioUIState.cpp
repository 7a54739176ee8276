/*
 * Gives the concrete states their shared access to the player's wallet and to scenario loading.
 * Both go through a manager that may be absent: Wallet then returns null, which callers must test,
 * and LoadScenario logs an error and loads nothing.
 */
#include "ui/menu/ScenarioUIState.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "flow/GameManager.h"
#include "progression/PlayerManager.h"
#include "ui/menu/ScenarioUIElement.h"

namespace Corvane::GUI::LvlSelect {

const PlayerData::PlayerWallet* ScenarioUIState::Wallet() {
    const PlayerManager* player = PlayerManager::Instance();
    return player != nullptr ? &player->Wallet() : nullptr;
}

void ScenarioUIState::StartScenario() const { LoadScenario(Context().CachedInfo().ScenarioDirectoryName()); }

void ScenarioUIState::LoadScenario(const std::string& directory) {
    if (GameManager* game = GameManager::Instance()) {
        game->LoadGameScene(directory, false);
    } else {
        engine::Debug::LogError(fmt::format("ScenarioUIState: there is no GameManager to load {0}", directory));
    }
}

}  // namespace Corvane::GUI::LvlSelect
