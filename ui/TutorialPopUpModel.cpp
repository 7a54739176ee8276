/*
 * Holds the chosen tutorial and its callback, and asks for the pause again when a scenario loads
 * under the pop-up. The manager subscribed to is remembered in scenarios_, so that detaching goes
 * to the same one, or to none if it is gone.
 */
#include "ui/TutorialPopUpModel.h"

#include <utility>

#include "content/TutorialSettings.h"
#include "scenarios/ScenariosManager.h"
#include "ui/PopUpManager.h"

void TutorialPopUpModel::SetUp(TutorialType tutorialType, std::function<void(TutorialType)> onTutorialFinish) {
    currentTutorialType_ = tutorialType;
    onTutorialFinishCallback_ = onTutorialFinish ? std::move(onTutorialFinish) : [](TutorialType) {};
}

const std::vector<TutorialElement>* TutorialPopUpModel::GetCurrentTutorials() const {
    const TutorialDefinition* definition = TutorialSettings::Instance().GetTutorialDefinition(currentTutorialType_);
    return definition != nullptr ? &definition->TutorialElements() : nullptr;
}

void TutorialPopUpModel::AttachEvents() {
    PopUpModel::AttachEvents();
    if (ScenariosManager* scenarios = ScenariosManager::Instance()) {
        scenarios->OnGameScenarioLoaded.Subscribe<&TutorialPopUpModel::OnGameScenarioLoaded>(this);
        scenarios_ = scenarios;
    }
}

void TutorialPopUpModel::DettachEvents() {
    PopUpModel::DettachEvents();
    if (ScenariosManager* scenarios = scenarios_.Get()) {
        scenarios->OnGameScenarioLoaded.Unsubscribe<&TutorialPopUpModel::OnGameScenarioLoaded>(this);
    }
    scenarios_.Reset();
}

void TutorialPopUpModel::OnGameScenarioLoaded() {
    // A pop-up that does not pause the game leaves the loaded scenario running.
    if (!IsPauseOnEnable()) return;
    if (PopUpManager* manager = PopUpManager::Instance()) manager->NotifyPauseTime(true);
}
