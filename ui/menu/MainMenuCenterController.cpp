/*
 * Turns clicks on the centre screen's buttons into calls on its model. AttachEvents ties each
 * button's onClick to a handler, and the handler hands the request on: a slide of the carousel,
 * the settings pop-up or a phone service. Quitting is the exception and goes straight to the
 * engine. DettachEvents drops the ties again, so the two calls bracket the time in which clicks
 * have an effect.
 */
#include "ui/menu/MainMenuCenterController.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "ui/menu/MainMenuCenterModel.h"
#include "ui/menu/MainMenuCenterView.h"

MainMenuCenterModel* MainMenuCenterController::CenterModel() const { return GetModel<MainMenuCenterModel>(); }

MainMenuCenterView* MainMenuCenterController::CenterView() const { return GetView<MainMenuCenterView>(); }

// The model is looked up at each click, so on a screen without one the click does nothing. The
// upgrade, options, leaderboard and rating handlers are guarded in the same way.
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

// Needs no model, so it works even where the other buttons do nothing.
void MainMenuCenterController::QuitButtonClicked() {
    engine::Debug::Log("Quit chosen in the main menu");
    GetEngine().RequestQuit();
}

// A button left null is passed over and the others still work; without a view no button is tied.
void MainMenuCenterController::AttachEvents() {
    CarouselScreenController::AttachEvents();
    MainMenuCenterView* centerView = CenterView();
    if (centerView == nullptr) return;
    if (centerView->playButton != nullptr) {
        subscriptions.Add<&MainMenuCenterController::PlayButtonClicked>(centerView->playButton->onClick, this);
    }
    if (centerView->upgradesButton != nullptr) {
        subscriptions.Add<&MainMenuCenterController::UpgradeButtonClicked>(centerView->upgradesButton->onClick, this);
    }
    if (centerView->optionsButton != nullptr) {
        subscriptions.Add<&MainMenuCenterController::OptionsButtonClicked>(centerView->optionsButton->onClick, this);
    }
    if (centerView->leaderboardButton != nullptr) {
        subscriptions.Add<&MainMenuCenterController::ShowLeaderboard>(centerView->leaderboardButton->onClick, this);
    }
    if (centerView->rateButton != nullptr) {
        subscriptions.Add<&MainMenuCenterController::ShowRatingDialog>(centerView->rateButton->onClick, this);
    }
    if (centerView->quitButton != nullptr) {
        subscriptions.Add<&MainMenuCenterController::QuitButtonClicked>(centerView->quitButton->onClick, this);
    }
    buttonsAttached_ = true;
}

void MainMenuCenterController::DettachEvents() {
    // Empties the whole list, so a button added in AttachEvents needs no line of its own here. The
    // base class detaches last because it attached first.
    subscriptions.Clear();
    buttonsAttached_ = false;
    CarouselScreenController::DettachEvents();
}
