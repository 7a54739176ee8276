#pragma once

#include <string>

#include "ui/framework/UIModel.h"
#include "ui/menu/MainMenuCarouselController.h"

class PopUpController;

// What the centre screen of the main menu reaches: the carousel it slides, the pop-ups and the
// phone's services, each through its live instance; a missing carousel or pop-up manager is
// logged and nothing happens.
class MainMenuCenterModel : public UIModel {
public:
    // The label under the buttons: "v. <build version>".
    static std::string VersionInfo();

    void SlideTo(MainMenuCarouselController::ScreenType screen) const;
    PopUpController* OpenSettings() const;
    // Every leaderboard at once.
    void OpenLeaderboards() const;
    void OpenRatingDialog() const;
};
