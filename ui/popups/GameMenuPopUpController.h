#pragma once

#include "ui/popups/GameMenuPopUpModel.h"
#include "ui/popups/GameMenuPopUpView.h"
#include "ui/popups/PopUpController.h"

// The in-battle menu. Saving keeps the player's state and the running battle; leaving for the
// main menu saves first; retry starts the scenario again; the sound switch mutes or unmutes
// the game. The clock stands still while it is open.
class GameMenuPopUpController : public PopUpController {
public:
    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;

    void OpenMainMenuScene();
    void SaveCurrentScenario();
    void RetryCurrentScenario();
    void OnSoundSwitchStateChanged(bool isOn);
    void ResumeGame();

    // Keys: Enter and Escape both resume.
    bool OnPrimaryKey() override;
    bool OnBackKey() override;

    GameMenuPopUpModel* MenuModel() const { return menuModel_; }
    GameMenuPopUpView* MenuView() const { return menuView_; }

private:
    GameMenuPopUpModel* menuModel_ = nullptr;
    GameMenuPopUpView* menuView_ = nullptr;
    bool attached_ = false;
};
