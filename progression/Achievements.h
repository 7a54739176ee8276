#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/NodeModeType.h"
#include "engine/core/SubscriptionList.h"

class GameEventsManager;
class MapNode;
class NodeParent;
class ScenariosManager;
class TechnologyTreeManager;
namespace TechnologyTree {
class UpgradeNode;
}
namespace PlayerData {
class PlayerWallet;
}

namespace Achievements {

// One achievement: it listens to the game's events, checks its condition and asks the game
// services to unlock its name. Progress achievements listen for the whole run; battle
// achievements subscribe anew for each loaded scenario and let go when the battle's content is
// unloaded.
class AchievementBase {
public:
    explicit AchievementBase(std::string name) : name_(std::move(name)) {}
    virtual ~AchievementBase() = default;
    AchievementBase(const AchievementBase&) = delete;
    AchievementBase& operator=(const AchievementBase&) = delete;

    // True once the game services have recorded the unlock: later requests cost nothing.
    bool IsUnlocked = false;

    const std::string& Name() const { return name_; }

    virtual void Init() {}
    // Subscribes AttachGameplayEvents to the scenario manager's scenario-loaded notice.
    virtual void AttachEvents();
    virtual void DetachEvents();
    virtual void AttachGameplayEvents() {}
    virtual void DetachGameplayEvents() {}
    // The player's data were loaded or reset: the wallet is another object now.
    virtual void PlayerDataReplaced() {}

    void UnlockAchivement(const std::string& name);

protected:
    void Unlock() { UnlockAchivement(name_); }
    void ScenarioLoaded();

private:
    std::string name_;
    engine::SubscriptionList baseSubscriptions_;
};

// Base of the achievements that watch the player's wallet; it takes the wallet again after
// every load and reset of the player's data.
class WalletAchievementBase : public AchievementBase {
public:
    using AchievementBase::AchievementBase;

    PlayerData::PlayerWallet* Wallet = nullptr;

    void Init() override;
    void AttachEvents() override;
    void DetachEvents() override;
    void PlayerDataReplaced() override;

    virtual void Check() = 0;

protected:
    // Subscribes to the wallet's events that matter to this achievement.
    virtual void WatchWallet(PlayerData::PlayerWallet& wallet) = 0;
    engine::SubscriptionList walletSubscriptions_;

private:
    void TakeWallet();
    bool attached_ = false;
};

class StarsAchievement : public WalletAchievementBase {
public:
    StarsAchievement(std::string name, int targetValue)
        : WalletAchievementBase(std::move(name)), TargetValue(targetValue) {}
    int TargetValue;
    void Check() override;

protected:
    void WatchWallet(PlayerData::PlayerWallet& wallet) override;
};

class AstronomerAchievement : public StarsAchievement {
public:
    explicit AstronomerAchievement(int targetValue) : StarsAchievement("ACHIV_ASTRONOMER", targetValue) {}
};

class SuperStarAchievement : public StarsAchievement {
public:
    explicit SuperStarAchievement(int targetValue) : StarsAchievement("ACHIV_SUPER_STAR", targetValue) {}
};

class BeginningMilkyWayAchievement : public WalletAchievementBase {
public:
    explicit BeginningMilkyWayAchievement(int targetFinishLvlCount)
        : WalletAchievementBase("ACHIV_BEGINNING"), TargetFinishLvlCount(targetFinishLvlCount) {}
    int TargetFinishLvlCount;
    void Check() override;

protected:
    void WatchWallet(PlayerData::PlayerWallet& wallet) override;
};

class MasterOfUniverseAchievement : public WalletAchievementBase {
public:
    MasterOfUniverseAchievement() : WalletAchievementBase("ACHIV_MASTER") {}
    int TotaleLvlsCount = 0;
    void Init() override;
    void PlayerDataReplaced() override;
    void Check() override;

protected:
    void WatchWallet(PlayerData::PlayerWallet& wallet) override;
};

class BlackHoleAchievement : public WalletAchievementBase {
public:
    BlackHoleAchievement() : WalletAchievementBase("ACHIV_BLACK_HOLE") {}
    int TotalStarsCount = 0;
    int TotalUpgradesCount = 0;
    void Init() override;
    void PlayerDataReplaced() override;
    void Check() override;

protected:
    void WatchWallet(PlayerData::PlayerWallet& wallet) override;
};

class GiantAchievement : public WalletAchievementBase {
public:
    GiantAchievement() : WalletAchievementBase("ACHIV_TO_GIANT") {}
    // The number of modes the tree can unlock.
    int TargetUpgradesCount = 0;
    void Init() override;
    void Check() override;

protected:
    void WatchWallet(PlayerData::PlayerWallet& wallet) override;

private:
    std::vector<NodeModeType> unlockableModes_;
};

class SuccessAchievement : public WalletAchievementBase {
public:
    explicit SuccessAchievement(int targetValue) : WalletAchievementBase("ACHIV_SUCCES"), TargetValue(targetValue) {}
    int TargetValue;
    void Check() override;

protected:
    void WatchWallet(PlayerData::PlayerWallet& wallet) override;
};

// Counts the speed effects of the tree and of the upgrades the player holds; counted again
// from the wallet after every load and reset of the player's data.
class LightSpeedAchievement : public AchievementBase {
public:
    LightSpeedAchievement() : AchievementBase("ACHIV_LIGHT_SPEED") {}
    TechnologyTreeManager* TechnologyTree = nullptr;
    int SpeedUpgradesCount = 0;
    int CurrentPlayerSpeedUpgrades = 0;

