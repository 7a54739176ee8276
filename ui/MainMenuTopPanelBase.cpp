/*
 * Ties a side screen's header to its visibility: enabling refreshes it, attaches its listeners and
 * hooks up the back button, and disabling undoes the hooks.
 */
#include "ui/MainMenuTopPanelBase.h"

#include "ui/MainMenuCarouselController.h"

void MainMenuTopPanelBase::ReturnToCenterScreen() {
    if (MainMenuCarouselController* carousel = MainMenuCarouselController::Instance()) {
        carousel->MakeTransitionToScreen(MainMenuCarouselController::ScreenType::MAIN_SCREEN);
    }
}

void MainMenuTopPanelBase::OnEnable() {
    RefreshPanel();
    AttachEvents();
    if (backButton != nullptr) {
        backButton->onClick.Subscribe<&MainMenuTopPanelBase::ReturnToCenterScreen>(this);
        // Remembers the subscribed button, so OnDisable releases that one even if backButton has
        // changed.
        attachedBack_ = backButton;
    }
}

void MainMenuTopPanelBase::OnDisable() {
    DetachEvents();
    if (ButtonBase* back = attachedBack_.Get())
        back->onClick.Unsubscribe<&MainMenuTopPanelBase::ReturnToCenterScreen>(this);
    attachedBack_.Reset();
}
