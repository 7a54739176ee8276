#pragma once

#include <functional>

#include "content/TutorialType.h"
#include "ui/popups/PopUpController.h"
#include "ui/tutorial/TutorialPopUpModel.h"
#include "ui/tutorial/TutorialPopUpView.h"

// The tutorial pop-up: pages of pictures with their descriptions, led through with the next and
// previous buttons. The close button, shown on the last page, finishes the tutorial, and so does
// the skip button, shown on the others: a player who skips it has said they do not want it,
// and it does not come back (a reset of the progress shows it again). A pop-up closed any other
// way leaves it unfinished, so it comes back at the next trigger. Enter is the next button, or
// the close button on the last page; Escape is the skip button (the close button on the last page).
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
    // The skip button: finishes the tutorial from any page.
    void SkipTutorial();

    bool OnPrimaryKey() override;
    bool OnBackKey() override;

private:
    TutorialPopUpModel* currentModel_ = nullptr;
    TutorialPopUpView* currentView_ = nullptr;
};