    void Init() override;
    void AttachEvents() override;
    void DetachEvents() override;
    void PlayerDataReplaced() override;
    void Check();

private:
    void Count();
    void UpgradeBought(const ::TechnologyTree::UpgradeNode& upgrade);
    engine::SubscriptionList treeSubscriptions_;
};

class FallingStarAchievement : public AchievementBase {
public:
    explicit FallingStarAchievement(int targetStrike)
        : AchievementBase("ACHIV_FALLING_STAR"), TargetStrike(targetStrike) {}
    int TargetStrike;
    int LastLvlId = -1;
    int LooseStrikeCount = 0;
    GameEventsManager* GameEventsCache = nullptr;
    ScenariosManager* ScenariosManagerCache = nullptr;

    void Init() override;
    void AttachEvents() override;
    void DetachEvents() override;

private:
    void PlayerLost();
    engine::SubscriptionList lossSubscriptions_;
};

class RedSupernovaAchievement : public AchievementBase {
public:
    explicit RedSupernovaAchievement(int targetValue)
        : AchievementBase("ACHIV_RED_SUPERNOVA"), TargetValue(targetValue) {}
    NodeParent* PlayerParent = nullptr;
    int TargetValue;

    void AttachGameplayEvents() override;
    void DetachGameplayEvents() override;

private:
    void NodeAdded(MapNode& node);
    void NodeRemoved(MapNode& node);
    void WatchNode(MapNode& node);
    void ValueChanged(int value);
    engine::SubscriptionList battleSubscriptions_;
    // The charge subscription of each node the player holds, by node id.
    std::vector<std::pair<int, engine::Subscription>> nodeSubscriptions_;
};

class StarrySkyAchievement : public AchievementBase {
public:
    explicit StarrySkyAchievement(int targetlvlIndex)
        : AchievementBase("ACHIV_STARRY_SKY"), TargetlvlIndex(targetlvlIndex) {}
    int TargetlvlIndex;
    int MaxNodesCount = 0;
    NodeParent* PlayerParent = nullptr;

    void AttachGameplayEvents() override;
    void DetachGameplayEvents() override;

private:
    void NodeAdded(MapNode& node);
    engine::SubscriptionList battleSubscriptions_;
};

class BigBangAchievement : public AchievementBase {
public:
    BigBangAchievement() : AchievementBase("ACHIV_BIG_BANG") {}
    void AttachGameplayEvents() override;
    void DetachGameplayEvents() override;

private:
    void KamikazeEffectUsed(int parentId);
    engine::SubscriptionList battleSubscriptions_;
};

class TimeUpAchievement : public AchievementBase {
public:
    explicit TimeUpAchievement(float targetTimeMs) : AchievementBase("ACHIV_TIMES_UP"), TargetTimeMS(targetTimeMs) {}
    float TargetTimeMS;
    void AttachGameplayEvents() override;
    void DetachGameplayEvents() override;

private:
    void GameTimeUpdated(float timeMs);
    engine::SubscriptionList battleSubscriptions_;
};

}  // namespace Achievements
