#pragma once

#include <string>

#include "ui/popups/PopUpController.h"
#include "ui/popups/WinPopUpModel.h"
#include "ui/popups/WinPopUpVIew.h"

// The win: the battle time against the developer's and the three star thresholds, the K-points
// the win pays, a rewarded advert that pays twice the reward once more, sharing the result,
// and the ways on (main menu, next scenario). Loading another scene removes the pop-up.
class WinPopUpController : public PopUpController {
public:
    static constexpr const char* kTimePattern = "mm:ss";
    static constexpr const char* kShareBodyKey = "SHARE_PROGRESS_INFO";
    static constexpr const char* kShareHeaderKey = "GUI_SHARE_PROGRESS_HEADER";

    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;

    void RefreshPopUp(float lvlTimeMs);
    // What a win in LvlTime pays now, against the player's record as it stands.
    int GetKPointsReward() const;

    void ExitButtonClick();
    void PlayButtonClick();
    void ShareButtonClick();
    void ShowRewardedAd();
    void ShowRewardAdToTripleReward();
    // The shared text: the scenario's name and the battle time.
    std::string ShareResult() const;

    // Keys: Enter is the next-scenario button (once it unlocks); Escape does
    // nothing, the win having no way back to the board.
    bool OnPrimaryKey() override;
    bool OnBackKey() override;

    WinPopUpModel* WinModel() const { return winModel_; }
    WinPopUpVIew* WinView() const { return winView_; }

private:
    WinPopUpModel* winModel_ = nullptr;
    WinPopUpVIew* winView_ = nullptr;
};
