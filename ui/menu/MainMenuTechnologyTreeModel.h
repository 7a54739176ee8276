#pragma once

#include <string>
#include <string_view>

#include "ui/framework/UIModel.h"

namespace PlayerData {
class PlayerWallet;
}

// The technology-tree screen's side of the wallet: the price of the next upgrade point,
// buying one, and the advert's reward.
class MainMenuTechnologyTreeModel : public UIModel {
public:
    int pointsToAddAfterWathAd = 500;

    // The live player's wallet, or none.
    PlayerData::PlayerWallet* Wallet() const;
    int UpgradePoints() const;
    int KPoints() const;
    // K-points the next upgrade point costs; 0 without a player.
    int NextUpgradePointPrice() const;
    // Pays the price in K-points and, only when that succeeds, adds one upgrade point.
    bool BuyUpgradePoint();
    void AddAdvertReward();

    // The key's text in the current language with "{0}" filled by value.
    static std::string FormatLocalized(std::string_view key, int value);
};
