/*
 * Keeps the K-points text in the header in step with the wallet and the language. Both a refresh
 * and a wallet event end in OnKPointsChanged, the one place that writes the text. Attaching stores
 * what it subscribed to, and detaching works from those stored references.
 */
#include "ui/MainMenuTechnologyTreeTopPanel.h"

#include "content/LanguageManager.h"
#include "engine/widgets/Text.h"
#include "progression/PlayerManager.h"
#include "ui/MainMenuTechnologyTreeModel.h"

void MainMenuTechnologyTreeTopPanel::RefreshPanel() {
    const PlayerManager* player = PlayerManager::Instance();
    OnKPointsChanged(player != nullptr ? player->Wallet().KPointsAmmount() : 0);
}

void MainMenuTechnologyTreeTopPanel::AttachEvents() {
    // Dropping earlier subscriptions first keeps a repeated call from subscribing twice.
    DetachEvents();
    if (LanguageManager* language = LanguageManager::Instance()) {
        language->OnLanguageChange.Subscribe<&MainMenuTechnologyTreeTopPanel::RefreshPanel>(this);
        languageManager_ = language;
    }
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) return;
    // Shared ownership keeps this wallet alive until DetachEvents, which must unsubscribe from the
    // same wallet.
    wallet_ = player->WalletPtr();
    wallet_->OnKPointsChanged.Subscribe<&MainMenuTechnologyTreeTopPanel::OnKPointsChanged>(this);
}

void MainMenuTechnologyTreeTopPanel::DetachEvents() {
    if (LanguageManager* language = languageManager_.Get()) {
        language->OnLanguageChange.Unsubscribe<&MainMenuTechnologyTreeTopPanel::RefreshPanel>(this);
    }
    languageManager_.Reset();
    if (wallet_ == nullptr) return;
    wallet_->OnKPointsChanged.Unsubscribe<&MainMenuTechnologyTreeTopPanel::OnKPointsChanged>(this);
    wallet_.reset();
}

void MainMenuTechnologyTreeTopPanel::OnKPointsChanged(int points) {
    if (currentKPointsText != nullptr) {
        currentKPointsText->SetText(MainMenuTechnologyTreeModel::FormatLocalized("GUI_TREE_K_POINTS", points));
    }
}
