#pragma once

#include "engine/core/Color.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "ui/framework/UIView.h"

namespace engine {
class Text;
}
class SizeButton;

// The technology-tree screen's shop: the upgrade points held, the next point's price (in one
// colour when the player can pay it, another when not), the buy button and the advert button.
class MainMenuTechnologyTreeView : public UIView {
public:
    // How long the note that no advert could be shown stays.
    static constexpr float kAdvertNoteS = 2.5f;

    engine::Text* availableUpgradesInfoText = nullptr;
    engine::Text* upgradePointsPriceText = nullptr;
    SizeButton* buyUpgradePointButton = nullptr;
    SizeButton* adsButton = nullptr;
    engine::Text* adsButtonText = nullptr;
    // Shown for a moment when no advert could be shown.
    engine::Text* adsInfoText = nullptr;
    // The price's colour when the player can pay it and when not.
    engine::Color priceColor;
    engine::Color tooDearPriceColor;

    void RefreshPointsText(int upgradePoints);
    void RefreshPriceText(int price, int kPoints);
    void RefreshAdsButtonText(int reward);
    void ShowAdvertUnavailable();
    void HideAdvertNote();

protected:
    void OnDisable() override;

private:
    engine::Routine HideNoteLater();

    engine::RoutineHandle noteRoutine_;
};
