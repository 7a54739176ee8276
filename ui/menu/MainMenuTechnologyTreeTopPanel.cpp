/*
 * Writes the header's K-points text. RefreshPanel reads the wallet and passes the balance to
 * OnKPointsChanged, which the wallet's event also calls, so both paths share one formatting.
 */
#include "ui/menu/MainMenuTechnologyTreeTopPanel.h"

#include "content/LanguageManager.h"
#include "engine/widgets/Text.h"
#include "progression/PlayerManager.h"
#include "ui/menu/MainMenuTechnologyTreeModel.h"

void MainMenuTechnologyTreeTopPanel::RefreshPanel() {
    const PlayerManager* player = PlayerManager::Instance();
    OnKPointsChanged(player != nullptr ? player->Wallet().KPointsAmmount() : 0);
}

void MainMenuTechnologyTreeTopPanel::AttachEvents() {
    // Clearing first keeps a repeated attach from subscribing twice.
    DetachEvents();
    if (LanguageManager* language = LanguageManager::Instance()) {
        subscriptions.Add<&MainMenuTechnologyTreeTopPanel::RefreshPanel>(language->OnLanguageChange, this);
    }
    PlayerManager* player = PlayerManager::Instance();
    // The language subscription above stands even without a player, so the text showing 0 still
    // follows the language.
    if (player == nullptr) return;
    subscriptions.Add<&MainMenuTechnologyTreeTopPanel::OnKPointsChanged>(player->WalletPtr()->OnKPointsChanged, this);
}

void MainMenuTechnologyTreeTopPanel::DetachEvents() { subscriptions.Clear(); }

void MainMenuTechnologyTreeTopPanel::OnKPointsChanged(int points) {
    if (currentKPointsText != nullptr) {
        currentKPointsText->SetText(MainMenuTechnologyTreeModel::FormatLocalized("GUI_TREE_K_POINTS", points));
    }
}
