#pragma once

#include <string_view>

#include "common/SingletonSaveableManager.h"
#include "content/TutorialManagerMemento.h"
#include "content/TutorialType.h"
#include "engine/core/Ref.h"

class ScenariosManager;

// Remembers which tutorials the player finished, as part of the player's saved state, and shows
// the others: the gameplay introduction when a battle's scenario has loaded, the technology
// tree's when its screen asks (TutorialTriggerComponent). A tutorial is shown through the pop-up
// manager (ITutorialPopUps), queued behind other pop-ups, and counts as finished only when the
// player closes it on its last page. One that is already on screen or waiting is not asked
// for again.
//
// A run without anyone to read them shows none (tutorialsEnabled false): the headless game, whose
// battles a tutorial would hold still for good, and a developer's start straight into a battle.
class TutorialManager : public SingletonSaveableManager<TutorialManager, TutorialManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "TutorialManager";

    // Not saved: a setting of the run.
    bool tutorialsEnabled = true;

    bool IsTechnologyTreeTutorialFinished() const { return isTechnologyTreeTutorialFinished; }
    void SetIsTechnologyTreeTutorialFinished(bool value) { isTechnologyTreeTutorialFinished = value; }
    bool IsGameplayIntroTutorialFinished() const { return isGameplayIntroTutorialFinished; }
    void SetIsGameplayIntroTutorialFinished(bool value) { isGameplayIntroTutorialFinished = value; }

    void AttachEvents() override;
    void DetachEvents() override;
    void ResetGameData() override;
    void LoadManager(TutorialManagerMemento& memento) override;

    // Shows the tutorial unless it was finished; a type no flag tracks shows nothing.
    void TryShowTutorial(TutorialType tutorialType);
    void ShowTutorial(TutorialType tutorialType);
    void HandleTutorialFinished(TutorialType tutorialType);

private:
    void HandleGameScenarioLoaded();

    bool isTechnologyTreeTutorialFinished = false;
    bool isGameplayIntroTutorialFinished = false;
    engine::Ref<ScenariosManager> scenarios_;
};
