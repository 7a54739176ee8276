/*
 * Turns game events into unlock requests to the game services. Each achievement tests its own
 * condition and calls Unlock, which leads to UnlockAchivement, the one place here that talks to
 * MobileServicesManager. Achievements about long-term progress subscribe in AttachEvents and
 * listen across scenarios, while battle achievements subscribe in AttachGameplayEvents, run by
 * ScenarioLoaded for each scenario, and let go in DetachGameplayEvents. The wallet achievements
 * hold a raw wallet pointer, which PlayerDataReplaced must renew whenever the wallet object
 * changes. Totals that could not be read at Init stay zero, and several checks read them again
 * later.
 */
#include "progression/Achievements.h"

#include <algorithm>

#include <fmt/format.h>

#include "common/Constants.h"
#include "common/NodeModeType.h"
#include "engine/core/Debug.h"
#include "flow/GameEventsManager.h"
#include "flow/InGameEvents.h"
#include "flow/TimeManager.h"
#include "progression/PlayerManager.h"
#include "progression/PlayerWallet.h"
#include "progression/TechnologyTreeManager.h"
#include "progression/UpgradeEffects.h"
#include "progression/UpgradeNode.h"
#include "scenarios/ScenariosManager.h"
#include "services/MobileServicesManager.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsManager.h"

