#pragma once

#include <string>

#include "ui/popups/LosePopUpModel.h"
#include "ui/popups/LosePopUpView.h"
#include "ui/popups/PopUpController.h"

// The loss: the battle time against the developer's, the stars not earned, and the ways on
// (main menu, retry, the scenario list). Shown for a new loss, it asks over itself whether the
// player wants to watch an advert to skip the scenario; shown again after the scenario list,
// it does not ask a second time.
class LosePopUpController : public PopUpController {
public:
    static constexpr const char* kTimePattern = "mm:ss";

    // The question's text key; the template sets it.
    std::string infoPopBodyText = "Skip lvl for watch ADS?";

    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;

    void RefreshPopUp(float lvlTimeMs);
    // Opens the question whether to skip the scenario for an advert, over this pop-up.
    void AskToSkipForAdvert();

    void ExitButtonClick();
    void RetryButtonClick();
    void ShowScenarioSelectButtonClick();
    // The question's accept: a rewarded advert that, when watched, records the scenario as
    // finished without a payout and goes on to the next one (the main menu after the last);
    // when no advert is shown the loss says so for a moment.
    static void SkipLvlForAdvert();

    // Keys: Enter retries; Escape does nothing, the loss having no way back
    // to the board.
    bool OnPrimaryKey() override;
    bool OnBackKey() override;

    LosePopUpModel* LoseModel() const { return loseModel_; }
    LosePopUpView* LoseView() const { return loseView_; }

private:
    LosePopUpModel* loseModel_ = nullptr;
    LosePopUpView* loseView_ = nullptr;
};
