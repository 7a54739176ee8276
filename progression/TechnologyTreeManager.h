#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/ManagerSingletonBase.h"
#include "common/NodeModeType.h"
#include "engine/core/Event.h"
#include "progression/TechnologyTreeSettings.h"
#include "progression/UpgradePointsController.h"

class NodeContentSettings;
class NodeProfileBase;
class ParentValues;
namespace PlayerData {
class PlayerWallet;
}

// The rules of the technology tree: which upgrades the player may buy, buying them for one
// upgrade point each (their effects land on the player's perk values and wallet for good),
// the price of the next upgrade point, and which node modes the battle's mode panel offers.
// Holds no state of its own: everything a purchase changes lives in the player manager.
class TechnologyTreeManager : public ManagerSingletonBase<TechnologyTreeManager> {
public:
    static constexpr std::string_view kTypeName = "TechnologyTreeManager";
    // The price of an upgrade that names none.
    static constexpr int ONE_UPGRADE_UP_COST = 1;

    // Where an upgrade stands for the player; derived from the wallet each time it is asked.
    enum class UpgradeState : std::int32_t {
        OWNED = 0,
        // Not owned, it has parents and the player owns none of them.
        LOCKED = 1,
        // Open (a root, or a parent is owned), but the player has no upgrade point.
        UNLOCKED = 2,
        // Open, and the player has the points to pay with.
        AVAILABLE = 3,
    };

    TechnologyTreeManager();

    // Raised once after each purchase with the bought upgrade.
    engine::Event<const TechnologyTree::UpgradeNode&> OnBuyUpgrade;

    TechnologyTree::UpgradePointsController& PointsController() { return pointsController; }
    // The map's mode profiles (the live map manager's, else the shipped ones) unless set.
    const NodeContentSettings& NodeSettings() const;
    const TechnologyTree::TechnologyTreeSettings& TechnologySettings() const { return *technologySettings; }
    // For tests and tools: another tree or other mode profiles; none keeps the current ones.
    void SetTechnologySettings(const TechnologyTree::TechnologyTreeSettings* settings);
    void SetNodeSettings(const NodeContentSettings* settings) { nodeSettings = settings; }

    const std::vector<TechnologyTree::UpgradeNode>& GetAllUpgrades() const;
    const TechnologyTree::UpgradeNode* GetUpgradeById(int id) const;
    std::vector<const NodeProfileBase*> GetAllUpgradesProfile() const;
    // The modes offered in battle, from the live player's wallet.
    std::vector<const NodeProfileBase*> GetAvailableUpgradesProfile() const;
    // The tree's starting modes, then the wallet's unlocked modes in unlock order; a mode is
    // offered once, and only when it has a profile with an icon. Without a wallet, the starting
    // modes alone.
    static std::vector<const NodeProfileBase*> GetAvailableUpgradesProfile(
        const PlayerData::PlayerWallet* wallet, const NodeContentSettings& content,
        const std::vector<NodeModeType>& startingModes);

    static UpgradeState GetUpgradeState(const TechnologyTree::UpgradeNode& upgrade,
                                        const PlayerData::PlayerWallet& wallet);
    UpgradeState GetUpgradeState(const TechnologyTree::UpgradeNode& upgrade) const;

    // Buys an available upgrade of the live player for its price in upgrade points: the id goes
    // to the wallet, the effects are applied in order, the points are taken and OnBuyUpgrade
    // raised. An owned or locked upgrade, or too few points, buys nothing and raises nothing.
    bool TryBuyUpgrade(const TechnologyTree::UpgradeNode& upgradeDefiniton);
    bool TryBuyUpgrade(const TechnologyTree::UpgradeNode& upgradeDefiniton, PlayerData::PlayerWallet& wallet,
                       ParentValues& perks);

    // K-points for the live player's next upgrade point; 0 without a player.
    int GetNextUPCost() const;

private:
    TechnologyTree::UpgradePointsController pointsController;
    const NodeContentSettings* nodeSettings = nullptr;
    const TechnologyTree::TechnologyTreeSettings* technologySettings;
};
