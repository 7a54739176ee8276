/*
 * Connects the buttons of the main menu's centre screen to what they do. AttachEvents subscribes
 * one handler per button and DettachEvents removes the same ones, with a flag recording whether
 * the subscriptions were made. The handlers hold no logic: they pass the click to the model, which
 * slides to another screen or opens a dialog, while quitting goes straight to the engine. Buttons
 * missing from the view are skipped.
 */
#include "ui/MainMenuCenterController.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "ui/MainMenuCenterModel.h"
#include "ui/MainMenuCenterView.h"

// Can be null, so each handler tests the result and a click without a model does nothing.
MainMenuCenterModel* MainMenuCenterController::CenterModel() const { return GetModel<MainMenuCenterModel>(); }

MainMenuCenterView* MainMenuCenterController::CenterView() const { return GetView<MainMenuCenterView>(); }

// Names only the destination; the model carries out the slide.
void MainMenuCenterController::PlayButtonClicked() {
    if (const MainMenuCenterModel* centerModel = CenterModel()) {
        centerModel->SlideTo(MainMenuCarouselController::ScreenType::LVL_SELECT_SCREEN);
    }
}

void MainMenuCenterController::UpgradeButtonClicked() {
    if (const MainMenuCenterModel* centerModel = CenterModel()) {
        centerModel->SlideTo(MainMenuCarouselController::ScreenType::UPGRADE_SCREEN);
    }
}

void MainMenuCenterController::OptionsButtonClicked() {
    if (const MainMenuCenterModel* centerModel = CenterModel()) centerModel->OpenSettings();
}

void MainMenuCenterController::ShowLeaderboard() {
    if (const MainMenuCenterModel* centerModel = CenterModel()) centerModel->OpenLeaderboards();
}

void MainMenuCenterController::ShowRatingDialog() {
    if (const MainMenuCenterModel* centerModel = CenterModel()) centerModel->OpenRatingDialog();
}

// Needs no model, so quitting works even when none is set.
void MainMenuCenterController::QuitButtonClicked() {
    engine::Debug::Log("Quit chosen in the main menu");
    GetEngine().RequestQuit();
}

// The base class attaches first and detaches last, so its own events enclose the buttons' ones.
// Calls are expected to alternate with DettachEvents, as the flag is not tested here.
void MainMenuCenterController::AttachEvents() {
    CarouselScreenController::AttachEvents();
    MainMenuCenterView* centerView = CenterView();
    // Leaves the flag false, so a later DettachEvents does not try to remove subscriptions that
    // were never made.
    if (centerView == nullptr) return;
    if (centerView->playButton != nullptr) {
        centerView->playButton->onClick.Subscribe<&MainMenuCenterController::PlayButtonClicked>(this);
    }
    if (centerView->upgradesButton != nullptr) {
        centerView->upgradesButton->onClick.Subscribe<&MainMenuCenterController::UpgradeButtonClicked>(this);
    }
    if (centerView->optionsButton != nullptr) {
        centerView->optionsButton->onClick.Subscribe<&MainMenuCenterController::OptionsButtonClicked>(this);
    }
    if (centerView->leaderboardButton != nullptr) {
        centerView->leaderboardButton->onClick.Subscribe<&MainMenuCenterController::ShowLeaderboard>(this);
    }
    if (centerView->rateButton != nullptr) {
        centerView->rateButton->onClick.Subscribe<&MainMenuCenterController::ShowRatingDialog>(this);
    }
    if (centerView->quitButton != nullptr) {
        centerView->quitButton->onClick.Subscribe<&MainMenuCenterController::QuitButtonClicked>(this);
    }
    // Means that the list above was gone through, not that every button exists; that is why
    // DettachEvents tests each pointer again.
    buttonsAttached_ = true;
}

// Mirrors AttachEvents: each Unsubscribe names the same method and object as its Subscribe. A new
// button needs an entry in both lists, or its subscription outlives the detaching.
void MainMenuCenterController::DettachEvents() {
    MainMenuCenterView* centerView = CenterView();
    if (buttonsAttached_ && centerView != nullptr) {
        if (centerView->playButton != nullptr) {
            centerView->playButton->onClick.Unsubscribe<&MainMenuCenterController::PlayButtonClicked>(this);
        }
        if (centerView->upgradesButton != nullptr) {
            centerView->upgradesButton->onClick.Unsubscribe<&MainMenuCenterController::UpgradeButtonClicked>(this);
        }
        if (centerView->optionsButton != nullptr) {
            centerView->optionsButton->onClick.Unsubscribe<&MainMenuCenterController::OptionsButtonClicked>(this);
        }
        if (centerView->leaderboardButton != nullptr) {
            centerView->leaderboardButton->onClick.Unsubscribe<&MainMenuCenterController::ShowLeaderboard>(this);
        }
        if (centerView->rateButton != nullptr) {
            centerView->rateButton->onClick.Unsubscribe<&MainMenuCenterController::ShowRatingDialog>(this);
        }
        if (centerView->quitButton != nullptr) {
            centerView->quitButton->onClick.Unsubscribe<&MainMenuCenterController::QuitButtonClicked>(this);
        }
    }
    // Cleared even when the view is already gone, so a second call skips the buttons and the next
    // AttachEvents starts afresh.
    buttonsAttached_ = false;
    CarouselScreenController::DettachEvents();
}
