/*
 * Ties the level select's life to the carousel: gaining focus starts the view's build with this
 * controller as the listener, losing focus clears it, and a chosen scenario goes on to the
 * GameManager.
 */
#include "ui/menu/MainMenuLvlSelectController.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "flow/GameManager.h"

namespace Corvane::GUI::LvlSelect {

void MainMenuLvlSelectController::FocusScreen() {
    if (MainMenuLvlSelectView* lvlSelect = LvlSelectView()) {
        lvlSelect->StartBuild(this);
    } else {
        engine::Debug::LogError("MainMenuLvlSelectController: the screen needs a MainMenuLvlSelectView");
    }
}

// Clearing also stops a build that is still running, so leaving the screen early is handled here
// too.
void MainMenuLvlSelectController::UnFocusScreen() {
    if (MainMenuLvlSelectView* lvlSelect = LvlSelectView()) lvlSelect->ClearAll();
}

void MainMenuLvlSelectController::OnScenarioSelected(const ScenarioInfo& scenario) {
    if (GameManager* game = GameManager::Instance()) {
        // The scene is found by the scenario's directory name, not by its id.
        game->LoadGameScene(scenario.ScenarioDirectoryName(), false);
    } else {
        engine::Debug::LogError(fmt::format("MainMenuLvlSelectController: there is no GameManager to load {0}",
                                            scenario.ScenarioDirectoryName()));
    }
}

}  // namespace Corvane::GUI::LvlSelect
