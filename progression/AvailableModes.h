#pragma once

#include <vector>

class NodeContentSettings;
class NodeProfileBase;
namespace PlayerData {
class PlayerWallet;
}

// Which node modes the player may buy in a battle: the mode profiles of the modes unlocked in
// the wallet, in unlock order. While the wallet has unlocked none (or there is no wallet) every
// buyable mode is offered: each profile with an icon and a price above zero, in content order.
// Only profiles with an icon are ever offered; a mode unlocked twice is offered once.
class AvailableModes {
public:
    AvailableModes() = delete;

    // From the live player manager's wallet and the map's mode profiles.
    static std::vector<const NodeProfileBase*> GetAvailableUpgradesProfile();
    static std::vector<const NodeProfileBase*> GetAvailableUpgradesProfile(const PlayerData::PlayerWallet* wallet,
                                                                          const NodeContentSettings& content);
};