namespace Achievements {

namespace {

// A missing set counts as no finished scenario. PlayerManager announces a loaded wallet before it
// fills in a set the save lacked, so listeners can meet one without it.
int AchievementsFinishedCount(const PlayerData::PlayerWallet& wallet) {
    return wallet.FinishedLvls() ? static_cast<int>(wallet.FinishedLvls()->size()) : 0;
}

// Counts effects, not upgrades: an upgrade with three effects of which two change speed adds 2,
// and one without any adds 0.
int AchievementsSpeedEffects(const TechnologyTree::UpgradeNode& upgrade) {
    return static_cast<int>(std::count_if(upgrade.Effects().begin(), upgrade.Effects().end(), [](const auto& effect) {
        return dynamic_cast<const TechnologyTree::ChangeSpeedPercentUpgradeEffect*>(effect.get()) != nullptr;
    }));
}

// The catalogue's size; 0 while there is no scenario manager.
int AchievementsCatalogueCount() {
    const ScenariosManager* scenarios = ScenariosManager::Instance();
    return scenarios != nullptr ? scenarios->GetTotalScenariosCount() : 0;
}

// May return null, so callers check the result before they subscribe to it.
NodeParent* AchievementsPlayerParent() {
    const ParentsManager* parents = ParentsManager::Instance();
    return parents != nullptr ? parents->GetParentByID(Constants::NODE_PLAYER_PARENT_ID) : nullptr;
}

}  // namespace

void AchievementBase::AttachEvents() {
    // Clearing first keeps a second attach from running ScenarioLoaded twice for one scenario.
    baseSubscriptions_.Clear();
    if (ScenariosManager* scenarios = ScenariosManager::Instance()) {
        baseSubscriptions_.Add<&AchievementBase::ScenarioLoaded>(scenarios->OnGameScenarioLoaded, this);
    }
}

void AchievementBase::DetachEvents() { baseSubscriptions_.Clear(); }

void AchievementBase::ScenarioLoaded() {
    // A battle that was never unloaded (a load interrupted) leaves nothing behind.
    DetachGameplayEvents();
    // The attach hooks add to their lists without clearing them, so the detach above has to run
    // first or each battle event would be handled twice.
    AttachGameplayEvents();
}

// Conditions may hold again and again, for example on every clock tick past a time target, so a
// recorded unlock returns here before any service is asked.
void AchievementBase::UnlockAchivement(const std::string& name) {
    if (IsUnlocked) return;
    MobileServicesManager* services = MobileServicesManager::Instance();
    // IsUnlocked stays false here, so the next event that meets the condition tries again.
    if (services == nullptr) {
        engine::Debug::LogWarning(fmt::format("Achievements: no game services to unlock \"{0}\"", name));
        return;
    }
    services->UnlockAchievementByName(name);
    // The flag is read back from the services instead of being set to true. If they have not
    // recorded the unlock yet, a later check repeats the request.
    IsUnlocked = services->IsAchievementUnlocked(name);
}

// Progress achievements.

void WalletAchievementBase::Init() { TakeWallet(); }

// The pointer does not own the wallet. It holds only until PlayerManager swaps the wallet, after
// which PlayerDataReplaced must take the new one.
void WalletAchievementBase::TakeWallet() {
    PlayerManager* player = PlayerManager::Instance();
    Wallet = player != nullptr ? &player->Wallet() : nullptr;
}

void WalletAchievementBase::AttachEvents() {
    AchievementBase::AttachEvents();
    attached_ = true;
    // Init may have run before there was a player manager, or with a wallet replaced since, so the
    // wallet is taken again before anything subscribes to it.
    TakeWallet();
    walletSubscriptions_.Clear();
    if (Wallet != nullptr) WatchWallet(*Wallet);
}

void WalletAchievementBase::DetachEvents() {
    AchievementBase::DetachEvents();
    // With the flag down, a wallet replaced while detached is still taken but not subscribed to.
    attached_ = false;
    walletSubscriptions_.Clear();
}

// Drops the old wallet's subscriptions, moves the pointer, then subscribes to the new wallet if
// attached. Without this the achievement would go on reading a wallet that PlayerManager no longer
// uses.
void WalletAchievementBase::PlayerDataReplaced() {
    walletSubscriptions_.Clear();
    TakeWallet();
    if (attached_ && Wallet != nullptr) WatchWallet(*Wallet);
}

void StarsAchievement::WatchWallet(PlayerData::PlayerWallet& wallet) {
    // Star totals are tested only when the finished scenarios change, which is the one event this
    // achievement listens to.
    walletSubscriptions_.Add<&StarsAchievement::Check>(wallet.OnFinishedLvlsUpdate, this);
}

void StarsAchievement::Check() {
    // The target itself is enough: with a target of 20, a total of 19 does nothing and 20 unlocks.
    if (Wallet != nullptr && Wallet->GetPlayerTotalStars() >= TargetValue) Unlock();
}

void BeginningMilkyWayAchievement::WatchWallet(PlayerData::PlayerWallet& wallet) {
    walletSubscriptions_.Add<&BeginningMilkyWayAchievement::Check>(wallet.OnFinishedLvlsUpdate, this);
}

void BeginningMilkyWayAchievement::Check() {
    // Compares the number of finished scenario records, whatever their stars. Records are unique
    // by scenario id, so finishing one scenario five times still counts as 1.
    if (Wallet != nullptr && AchievementsFinishedCount(*Wallet) >= TargetFinishLvlCount) Unlock();
}

void MasterOfUniverseAchievement::Init() {
    WalletAchievementBase::Init();
    TotaleLvlsCount = AchievementsCatalogueCount();
}

void MasterOfUniverseAchievement::PlayerDataReplaced() {
    WalletAchievementBase::PlayerDataReplaced();
    // The new wallet is measured against a freshly read catalogue size, not the one cached for the
    // previous wallet.
    TotaleLvlsCount = AchievementsCatalogueCount();
}

void MasterOfUniverseAchievement::WatchWallet(PlayerData::PlayerWallet& wallet) {
    walletSubscriptions_.Add<&MasterOfUniverseAchievement::Check>(wallet.OnFinishedLvlsUpdate, this);
}

// A positive total is kept between checks; only a total of zero sends the check back to the
// catalogue.
void MasterOfUniverseAchievement::Check() {
    // The catalogue may be read after this achievement was set up.
    if (TotaleLvlsCount <= 0) TotaleLvlsCount = AchievementsCatalogueCount();
    // An empty catalogue is no campaign finished.
    if (Wallet != nullptr && TotaleLvlsCount > 0 && AchievementsFinishedCount(*Wallet) >= TotaleLvlsCount) Unlock();
}

void BlackHoleAchievement::Init() {
    WalletAchievementBase::Init();
    // Three stars are asked of each scenario, so a catalogue of 20 gives a total of 60. Without a
    // catalogue the total is 0, which Check treats as not ready.
    TotalStarsCount = 3 * AchievementsCatalogueCount();
    const TechnologyTreeManager* tree = TechnologyTreeManager::Instance();
    TotalUpgradesCount = tree != nullptr ? static_cast<int>(tree->GetAllUpgrades().size()) : 0;
}

void BlackHoleAchievement::PlayerDataReplaced() {
    WalletAchievementBase::PlayerDataReplaced();
    // Init reads both totals again, so they fit the catalogue and tree in place when the new
    // wallet arrives.
    Init();
}

void BlackHoleAchievement::WatchWallet(PlayerData::PlayerWallet& wallet) {
    walletSubscriptions_.Add<&BlackHoleAchievement::Check>(wallet.OnFinishedLvlsUpdate, this);
    // Either half of the condition can be completed last, so upgrades are watched as well as
    // scenarios. The lambda drops the event's int, as Check counts from the wallet.
    walletSubscriptions_.Add(wallet.OnUnlockedUpgrade, this, [this](int) { Check(); });
}

void BlackHoleAchievement::Check() {
    if (TotalStarsCount <= 0) Init();
    if (Wallet == nullptr || TotalStarsCount <= 0) return;
    // Both totals must be reached: with 60 stars and 30 upgrades asked for, 60 stars and 29
    // upgrades do not unlock.
    if (Wallet->GetPlayerTotalStars() >= TotalStarsCount &&
        static_cast<int>(Wallet->UnlockedUpgradesIds().size()) >= TotalUpgradesCount) {
        Unlock();
    }
}

// Every mode the tree can unlock, not every mode there is: the tree's roots start with some
// modes and never unlock the default one, so a count of all modes could never be reached.
void GiantAchievement::Init() {
    WalletAchievementBase::Init();
    // Check can call Init again, so modes gathered by an earlier run are removed first.
    unlockableModes_.clear();
    if (const TechnologyTreeManager* tree = TechnologyTreeManager::Instance()) {
        for (const ::TechnologyTree::UpgradeNode& upgrade : tree->GetAllUpgrades()) {
            for (const auto& effect : upgrade.Effects()) {
                const auto* unlock = dynamic_cast<const ::TechnologyTree::UnlockNodeModeUpgradeEffect*>(effect.get());
                // A mode is added only once, however many upgrades unlock it: effects for modes A,
                // B and A give a target of 2.
                if (unlock != nullptr && std::find(unlockableModes_.begin(), unlockableModes_.end(),
                                                   unlock->TargetMode()) == unlockableModes_.end()) {
                    unlockableModes_.push_back(unlock->TargetMode());
                }
            }
        }
    }
    TargetUpgradesCount = static_cast<int>(unlockableModes_.size());
}

void GiantAchievement::WatchWallet(PlayerData::PlayerWallet& wallet) {
    walletSubscriptions_.Add<&GiantAchievement::Check>(wallet.OnUnlockMode, this);
}

// Counts over the tree's modes, not over the wallet's list, so held modes the tree cannot unlock
// add nothing. With A and B unlockable and A, A and C held, the count is 1 of 2.
void GiantAchievement::Check() {
    if (TargetUpgradesCount <= 0) Init();
    if (Wallet == nullptr || !Wallet->UnlockedModes() || TargetUpgradesCount <= 0) return;
    // A mode unlocked twice counts once.
    const std::vector<NodeModeType>& unlocked = *Wallet->UnlockedModes();
    const auto held = std::count_if(unlockableModes_.begin(), unlockableModes_.end(), [&unlocked](NodeModeType mode) {
        return std::find(unlocked.begin(), unlocked.end(), mode) != unlocked.end();
    });
    if (static_cast<int>(held) >= TargetUpgradesCount) Unlock();
}

void SuccessAchievement::WatchWallet(PlayerData::PlayerWallet& wallet) {
    // The event's int is ignored; Check reads the wallet's KPointsAmmountAllTheTime instead.
    walletSubscriptions_.Add(wallet.OnKPointsChanged, this, [this](int) { Check(); });
}

void SuccessAchievement::Check() {
    if (Wallet != nullptr && Wallet->KPointsAmmountAllTheTime() >= static_cast<float>(TargetValue)) Unlock();
}

// LightSpeed.

void LightSpeedAchievement::Init() {
    TechnologyTree = TechnologyTreeManager::Instance();
    Count();
    Check();
}

void LightSpeedAchievement::Count() {
    // Both counts start from zero because Count also runs after a wallet is replaced, when the old
    // wallet's upgrades must not remain in the sum.
    SpeedUpgradesCount = 0;
    CurrentPlayerSpeedUpgrades = 0;
    if (TechnologyTree == nullptr) return;
    for (const ::TechnologyTree::UpgradeNode& upgrade : TechnologyTree->GetAllUpgrades()) {
        SpeedUpgradesCount += AchievementsSpeedEffects(upgrade);
    }
    const PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) return;
    for (const int id : player->Wallet().UnlockedUpgradesIds()) {
        // A saved id that the tree does not know is skipped and adds nothing.
        if (const ::TechnologyTree::UpgradeNode* upgrade = TechnologyTree->GetUpgradeById(id)) {
            CurrentPlayerSpeedUpgrades += AchievementsSpeedEffects(*upgrade);
        }
    }
}

