/*
 * Writes the shop's texts and shows a timed note when an advert fails. noteRoutine_ holds the
 * pending hide, and showing, hiding and disabling all go through it, so at most one timer is
 * pending.
 */
#include "ui/menu/MainMenuTechnologyTreeView.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/widgets/Text.h"
#include "ui/menu/MainMenuTechnologyTreeModel.h"

void MainMenuTechnologyTreeView::RefreshPointsText(int upgradePoints) {
    if (availableUpgradesInfoText == nullptr) return;
    availableUpgradesInfoText->SetText(
        MainMenuTechnologyTreeModel::FormatLocalized("GUI_AVAILABLE_UPGRADES", upgradePoints));
}

void MainMenuTechnologyTreeView::RefreshPriceText(int price, int kPoints) {
    if (upgradePointsPriceText == nullptr) return;
    upgradePointsPriceText->SetText(MainMenuTechnologyTreeModel::FormatLocalized("GUI_TREE_PRICE", price));
    // An exact match counts as affordable: 300 K-points against a price of 300 gives priceColor.
    upgradePointsPriceText->SetColor(kPoints >= price ? priceColor : tooDearPriceColor);
}

void MainMenuTechnologyTreeView::RefreshAdsButtonText(int reward) {
    if (adsButtonText != nullptr)
        adsButtonText->SetText(MainMenuTechnologyTreeModel::FormatLocalized("GUI_TREE_WATCH_AD", reward));
}

void MainMenuTechnologyTreeView::ShowAdvertUnavailable() {
    if (adsInfoText == nullptr) return;
    adsInfoText->SetText(MainMenuTechnologyTreeModel::FormatLocalized("GUI_TREE_AD_UNAVAILABLE", 0));
    adsInfoText->GetObject().SetActive(true);
    // The old timer is stopped first; otherwise a note shown again 2 seconds after the first would
    // vanish after 0.5 seconds instead of 2.5.
    if (noteRoutine_.IsValid()) GetEngine().GetScheduler().Kill(noteRoutine_);
    noteRoutine_ = StartRoutine(HideNoteLater());
}

void MainMenuTechnologyTreeView::HideAdvertNote() {
    if (noteRoutine_.IsValid()) GetEngine().GetScheduler().Kill(noteRoutine_);
    noteRoutine_ = {};
    if (adsInfoText != nullptr) adsInfoText->GetObject().SetActive(false);
}

void MainMenuTechnologyTreeView::OnDisable() {
    UIView::OnDisable();
    HideAdvertNote();
}

engine::Routine MainMenuTechnologyTreeView::HideNoteLater() {
    co_await engine::WaitSeconds(kAdvertNoteS);
    // The handle is cleared as the routine ends, so a later call does not try to kill a finished
    // one.
    noteRoutine_ = {};
    if (adsInfoText != nullptr) adsInfoText->GetObject().SetActive(false);
}
