/*
 * Chooses the node profiles on offer by passing candidates from the wallet or the content through
 * one filter, and returns pointers that the caller does not own.
 */
#include "progression/AvailableModes.h"

#include <algorithm>

#include "progression/PlayerManager.h"
#include "simulation/MapManager.h"
#include "simulation/NodeContentSettings.h"

std::vector<const NodeProfileBase*> AvailableModes::GetAvailableUpgradesProfile() {
    const PlayerManager* player = PlayerManager::Instance();
    return GetAvailableUpgradesProfile(player != nullptr ? &player->Wallet() : nullptr,
                                       MapManager::GetNodeContentSettings());
}

std::vector<const NodeProfileBase*> AvailableModes::GetAvailableUpgradesProfile(
    const PlayerData::PlayerWallet* wallet, const NodeContentSettings& content) {
    std::vector<const NodeProfileBase*> offered;
    auto offer = [&offered](const NodeProfileBase* profile) {
        if (profile == nullptr || profile->Icon().empty()) return;
        // The linear search keeps the order of first appearance: unlocks A, B, A give A, B.
        if (std::find(offered.begin(), offered.end(), profile) == offered.end()) offered.push_back(profile);
    };
    // A single unlocked mode is enough to switch off the fallback below. If none of the unlocked
    // modes has a profile with an icon, the result is empty.
    if (wallet != nullptr && wallet->UnlockedModes() && !wallet->UnlockedModes()->empty()) {
        for (NodeModeType mode : *wallet->UnlockedModes()) offer(content.GetNodeProfileByModeType(mode));
        return offered;
    }
    for (const auto& profile : content.NodeModeProfiles()) {
        if (profile->ProfileCost().ChargeCost() > 0) offer(profile.get());
    }
    return offered;
}