void LightSpeedAchievement::AttachEvents() {
    AchievementBase::AttachEvents();
    treeSubscriptions_.Clear();
    if (TechnologyTree == nullptr) TechnologyTree = TechnologyTreeManager::Instance();
    if (TechnologyTree != nullptr) {
        treeSubscriptions_.Add<&LightSpeedAchievement::UpgradeBought>(TechnologyTree->OnBuyUpgrade, this);
    }
}

void LightSpeedAchievement::DetachEvents() {
    AchievementBase::DetachEvents();
    treeSubscriptions_.Clear();
}

void LightSpeedAchievement::PlayerDataReplaced() {
    // Upgrades already in a loaded wallet do not pass through UpgradeBought, so the count is
    // rebuilt from the wallet before it is checked.
    Count();
    Check();
}

void LightSpeedAchievement::UpgradeBought(const ::TechnologyTree::UpgradeNode& upgrade) {
    // The count grows from the bought upgrade itself, so an upgrade with two speed effects moves
    // it from 3 to 5, with a check at 4 and another at 5.
    const int effects = AchievementsSpeedEffects(upgrade);
    for (int i = 0; i < effects; ++i) {
        ++CurrentPlayerSpeedUpgrades;
        Check();
    }
}

// At least, not exactly: a tree changed under a saved wallet may leave the player with more.
void LightSpeedAchievement::Check() {
    if (CurrentPlayerSpeedUpgrades >= SpeedUpgradesCount) Unlock();
}

