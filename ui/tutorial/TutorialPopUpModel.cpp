/*
 * Holds the chosen tutorial and its finish callback, and looks up the pages in TutorialSettings.
 * While attached, it also asks PopUpManager to pause when a scenario finishes loading.
 */
#include "ui/tutorial/TutorialPopUpModel.h"

#include <utility>

#include "content/TutorialSettings.h"
#include "scenarios/ScenariosManager.h"
#include "ui/popups/PopUpManager.h"

void TutorialPopUpModel::SetUp(TutorialType tutorialType, std::function<void(TutorialType)> onTutorialFinish) {
    currentTutorialType_ = tutorialType;
    // Calling an empty std::function throws, so a missing callback is replaced by one that does
    // nothing.
    onTutorialFinishCallback_ = onTutorialFinish ? std::move(onTutorialFinish) : [](TutorialType) {};
}

const std::vector<TutorialElement>* TutorialPopUpModel::GetCurrentTutorials() const {
    const TutorialDefinition* definition = TutorialSettings::Instance().GetTutorialDefinition(currentTutorialType_);
    // Null means the type has no definition; the view takes that as a tutorial without pages.
    return definition != nullptr ? &definition->TutorialElements() : nullptr;
}

void TutorialPopUpModel::AttachEvents() {
    PopUpModel::AttachEvents();
    if (ScenariosManager* scenarios = ScenariosManager::Instance()) {
        subscriptions.Add<&TutorialPopUpModel::OnGameScenarioLoaded>(scenarios->OnGameScenarioLoaded, this);
    }
}

void TutorialPopUpModel::OnGameScenarioLoaded() {
    // A pop-up that does not pause the game leaves the newly started clock running.
    if (!IsPauseOnEnable()) return;
    if (PopUpManager* manager = PopUpManager::Instance()) manager->NotifyPauseTime(true);
}
