#pragma once

#include "ui/menu/CarouselScreenController.h"

class MainMenuCenterModel;
class MainMenuCenterView;

// The main menu's centre screen: play slides to the level select, upgrades to the technology
// tree, options opens the settings, and the leaderboard and rating buttons open the phone's
// services, and quit ends the game through the application's shutdown, which saves. The
// buttons act only while the screen is active.
class MainMenuCenterController : public CarouselScreenController {
public:
    MainMenuCenterModel* CenterModel() const;
    MainMenuCenterView* CenterView() const;

    void PlayButtonClicked();
    void UpgradeButtonClicked();
    void OptionsButtonClicked();
    void ShowLeaderboard();
    void ShowRatingDialog();
    void QuitButtonClicked();

protected:
    void AttachEvents() override;
    void DettachEvents() override;

private:
    bool buttonsAttached_ = false;
};
