/*
 * Turns a tap on a scenario entry into a battle load through the GameManager, and reports a pop-up
 * built without its model or view.
 */
#include "ui/SelectScenarioPopUpController.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "flow/GameManager.h"

void SelectScenarioPopUpController::Initialize() {
    PopUpController::Initialize();
    scenarioModel_ = GetModel<SelectScenarioPopUpModel>();
    scenarioView_ = GetView<SelectScenarioPopUpView>();
    if (scenarioModel_ == nullptr || scenarioView_ == nullptr) {
        engine::Debug::LogError(
            "SelectScenarioPopUpController: the pop-up needs a SelectScenarioPopUpModel and a SelectScenarioPopUpView");
    }
}

void SelectScenarioPopUpController::OnScenarioSelected(const ScenarioInfo& scenario) {
    // The scenario is passed on by its folder name; with no GameManager the tap is only logged.
    if (GameManager* game = GameManager::Instance()) {
        game->LoadGameScene(scenario.ScenarioDirectoryName(), false);
    } else {
        engine::Debug::LogError(fmt::format("SelectScenarioPopUpController: there is no GameManager to load {0}",
                                            scenario.ScenarioDirectoryName()));
    }
    // The list closes in both cases, even when nothing could be loaded.
    ClosePopUp();
}
