/*
 * Decides what the player may buy in the technology tree, carries out purchases and lists the node
 * modes offered in battle. The overloads without a wallet look up the live PlayerManager and pass
 * its objects to those that hold the rules, which therefore also work on a wallet given directly.
 * An upgrade's state is worked out from the wallet on each call, so a purchase shows in the next
 * query with nothing to refresh. The settings are borrowed pointers and must outlive their use
 * here.
 */
#include "progression/TechnologyTreeManager.h"

#include <algorithm>

#include "progression/PlayerManager.h"
#include "simulation/MapManager.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/modes/NodeProfileBase.h"

using TechnologyTree::UpgradeNode;

TechnologyTreeManager::TechnologyTreeManager()
    : technologySettings(&TechnologyTree::TechnologyTreeSettings::Instance()) {}

// Null is ignored because the other methods use this pointer unchecked. SetNodeSettings does
// accept null, which returns NodeSettings to the map's profiles.
void TechnologyTreeManager::SetTechnologySettings(const TechnologyTree::TechnologyTreeSettings* settings) {
    if (settings != nullptr) technologySettings = settings;
}

const NodeContentSettings& TechnologyTreeManager::NodeSettings() const {
    return nodeSettings != nullptr ? *nodeSettings : MapManager::GetNodeContentSettings();
}

const std::vector<UpgradeNode>& TechnologyTreeManager::GetAllUpgrades() const {
    return technologySettings->TechnlogyUpgradesDefinitions();
}

const UpgradeNode* TechnologyTreeManager::GetUpgradeById(int id) const {
    return technologySettings->GetUpgradeNodeById(id);
}

std::vector<const NodeProfileBase*> TechnologyTreeManager::GetAllUpgradesProfile() const {
    std::vector<const NodeProfileBase*> profiles;
    for (const auto& profile : NodeSettings().NodeModeProfiles()) profiles.push_back(profile.get());
    return profiles;
}

std::vector<const NodeProfileBase*> TechnologyTreeManager::GetAvailableUpgradesProfile() const {
    const PlayerManager* player = PlayerManager::Instance();
    return GetAvailableUpgradesProfile(player != nullptr ? &player->Wallet() : nullptr, NodeSettings(),
                                       technologySettings->StartingModes());
}

std::vector<const NodeProfileBase*> TechnologyTreeManager::GetAvailableUpgradesProfile(
    const PlayerData::PlayerWallet* wallet, const NodeContentSettings& content,
    const std::vector<NodeModeType>& startingModes) {
    std::vector<const NodeProfileBase*> offered;
    auto offer = [&offered, &content](NodeModeType mode) {
        const NodeProfileBase* profile = content.GetNodeProfileByModeType(mode);
        if (profile == nullptr || profile->Icon().empty()) return;
        // Compares profiles, not modes, so two modes that share one profile give a single entry.
        // Starting modes are offered first and keep their place when the wallet lists them again.
        if (std::find(offered.begin(), offered.end(), profile) == offered.end()) offered.push_back(profile);
    };
    for (NodeModeType mode : startingModes) offer(mode);
    if (wallet != nullptr && wallet->UnlockedModes()) {
        for (NodeModeType mode : *wallet->UnlockedModes()) offer(mode);
    }
    return offered;
}

// The order of the tests matters: ownership comes first, so an owned upgrade stays OWNED whatever
// its parents or the points left. One owned parent is enough to open an upgrade, and one without
// parents is open from the start. At a cost of 1, an open upgrade is UNLOCKED with 0 points and
// AVAILABLE with 1.
TechnologyTreeManager::UpgradeState TechnologyTreeManager::GetUpgradeState(const UpgradeNode& upgrade,
                                                                           const PlayerData::PlayerWallet& wallet) {
    if (wallet.HasPlayerUpgrade(upgrade.UpgradeId())) return UpgradeState::OWNED;
    if (!upgrade.RequiredUpgradesIds().empty() && !wallet.HasPlayerAnyUpgrade(upgrade.RequiredUpgradesIds())) {
        return UpgradeState::LOCKED;
    }
    return wallet.UpgradePointsAmmount() >= upgrade.UpgradePointsCost() ? UpgradeState::AVAILABLE
                                                                        : UpgradeState::UNLOCKED;
}

TechnologyTreeManager::UpgradeState TechnologyTreeManager::GetUpgradeState(const UpgradeNode& upgrade) const {
    const PlayerManager* player = PlayerManager::Instance();
    // Without a player the answer is LOCKED, a state in which nothing can be bought.
    if (player == nullptr) return UpgradeState::LOCKED;
    return GetUpgradeState(upgrade, player->Wallet());
}

bool TechnologyTreeManager::TryBuyUpgrade(const UpgradeNode& upgradeDefiniton) {
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) return false;
    return TryBuyUpgrade(upgradeDefiniton, player->Wallet(), player->PlayerParentValues());
}

bool TechnologyTreeManager::TryBuyUpgrade(const UpgradeNode& upgradeDefiniton, PlayerData::PlayerWallet& wallet,
                                          ParentValues& perks) {
    // Also stops a second purchase of the same upgrade, which is OWNED once its id is in the
    // wallet.
    if (GetUpgradeState(upgradeDefiniton, wallet) != UpgradeState::AVAILABLE) return false;
    // Raises OnUnlockedUpgrade at once, so its listeners run before the effects are applied and
    // still see the unspent points.
    wallet.AddUnlockedUpgrade(upgradeDefiniton.UpgradeId());
    // Effects get both the perk values and the wallet, so they can change either one.
    TechnologyTree::UpgradeTarget target{perks, wallet};
    upgradeDefiniton.ApplyEffects(target);
    wallet.SubstractUpgradePoints(upgradeDefiniton.UpgradePointsCost());
    // Comes last so that listeners find the id, the effects and the reduced points all in place.
    OnBuyUpgrade.Raise(upgradeDefiniton);
    return true;
}

// The price is worked out from the live wallet and the current tree settings, so it may differ
// after either changes.
int TechnologyTreeManager::GetNextUPCost() const {
    const PlayerManager* player = PlayerManager::Instance();
    return player != nullptr ? pointsController.GetNextUpCost(player->Wallet(), technologySettings) : 0;
}
