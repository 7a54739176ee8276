/*
 * Turns the player manager's wallet and perk values into saved fields and back, with the same
 * field functions serving both directions. Writing goes through the live objects that
 * CreateMemento shares, so the saved values are those held when Fields runs, not when the memento
 * was taken. Reading fills objects newly made for it. The wallet's fields pass through local
 * variables first, and its setters run only after the last of their checks has passed.
 */
#include "progression/PlayerManagerMemento.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "progression/PlayerManager.h"

namespace {

using PlayerData::PlayerLvlInfo;
using PlayerData::PlayerWallet;

// A finished scenario as saved.
struct SavedLvlRecord {
    int scenarioId = 0;
    float scenarioTimeMs = 0.0f;
    // A plain int, so the range can be checked before the number is cast to a RewardType.
    int rewardStars = 0;
    float bestTimeMs = 0.0f;

    template <class Archive>
    bool Fields(Archive& a) {
        // Any finite time from 0: a skipped level records one far past any battle.
        constexpr float kLongest = std::numeric_limits<float>::max();
        if (!a.Field("scenarioId", scenarioId) || !a.Field("scenarioTimeMs", scenarioTimeMs, 0.0f, kLongest) ||
            !a.Field("rewardStars", rewardStars) ||
            !a.Check(rewardStars >= 0 && rewardStars <= 3, "rewardStars", "should be 0 to 3 stars")) {
            return false;
        }
        // Older saves kept only the first finish's time, the best one known then.
        if constexpr (Archive::kReading) bestTimeMs = scenarioTimeMs;
        // A record with a scenarioTimeMs of 90000 and no bestTimeMs ends up with 90000 in both.
        return a.FieldIfPresent("bestTimeMs", bestTimeMs, 0.0f, kLongest);
    }
};

// The wallet's saved fields. The modes are saved by name; the finished scenarios in id order,
// which is the set's order.
template <class Archive>
bool SavedWalletFields(Archive& a, PlayerWallet& wallet) {
    // The locals start from the wallet's present values: a writer puts these out, while a reader
    // replaces them and hands them to the wallet at the end.
    std::vector<int> upgrades = wallet.UnlockedUpgradesIds();
    int upgradePoints = wallet.UpgradePointsAmmount();
    int kPoints = wallet.KPointsAmmount();
    float kPointsAllTheTime = wallet.KPointsAmmountAllTheTime();
    int savedLvlId = wallet.CurrentSavedLvlId();
    std::optional<std::vector<std::string>> modeNames;
    std::optional<std::vector<SavedLvlRecord>> finished;
    if constexpr (!Archive::kReading) {
        if (wallet.UnlockedModes()) {
            modeNames.emplace();
            for (NodeModeType mode : *wallet.UnlockedModes()) modeNames->push_back(std::string(ToString(mode)));
        }
        if (wallet.FinishedLvls()) {
            finished.emplace();
            for (const PlayerLvlInfo& info : *wallet.FinishedLvls()) {
                finished->push_back({info.ScenarioId(), info.ScenarioTimeMs(), static_cast<int>(info.RewardStars()),
                                     info.BestTimeMs()});
            }
        }
    }
    if (!a.IsObject() || !a.Field("unlockedUpgradesIds", upgrades) || !a.Field("upgradePointsAmmount", upgradePoints) ||
        !a.Check(upgradePoints >= 0, "upgradePointsAmmount", "should not be below 0") ||
        !a.Field("kPointsAmmount", kPoints) || !a.Check(kPoints >= 0, "kPointsAmmount", "should not be below 0") ||
        !a.Field("kPointsAmmountAllTheTime", kPointsAllTheTime, 0.0f, std::numeric_limits<float>::max()) ||
        !a.Field("currentSavedLvlId", savedLvlId) || !a.Optional("unlockedModes", modeNames)) {
        return false;
    }
    std::optional<std::vector<NodeModeType>> modes;
    if constexpr (Archive::kReading) {
        if (modeNames) {
            modes.emplace();
            modes->reserve(modeNames->size());
            for (const std::string& name : *modeNames) {
                // One unknown name fails the whole wallet instead of dropping that mode, so a load
                // can't quietly lose an unlock.
                const std::optional<NodeModeType> mode = NodeModeTypeFromString(name);
                if (!mode)
                    return a.Check(false, "unlockedModes", "names a node mode that does not exist: \"" + name + "\"");
                modes->push_back(*mode);
            }
        }
    }
    if (!a.Optional("finishedLvls", finished)) return false;
    if constexpr (Archive::kReading) {
        // Lookups search the bought upgrades by halves; a hand-edited file may have lost the order.
        std::sort(upgrades.begin(), upgrades.end());
        std::optional<PlayerWallet::FinishedLvlsSet> set;
        if (finished) {
            set.emplace();
            for (const SavedLvlRecord& record : *finished) {
                // Insert doesn't replace: of two records with the same scenario id, the one listed
                // first in the save stays.
                set->insert(PlayerLvlInfo(record.scenarioId, record.scenarioTimeMs,
                                          static_cast<RewardType>(record.rewardStars), record.bestTimeMs));
            }
        }
        // These setters store without clamping or raising events, so the checks for amounts below
        // 0 have to come before them.
        wallet.SetUnlockedUpgradesIds(std::move(upgrades));
        wallet.SetUpgradePointsAmmount(upgradePoints);
        wallet.SetKPointsAmmount(kPoints);
        wallet.SetKPointsAmmountAllTheTime(kPointsAllTheTime);
        wallet.SetCurrentSavedLvlId(savedLvlId);
        wallet.SetUnlockedModes(std::move(modes));
        wallet.SetFinishedLvls(std::move(set));
    }
    return true;
}

}  // namespace

// Shares ownership of both objects, so they stay alive in the memento even if the manager replaces
// its own. The cast is to a reference, so a manager of another type throws std::bad_cast.
void PlayerManagerMemento::CreateMemento(IManager& sourceManager) {
    auto& manager = dynamic_cast<PlayerManager&>(sourceManager);
    walletSave = manager.WalletPtr();
    playerParentValuesSave = manager.PlayerParentValuesPtr();
}

template <class Archive>
bool PlayerManagerMemento::Fields(Archive& a) {
    PlayerWallet freshWallet;
    ParentValues defaultValues;
    if constexpr (Archive::kReading) {
        // After CreateMemento the old pointers lead to the manager's live objects; reading into
        // those would change the player's progress even when the load fails halfway.
        walletSave = std::make_shared<PlayerWallet>();
        playerParentValuesSave = std::make_shared<ParentValues>();
    }
    PlayerWallet& wallet = walletSave != nullptr ? *walletSave : freshWallet;
    ParentValues& values = playerParentValuesSave != nullptr ? *playerParentValuesSave : defaultValues;
    // A save written before the perk values were kept reads as default ones.
    return a.Object("walletSave", [&](auto& saved) { return SavedWalletFields(saved, wallet); }) &&
           a.ObjectIfPresent("playerParentValuesSave",
                             [&](auto& saved) { return saved.IsObject() && values.Fields(saved); });
}

// The template's body is in this .cpp, so an archive type used elsewhere needs its instantiation
// here or the program won't link.
template bool PlayerManagerMemento::Fields(SaveLoadSystem::FieldWriter&);
template bool PlayerManagerMemento::Fields(SaveLoadSystem::FieldReader&);
