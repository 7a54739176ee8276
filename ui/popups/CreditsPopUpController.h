#pragma once

#include "ui/popups/CreditsPopUpModel.h"
#include "ui/popups/CreditsPopUpView.h"
#include "ui/popups/PopUpController.h"

// The credits pop-up: it closes when the roll reaches its end (the scroll bar at 0) or when the
// player closes it.
class CreditsPopUpController : public PopUpController {
public:
    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;

    void SliderValueChanged(float value);

    // Keys: Enter and Escape both close the credits.
    bool OnPrimaryKey() override;
    bool OnBackKey() override;

    CreditsPopUpModel* CreditsModel() const { return creditsModel_; }
    CreditsPopUpView* CreditsView() const { return creditsView_; }

private:
    CreditsPopUpModel* creditsModel_ = nullptr;
    CreditsPopUpView* creditsView_ = nullptr;
    bool attached_ = false;
};
