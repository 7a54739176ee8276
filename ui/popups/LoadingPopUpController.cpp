/*
 * Feeds the loading bar and decides whether the scenario is shown beside it. InitializePopUp sets
 * the maximum and empties the bar, and RefreshPopUp then turns each reported value into a share of
 * that maximum.
 */
#include "ui/popups/LoadingPopUpController.h"

#include "engine/core/Debug.h"
#include "flow/ScenarioStarTimes.h"
#include "scenarios/ScenariosManager.h"

void LoadingPopUpController::Initialize() {
    PopUpController::Initialize();
    loadingModel_ = GetModel<LoadingPopUpModel>();
    loadingView_ = GetView<LoadingPopUpVIew>();
    if (loadingModel_ == nullptr || loadingView_ == nullptr) {
        engine::Debug::LogError("LoadingPopUpController: the pop-up needs a LoadingPopUpModel and a LoadingPopUpVIew");
    }
}

void LoadingPopUpController::InitializePopUp(float maxValue) {
    if (loadingModel_ != nullptr) loadingModel_->SetMaxValue(maxValue);
    if (loadingView_ == nullptr) return;
    loadingView_->SetFill(0.0f);
    // Opened by the loading sequence, which has already made its target scenario current.
    const ScenariosManager* scenarios = ScenariosManager::Instance();
    const ScenarioInfo* scenario = scenarios != nullptr ? scenarios->CurrentScenarioInfo() : nullptr;
    // A current scenario alone is not enough: unless the game scene is the one being loaded, the
    // scenario texts are hidden. A scenario found here also implies a manager, so the pointer
    // needs no second check.
    if (scenario != nullptr && scenarios->SceneBeingLoaded() == SceneLabel::GAME) {
        loadingView_->ShowScenario(*scenario, ScenarioStarTimes::ReadFor(scenario->ScenarioDirectoryName()));
    } else {
        loadingView_->HideScenario();
    }
}

void LoadingPopUpController::RefreshPopUp(float progressValue) {
    if (loadingView_ == nullptr) return;
    const float maxValue = loadingModel_ != nullptr ? loadingModel_->MaxValue() : 0.0f;
    // With a maximum of 4, a progress of 3 fills 0.75. A missing model counts as a maximum of 0,
    // which avoids the division.
    loadingView_->SetFill(maxValue > 0.0f ? progressValue / maxValue : 1.0f);
}
