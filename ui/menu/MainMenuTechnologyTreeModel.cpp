/*
 * Reads and changes the live player's wallet for the technology-tree screen, keeping no copy of
 * the balances, and fills numbers into localised texts. The wallet is looked up on each call, so a
 * missing player gives zero balances and a refused purchase.
 */
#include "ui/menu/MainMenuTechnologyTreeModel.h"

#include "common/CommonExtensions.h"
#include "progression/PlayerManager.h"
#include "progression/TechnologyTreeManager.h"

PlayerData::PlayerWallet* MainMenuTechnologyTreeModel::Wallet() const {
    PlayerManager* player = PlayerManager::Instance();
    return player != nullptr ? &player->Wallet() : nullptr;
}

int MainMenuTechnologyTreeModel::UpgradePoints() const {
    const PlayerData::PlayerWallet* wallet = Wallet();
    return wallet != nullptr ? wallet->UpgradePointsAmmount() : 0;
}

int MainMenuTechnologyTreeModel::KPoints() const {
    const PlayerData::PlayerWallet* wallet = Wallet();
    return wallet != nullptr ? wallet->KPointsAmmount() : 0;
}

int MainMenuTechnologyTreeModel::NextUpgradePointPrice() const {
    const TechnologyTreeManager* manager = TechnologyTreeManager::Instance();
    return manager != nullptr ? manager->GetNextUPCost() : 0;
}

bool MainMenuTechnologyTreeModel::BuyUpgradePoint() {
    PlayerData::PlayerWallet* wallet = Wallet();
    // Without a TechnologyTreeManager the price reads as 0, so this check keeps a point from being
    // bought for nothing.
    if (wallet == nullptr || TechnologyTreeManager::Instance() == nullptr) return false;
    if (!wallet->TrySubstractKPoints(NextUpgradePointPrice())) return false;
    wallet->AddUpgradePoints(1);
    return true;
}

void MainMenuTechnologyTreeModel::AddAdvertReward() {
    if (PlayerData::PlayerWallet* wallet = Wallet()) wallet->AddKPoints(pointsToAddAfterWathAd);
}

std::string MainMenuTechnologyTreeModel::FormatLocalized(std::string_view key, int value) {
    std::string text = CommonExtensions::Localize(std::string(key));
    const std::string number = std::to_string(value);
    // The search resumes behind the inserted number. With value 25, "{0}/{0}" becomes "25/{0}";
    // the next search starts at 2, finds the mark at 3 and gives "25/25".
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size())) {
        text.replace(at, 3, number);
    }
    return text;
}
