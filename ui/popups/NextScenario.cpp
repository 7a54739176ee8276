/*
 * Moves the game on after a battle by asking ScenariosManager for the next scenario and having
 * GameManager load its scene, or the menu scene if there is none.
 */
#include "ui/popups/NextScenario.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "flow/GameManager.h"
#include "scenarios/ScenarioInfo.h"
#include "scenarios/ScenariosManager.h"

void LoadNextScenarioOrMenu(std::string_view caller) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        engine::Debug::LogError(fmt::format("{}: there is no GameManager to load the next scenario", caller));
        return;
    }
    const ScenariosManager* scenarios = ScenariosManager::Instance();
    // Without a ScenariosManager there is no next scenario either, so the menu loads.
    const ScenarioInfo* next = scenarios != nullptr ? scenarios->GetNextScenarioInfo() : nullptr;
    if (next != nullptr) {
        game->LoadGameScene(next->ScenarioDirectoryName(), false);
    } else {
        game->LoadMenuScene();
    }
}
