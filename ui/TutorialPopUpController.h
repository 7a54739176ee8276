#pragma once

#include <functional>

#include "content/TutorialType.h"
#include "ui/PopUpController.h"
#include "ui/TutorialPopUpModel.h"
#include "ui/TutorialPopUpView.h"

// The tutorial pop-up: pages of pictures with their descriptions, led through with the next and
// previous buttons. Only the close button, shown on the last page, finishes the tutorial; a
// pop-up closed any other way leaves it unfinished, so it comes back at the next trigger.
class TutorialPopUpController : public PopUpController {
public:
    TutorialPopUpModel* CurrentModel() const { return currentModel_; }
    TutorialPopUpView* CurrentView() const { return currentView_; }

    void Initialize() override;

    // Called by the pop-up manager right after showing the pop-up: stores the tutorial and the
    // callback in the model and builds the pages.
    void SetUp(TutorialType tutorialType, std::function<void(TutorialType)> onTutorialFinish);
    // The scroller's page changed: the buttons follow.
    void OnPageChanged();
    void NextPage();
    void PreviousPage();
    // The close button: tells the callback, then closes the pop-up.
    void FinishTutorial();

private:
    TutorialPopUpModel* currentModel_ = nullptr;
    TutorialPopUpView* currentView_ = nullptr;
};
