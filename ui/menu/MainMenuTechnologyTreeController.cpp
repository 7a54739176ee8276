/*
 * Joins the technology-tree view, its model and the player's wallet. Clicks go through the model
 * or the advert service to the wallet, and the wallet's change events come back to the refresh
 * methods, which read the current values from the model and hand them to the view. The click
 * handlers do not write the points or price texts themselves. The tree lives from focus to
 * unfocus, while the subscriptions last from AttachEvents to DettachEvents.
 */
#include "ui/menu/MainMenuTechnologyTreeController.h"

#include "content/LanguageManager.h"
#include "progression/PlayerManager.h"
#include "services/MobileServicesManager.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/SizeButton.h"
#include "ui/menu/MainMenuTechnologyTreeModel.h"
#include "ui/menu/MainMenuTechnologyTreeView.h"
#include "ui/menu/UpgradesTreePanelController.h"

void MainMenuTechnologyTreeController::FocusScreen() {
    if (upgradesTreePanel != nullptr) upgradesTreePanel->BuildTree();
    // Only a platform with an advert network offers the advert's K-points.
    if (MainMenuTechnologyTreeView* view = ScreenView(); view != nullptr && view->adsButton != nullptr) {
        // Without a services instance the button is hidden as well. The choice is made at each
        // focus and not again while the screen stays open.
        MobileServicesManager* services = MobileServicesManager::Instance();
        view->adsButton->GetObject().SetActive(services != nullptr && services->CanServeRewardedAdverts());
    }
    RefreshTexts();
}

void MainMenuTechnologyTreeController::UnFocusScreen() {
    if (upgradesTreePanel != nullptr) upgradesTreePanel->DestroyTree();
    // This also ends the note's timer, so coming back to the screen does not start with an old
    // note.
    if (MainMenuTechnologyTreeView* view = ScreenView()) view->HideAdvertNote();
}

void MainMenuTechnologyTreeController::BuyUpgradePoint() {
    // The model's result is dropped: a refused purchase leaves the texts as they are, and a paid
    // one reaches the screen through the wallet's events.
    if (MainMenuTechnologyTreeModel* model = ScreenModel()) model->BuyUpgradePoint();
}

void MainMenuTechnologyTreeController::OnAdsButtonClick() {
    const MainMenuTechnologyTreeModel* model = ScreenModel();
    MobileServicesManager* services = MobileServicesManager::Instance();
    if (model == nullptr || services == nullptr) return;
    // The reward goes to the wallet even when the screen is gone by the time the advert ends.
    const int reward = model->pointsToAddAfterWathAd;
    // The failure callback needs the screen itself, so it holds a Ref and asks it again when it
    // runs; a captured this could dangle by then.
    const engine::Ref<MainMenuTechnologyTreeController> self(this);
    services->ShowRewardedAD(
        [reward] {
            // The player is looked up when the advert completes, not captured at the click, so no
            // wallet pointer is held across the wait.
            if (PlayerManager* player = PlayerManager::Instance()) player->Wallet().AddKPoints(reward);
        },
        [self] {
            if (MainMenuTechnologyTreeController* screen = self.Get()) {
                if (MainMenuTechnologyTreeView* view = screen->ScreenView()) view->ShowAdvertUnavailable();
            }
        });
}

MainMenuTechnologyTreeModel* MainMenuTechnologyTreeController::ScreenModel() const {
    return GetModel<MainMenuTechnologyTreeModel>();
}

MainMenuTechnologyTreeView* MainMenuTechnologyTreeController::ScreenView() const {
    return GetView<MainMenuTechnologyTreeView>();
}

void MainMenuTechnologyTreeController::AttachEvents() {
    CarouselScreenController::AttachEvents();
    if (MainMenuTechnologyTreeView* view = ScreenView()) {
        if (view->buyUpgradePointButton != nullptr) {
            subscriptions.Add<&MainMenuTechnologyTreeController::BuyUpgradePoint>(view->buyUpgradePointButton->onClick,
                                                                                  this);
        }
        if (view->adsButton != nullptr) {
            subscriptions.Add<&MainMenuTechnologyTreeController::OnAdsButtonClick>(view->adsButton->onClick, this);
        }
    }
    if (PlayerManager* player = PlayerManager::Instance()) {
        PlayerData::PlayerWallet& wallet = *player->WalletPtr();
        subscriptions.Add<&MainMenuTechnologyTreeController::OnUpgradePointsChanged>(wallet.OnUpgradePointsChanged,
                                                                                     this);
        subscriptions.Add<&MainMenuTechnologyTreeController::OnKPointsChanged>(wallet.OnKPointsChanged, this);
    }
    if (LanguageManager* language = LanguageManager::Instance()) {
        subscriptions.Add<&MainMenuTechnologyTreeController::RefreshTexts>(language->OnLanguageChange, this);
    }
    // The events report only later changes, so the values held at this moment are written once
    // here.
    RefreshTexts();
}

void MainMenuTechnologyTreeController::DettachEvents() {
    subscriptions.Clear();
    CarouselScreenController::DettachEvents();
}

void MainMenuTechnologyTreeController::RefreshTexts() {
    MainMenuTechnologyTreeView* view = ScreenView();
    const MainMenuTechnologyTreeModel* model = ScreenModel();
    if (view == nullptr || model == nullptr) return;
    view->RefreshPointsText(model->UpgradePoints());
    view->RefreshAdsButtonText(model->pointsToAddAfterWathAd);
    RefreshPriceText();
}

void MainMenuTechnologyTreeController::RefreshPriceText() {
    MainMenuTechnologyTreeView* view = ScreenView();
    const MainMenuTechnologyTreeModel* model = ScreenModel();
    if (view != nullptr && model != nullptr) view->RefreshPriceText(model->NextUpgradePointPrice(), model->KPoints());
}

void MainMenuTechnologyTreeController::OnUpgradePointsChanged(int points) {
    static_cast<void>(points);
    // The argument is not needed because RefreshTexts reads the model. The price is redone with
    // the points, since the next point may cost a different amount.
    RefreshTexts();
}

void MainMenuTechnologyTreeController::OnKPointsChanged(int points) {
    static_cast<void>(points);
    // A new K-point balance can change whether the price is affordable, and so its colour: at a
    // price of 300, going from 250 to 300 K-points switches tooDearPriceColor to priceColor.
    RefreshPriceText();
}