// FallingStar.

void FallingStarAchievement::Init() {
    GameEventsCache = GameEventsManager::Instance();
    ScenariosManagerCache = ScenariosManager::Instance();
}

void FallingStarAchievement::AttachEvents() {
    AchievementBase::AttachEvents();
    lossSubscriptions_.Clear();
    if (GameEventsCache == nullptr) GameEventsCache = GameEventsManager::Instance();
    if (ScenariosManagerCache == nullptr) ScenariosManagerCache = ScenariosManager::Instance();
    if (GameEventsCache != nullptr) {
        // Subscribed here and not in the battle hooks, so the run of losses is followed from one
        // battle to the next.
        lossSubscriptions_.Add<&FallingStarAchievement::PlayerLost>(GameEventsCache->OnPlayerLooseScenario, this);
    }
}

void FallingStarAchievement::DetachEvents() {
    AchievementBase::DetachEvents();
    lossSubscriptions_.Clear();
}

void FallingStarAchievement::PlayerLost() {
    ScenariosManager* scenarios = ScenariosManager::Instance();
    const ScenarioInfo* info = scenarios != nullptr ? scenarios->CurrentScenarioInfo() : nullptr;
    // Without a current scenario the loss belongs to no id, and the run is left as it was.
    if (info == nullptr) return;
    const int id = info->ScenarioId();
    if (id == LastLvlId) {
        ++LooseStrikeCount;
        if (LooseStrikeCount >= TargetStrike) Unlock();
    } else {
        // A loss in another scenario starts the run over, so losses in scenarios 7, 8 and 7 again
        // never add up.
        LooseStrikeCount = 0;
        LastLvlId = id;
    }
}

// Battle achievements.

void RedSupernovaAchievement::AttachGameplayEvents() {
    PlayerParent = AchievementsPlayerParent();
    if (PlayerParent == nullptr) return;
    battleSubscriptions_.Add<&RedSupernovaAchievement::NodeAdded>(PlayerParent->OnNodeAdded, this);
    battleSubscriptions_.Add<&RedSupernovaAchievement::NodeRemoved>(PlayerParent->OnNodeRemoved, this);
    // Nodes the player already holds will not come through NodeAdded, so they are watched one by
    // one here.
    for (MapNode* node : PlayerParent->GetMapNodesReferences()) {
        if (node != nullptr) WatchNode(*node);
    }
}

