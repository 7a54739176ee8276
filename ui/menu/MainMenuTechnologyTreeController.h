#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "ui/menu/CarouselScreenController.h"

namespace PlayerData {
class PlayerWallet;
}
namespace UpgradesGUI {
class UpgradesTreePanelController;
}
class ButtonBase;
class LanguageManager;
class MainMenuTechnologyTreeModel;
class MainMenuTechnologyTreeView;

// The main menu's technology-tree screen: the tree panel, the upgrade points held, the shop
// that sells upgrade points for K-points and the advert that pays K-points. Focusing the
// screen builds the tree and writes the texts; unfocusing destroys the tree. While the
// screen is active it follows the wallet: upgrade points redo the points and price texts,
// K-points the price text; a change of language redoes them all.
class MainMenuTechnologyTreeController : public CarouselScreenController {
public:
    UpgradesGUI::UpgradesTreePanelController* upgradesTreePanel = nullptr;

    void FocusScreen() override;
    void UnFocusScreen() override;

    // Pays the next upgrade point's price and adds the point; too few K-points buy nothing.
    void BuyUpgradePoint();
    // Shows a rewarded advert; a completed one adds pointsToAddAfterWathAd K-points.
    void OnAdsButtonClick();

    MainMenuTechnologyTreeModel* ScreenModel() const;
    MainMenuTechnologyTreeView* ScreenView() const;

protected:
    void AttachEvents() override;
    void DettachEvents() override;

private:
    void RefreshTexts();
    void RefreshPriceText();
    void OnUpgradePointsChanged(int points);
    void OnKPointsChanged(int points);
};
