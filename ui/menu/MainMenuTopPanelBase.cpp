/*
 * Ties a side screen's header to the time it is enabled: it is refreshed, then its events and back
 * button are connected, and disabling disconnects both.
 */
#include "ui/menu/MainMenuTopPanelBase.h"

#include "ui/menu/MainMenuCarouselController.h"

void MainMenuTopPanelBase::ReturnToCenterScreen() {
    if (MainMenuCarouselController* carousel = MainMenuCarouselController::Instance()) {
        carousel->MakeTransitionToScreen(MainMenuCarouselController::ScreenType::MAIN_SCREEN);
    }
}

void MainMenuTopPanelBase::OnEnable() {
    RefreshPanel();
    AttachEvents();
    if (backButton != nullptr) {
        // Held apart from subscriptions, so a panel's DetachEvents leaves the back button
        // connected.
        backClick_ = backButton->onClick.Track<&MainMenuTopPanelBase::ReturnToCenterScreen>(this);
    }
}

void MainMenuTopPanelBase::OnDisable() {
    DetachEvents();
    backClick_.Reset();
}
