#pragma once

#include <functional>
#include <vector>

#include "content/TutorialElement.h"
#include "content/TutorialType.h"
#include "engine/core/Ref.h"
#include "ui/popups/PopUpModel.h"

class ScenariosManager;

// The tutorial pop-up's state: which tutorial it shows and whom to tell when the player closes
// it on its last page. A battle whose scenario finishes loading while the pop-up is shown starts
// its clock; the pop-up pauses it again.
class TutorialPopUpModel : public PopUpModel {
public:
    TutorialType CurrentTutorialType() const { return currentTutorialType_; }
    const std::function<void(TutorialType)>& OnTutorialFinishCallback() const { return onTutorialFinishCallback_; }

    // Stores both; a missing callback becomes one that does nothing.
    void SetUp(TutorialType tutorialType, std::function<void(TutorialType)> onTutorialFinish);
    // The pages of the current tutorial's definition, or none.
    const std::vector<TutorialElement>* GetCurrentTutorials() const;

    // The base's DettachEvents clears these subscriptions too.
    void AttachEvents() override;

private:
    void OnGameScenarioLoaded();

    TutorialType currentTutorialType_ = TutorialType::GAMEPLAY_INTRO;
    std::function<void(TutorialType)> onTutorialFinishCallback_ = [](TutorialType) {};
};
