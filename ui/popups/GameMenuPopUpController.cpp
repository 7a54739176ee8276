/*
 * Turns the in-battle menu's clicks, switch changes and keys into calls on the game's managers.
 * Initialize fetches the model and view, and AttachEvents then subscribes the handlers to
 * whichever widgets the view has. Each handler asks for its manager at the moment of the click, so
 * a missing manager stops that one action and not the whole menu. The keys take the same way as a
 * click on the resume button.
 */
#include "ui/popups/GameMenuPopUpController.h"

#include "content/AudioManager.h"
#include "engine/core/Debug.h"
#include "flow/GameManager.h"
#include "scenarios/ScenariosManager.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/UISwitch.h"

// A missing view is logged but does not stop the pop-up. The other methods test menuView_, so
// without it no button is wired and the keys report false.
void GameMenuPopUpController::Initialize() {
    PopUpController::Initialize();
    menuModel_ = GetModel<GameMenuPopUpModel>();
    menuView_ = GetView<GameMenuPopUpView>();
    if (menuModel_ == nullptr || menuView_ == nullptr) {
        engine::Debug::LogError(
            "GameMenuPopUpController: the pop-up needs a GameMenuPopUpModel and a GameMenuPopUpView");
    }
}

void GameMenuPopUpController::AttachEvents() {
    PopUpController::AttachEvents();
    // A second call must not subscribe again, or one click on save would run SaveCurrentScenario
    // twice.
    if (attached_ || menuView_ == nullptr) return;
    if (menuView_->resumeButton != nullptr) {
        subscriptions.Add<&GameMenuPopUpController::ResumeGame>(menuView_->resumeButton->onClick, this);
    }
    if (menuView_->saveButton != nullptr) {
        subscriptions.Add<&GameMenuPopUpController::SaveCurrentScenario>(menuView_->saveButton->onClick, this);
    }
    if (menuView_->retryButton != nullptr) {
        subscriptions.Add<&GameMenuPopUpController::RetryCurrentScenario>(menuView_->retryButton->onClick, this);
    }
    if (menuView_->mainMenuButton != nullptr) {
        subscriptions.Add<&GameMenuPopUpController::OpenMainMenuScene>(menuView_->mainMenuButton->onClick, this);
    }
    if (menuView_->soundSwitch != nullptr) {
        subscriptions.Add<&GameMenuPopUpController::OnSoundSwitchStateChanged>(menuView_->soundSwitch->onStateChanged,
                                                                               this);
    }
    attached_ = true;
}

void GameMenuPopUpController::DettachEvents() {
    subscriptions.Clear();
    // Resetting the flag lets a later AttachEvents subscribe afresh.
    attached_ = false;
    PopUpController::DettachEvents();
}

void GameMenuPopUpController::OpenMainMenuScene() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        engine::Debug::LogError("GameMenuPopUpController: there is no GameManager to go back to the main menu");
        return;
    }
    // Loading the menu leaves the battle, so the save has to come first to take in where it
    // stands.
    game->SaveGame();
    game->LoadMenuScene();
}

void GameMenuPopUpController::SaveCurrentScenario() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        engine::Debug::LogError("GameMenuPopUpController: there is no GameManager; nothing is saved");
        return;
    }
    game->SaveGame();
    if (menuView_ != nullptr) menuView_->ShowSavedNote();
}

// Nothing is saved here and the pop-up is not closed here; the restart is left to
// ScenariosManager.
void GameMenuPopUpController::RetryCurrentScenario() {
    if (ScenariosManager* scenarios = ScenariosManager::Instance()) {
        scenarios->RestartCurrentLvl();
    } else {
        engine::Debug::LogError("GameMenuPopUpController: there is no ScenariosManager to restart the scenario");
    }
}

void GameMenuPopUpController::OnSoundSwitchStateChanged(bool isOn) {
    // The switch means "sound on" and the manager takes "muted", so the value is inverted: isOn
    // true gives SetAudioMute(false).
    if (AudioManager* audio = AudioManager::Instance()) audio->SetAudioMute(!isOn);
}

void GameMenuPopUpController::ResumeGame() { ClosePopUp(); }

bool GameMenuPopUpController::OnPrimaryKey() {
    return menuView_ != nullptr && menuView_->resumeButton != nullptr && menuView_->resumeButton->Press();
}

bool GameMenuPopUpController::OnBackKey() { return OnPrimaryKey(); }
