/*
 * Decides when a tutorial pop-up is due and remembers which tutorials the player has finished.
 * Requests come from TryShowTutorial or the scenario-loaded event, pass the finished flag and
 * reach ShowTutorial, which hands over to the pop-up manager. The flag is set only by the finish
 * callback, so a tutorial that was shown but not finished can come up again.
 */
#include "content/TutorialManager.h"

#include "content/ITutorialPopUps.h"
#include "engine/core/Debug.h"
#include "scenarios/ScenariosManager.h"

void TutorialManager::AttachEvents() {
    if (ScenariosManager* scenarios = ScenariosManager::Instance()) {
        scenarios->OnGameScenarioLoaded.Subscribe<&TutorialManager::HandleGameScenarioLoaded>(this);
        scenarios_ = scenarios;
    }
}

void TutorialManager::DetachEvents() {
    // Unsubscribes from the manager remembered when attaching, as Instance() may give a different
    // one or none by now.
    if (ScenariosManager* scenarios = scenarios_.Get()) {
        scenarios->OnGameScenarioLoaded.Unsubscribe<&TutorialManager::HandleGameScenarioLoaded>(this);
    }
    scenarios_.Reset();
}

void TutorialManager::ResetGameData() {
    isTechnologyTreeTutorialFinished = false;
    isGameplayIntroTutorialFinished = false;
}

void TutorialManager::LoadManager(TutorialManagerMemento& memento) {
    isTechnologyTreeTutorialFinished = memento.IsTechnologyTreeTutorialFinishedSave();
    isGameplayIntroTutorialFinished = memento.IsGameplayIntroTutorialFinishedSave();
}

void TutorialManager::TryShowTutorial(TutorialType tutorialType) {
    switch (tutorialType) {
        case TutorialType::GAMEPLAY_INTRO:
            if (!isGameplayIntroTutorialFinished) ShowTutorial(TutorialType::GAMEPLAY_INTRO);
            break;
        case TutorialType::MENU_TECHNOLOGY_TREE:
            if (!isTechnologyTreeTutorialFinished) ShowTutorial(TutorialType::MENU_TECHNOLOGY_TREE);
            break;
        // This type has no finished flag and is not shown from here.
        case TutorialType::MENU_LVL_SELECT: break;
    }
}

void TutorialManager::ShowTutorial(TutorialType tutorialType) {
    // Leaves the finished flags alone, so a tutorial held back here is still due once tutorials
    // are enabled. The flags are not checked in this method; that is left to its callers.
    if (!tutorialsEnabled) return;
    ITutorialPopUps* popUps = GetEngine().FindObjectOfType<ITutorialPopUps>();
    if (popUps == nullptr) {
        engine::Debug::LogWarning("TutorialManager: there is no pop-up manager to show a tutorial");
        return;
    }
    // The battle's scene and the scenario-loaded notice both ask for the introduction.
    if (popUps->IsTutorialPopUpPending(tutorialType)) return;
    // The manager lives as long as the game; the pop-up may not, so it asks for it by name.
    popUps->ShowTutorialPopUp(tutorialType, [](TutorialType finished) {
        if (TutorialManager* manager = TutorialManager::Instance()) manager->HandleTutorialFinished(finished);
    });
}

void TutorialManager::HandleTutorialFinished(TutorialType tutorialType) {
    switch (tutorialType) {
        case TutorialType::GAMEPLAY_INTRO: isGameplayIntroTutorialFinished = true; break;
        case TutorialType::MENU_TECHNOLOGY_TREE: isTechnologyTreeTutorialFinished = true; break;
        case TutorialType::MENU_LVL_SELECT: break;
    }
}

void TutorialManager::HandleGameScenarioLoaded() {
    if (!isGameplayIntroTutorialFinished) ShowTutorial(TutorialType::GAMEPLAY_INTRO);
}
