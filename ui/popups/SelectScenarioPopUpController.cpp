/*
 * Drives the scenario list: the close button leads back, and a chosen scenario goes to
 * GameManager, with the list closing only once the load is accepted. Initialize has to run first,
 * since it fetches the view that AttachEvents and the back key use.
 */
#include "ui/popups/SelectScenarioPopUpController.h"

#include <utility>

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

void SelectScenarioPopUpController::AttachEvents() {
    PopUpController::AttachEvents();
    // The flag keeps a repeated AttachEvents from subscribing twice, which would call
    // BackButtonClick twice for one click. DettachEvents resets it so that the button can be
    // attached again.
    if (backAttached_ || scenarioView_ == nullptr || scenarioView_->closeButton == nullptr) return;
    subscriptions.Add<&SelectScenarioPopUpController::BackButtonClick>(scenarioView_->closeButton->onClick, this);
    backAttached_ = true;
}

void SelectScenarioPopUpController::DettachEvents() {
    subscriptions.Clear();
    backAttached_ = false;
    PopUpController::DettachEvents();
}

void SelectScenarioPopUpController::BackButtonClick() {
    if (IsClosing()) return;
    ClosePopUp();
    // The callback is taken out of onBack before it runs, so it runs at most once and may set a
    // new onBack without losing it.
    if (onBack) std::exchange(onBack, {})();
}

void SelectScenarioPopUpController::OnScenarioSelected(const ScenarioInfo& scenario) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        engine::Debug::LogError(fmt::format("SelectScenarioPopUpController: there is no GameManager to load {0}",
                                            scenario.ScenarioDirectoryName()));
        ClosePopUp();
        return;
    }
    // While the player is asked whether to replace the saved battle, the list stays: a no
    // leaves them where they were.
    if (game->LoadGameScene(scenario.ScenarioDirectoryName(), false)) ClosePopUp();
}

bool SelectScenarioPopUpController::OnPrimaryKey() { return false; }

bool SelectScenarioPopUpController::OnBackKey() {
    // Presses the real button, so the key follows the same path as a click.
    return scenarioView_ != nullptr && scenarioView_->closeButton != nullptr && scenarioView_->closeButton->Press();
}