void RedSupernovaAchievement::DetachGameplayEvents() {
    battleSubscriptions_.Clear();
    // The value subscriptions are kept apart from battleSubscriptions_ because single nodes leave
    // during a battle; both must be emptied when it ends.
    nodeSubscriptions_.clear();
    PlayerParent = nullptr;
}

void RedSupernovaAchievement::WatchNode(MapNode& node) {
    // The node's id is stored beside its subscription so that NodeRemoved can find the right
    // entry.
    nodeSubscriptions_.emplace_back(node.ID(),
                                    node.Values().OnValueChanged.Track<&RedSupernovaAchievement::ValueChanged>(this));
}

void RedSupernovaAchievement::NodeAdded(MapNode& node) { WatchNode(node); }

void RedSupernovaAchievement::NodeRemoved(MapNode& node) {
    const int id = node.ID();
    const auto found = std::find_if(nodeSubscriptions_.begin(), nodeSubscriptions_.end(),
                                    [id](const auto& entry) { return entry.first == id; });
    // Once the player loses a node, its value must no longer count, so only that node's entry is
    // dropped.
    if (found != nodeSubscriptions_.end()) nodeSubscriptions_.erase(found);
}

void RedSupernovaAchievement::ValueChanged(int value) {
    if (value >= TargetValue) Unlock();
}

void StarrySkyAchievement::AttachGameplayEvents() {
    ScenariosManager* scenarios = ScenariosManager::Instance();
    const ScenarioInfo* info = scenarios != nullptr ? scenarios->CurrentScenarioInfo() : nullptr;
    // In any other scenario nothing is subscribed and PlayerParent stays null.
    if (info == nullptr || info->OrderNo() != TargetlvlIndex) return;
    const MapManager* map = MapManager::Instance();
    // The map's size is taken once, as the scenario loads. A size of 0 keeps NodeAdded from
    // unlocking on an empty map.
    MaxNodesCount = map != nullptr ? static_cast<int>(map->MapNodesCollection().Size()) : 0;
    PlayerParent = AchievementsPlayerParent();
    if (PlayerParent == nullptr) return;
    battleSubscriptions_.Add<&StarrySkyAchievement::NodeAdded>(PlayerParent->OnNodeAdded, this);
}

void StarrySkyAchievement::DetachGameplayEvents() {
    battleSubscriptions_.Clear();
    PlayerParent = nullptr;
}

void StarrySkyAchievement::NodeAdded(MapNode& node) {
    static_cast<void>(node);
    if (PlayerParent == nullptr || MaxNodesCount <= 0) return;
    // Compares the parent's whole collection with the map, so the added node itself is not needed:
    // on a map of 12 nodes, 12 held ids unlock.
    if (static_cast<int>(PlayerParent->NodesIdCollection().size()) >= MaxNodesCount) Unlock();
}

void BigBangAchievement::AttachGameplayEvents() {
    if (InGameEvents* events = InGameEvents::Instance()) {
        battleSubscriptions_.Add<&BigBangAchievement::KamikazeEffectUsed>(events->OnKamikazeEffectUsed, this);
    }
}

void BigBangAchievement::DetachGameplayEvents() { battleSubscriptions_.Clear(); }

void BigBangAchievement::KamikazeEffectUsed(int parentId) {
    // The event carries the id of the parent that used the effect; other parents' uses are
    // ignored.
    if (parentId == Constants::NODE_PLAYER_PARENT_ID) Unlock();
}

void TimeUpAchievement::AttachGameplayEvents() {
    if (TimeManager* clock = TimeManager::Instance()) {
        battleSubscriptions_.Add<&TimeUpAchievement::GameTimeUpdated>(clock->OnGameTimeUpdate, this);
    }
}

void TimeUpAchievement::DetachGameplayEvents() { battleSubscriptions_.Clear(); }

void TimeUpAchievement::GameTimeUpdated(float timeMs) {
    // A clock step may jump over the exact target, so any time at or past it counts.
    if (timeMs >= TargetTimeMS) Unlock();
}

}  // namespace Achievements
