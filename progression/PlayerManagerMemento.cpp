/*
 * Turns the player's progress into JSON and back. Saving borrows the manager's own wallet and perk
 * values and writes them from there. Loading goes through small readers that return false on the
 * first bad field, and their callers pass that straight up. Values are parsed into locals and new
 * objects first, so a rejected save leaves the memento's two pointers as they were. Fields that
 * older saves lack are tested for absence before they are read, and get a default instead of an
 * error.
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
using SaveLoadSystem::MementoReader;
using SaveLoadSystem::MementoWriter;

// Writes to out only when the value is accepted, so a failed read leaves the caller's number
// alone. Zero passes, while -1 fails on the named field.
bool ReadNotNegative(MementoReader& data, std::string_view name, int& out) {
    int value = 0;
    if (!data.Read(name, value)) return false;
    if (value < 0) return data.Field(name).Fail("should not be below 0");
    out = value;
    return true;
}

// A field that older saves do not have: missing or null reads as none.
bool IsAbsent(const MementoReader& data, std::string_view name) {
    const auto field = data.Value().find(name);
    return field == data.Value().end() || field->is_null();
}

// Keeps none apart from empty: an absent field resets out, while [] gives an empty list. Order and
// repeats are kept as written, and one unknown name rejects the whole field, leaving out
// unchanged.
bool ReadModes(MementoReader& data, std::optional<std::vector<NodeModeType>>& out) {
    if (IsAbsent(data, "unlockedModes")) {
        out.reset();
        return true;
    }
    std::vector<std::string> names;
    if (!data.Read("unlockedModes", names)) return false;
    std::vector<NodeModeType> modes;
    modes.reserve(names.size());
    for (const std::string& name : names) {
        const std::optional<NodeModeType> mode = NodeModeTypeFromString(name);
        if (!mode) return data.Field("unlockedModes").Fail("names a node mode that does not exist: \"" + name + "\"");
        modes.push_back(*mode);
    }
    out = std::move(modes);
    return true;
}

// One finished scenario as the save holds it. The stars stay a plain int here so that their range
// can be checked before they become a RewardType.
struct LvlRecord {
    int scenarioId = 0;
    float scenarioTimeMs = 0.0f;
    int rewardStars = 0;
    float bestTimeMs = 0.0f;

    bool FromJson(MementoReader& data) {
        // Any finite time from 0: a skipped level records one far past any battle.
        if (!data.Read("scenarioId", scenarioId) ||
            !data.Read("scenarioTimeMs", scenarioTimeMs, 0.0f, std::numeric_limits<float>::max()) ||
            !data.Read("rewardStars", rewardStars)) {
            return false;
        }
        // ReadFinishedLvls casts this number without checking it again, so the limits have to be
        // enforced here.
        if (rewardStars < 0 || rewardStars > 3) return data.Field("rewardStars").Fail("should be 0 to 3 stars");
        // Older saves kept only the first finish's time, the best one known then.
        bestTimeMs = scenarioTimeMs;
        // Absence is accepted with the value set above: a record with scenarioTimeMs 90000 and no
        // bestTimeMs gets a best time of 90000. A bestTimeMs that is present must be valid, or the
        // record fails.
        return IsAbsent(data, "bestTimeMs") ||
               data.Read("bestTimeMs", bestTimeMs, 0.0f, std::numeric_limits<float>::max());
    }
};

bool ReadFinishedLvls(MementoReader& data, std::optional<PlayerWallet::FinishedLvlsSet>& out) {
    if (IsAbsent(data, "finishedLvls")) {
        out.reset();
        return true;
    }
    std::vector<LvlRecord> records;
    if (!data.Read("finishedLvls", records)) return false;
    PlayerWallet::FinishedLvlsSet set;
    for (const LvlRecord& record : records) {
        // The set holds one record per scenario id, and insert does not overwrite. If a file lists
        // id 7 twice, the first record stays and the second is dropped, stars and times included.
        set.insert(PlayerLvlInfo(record.scenarioId, record.scenarioTimeMs, static_cast<RewardType>(record.rewardStars),
                                 record.bestTimeMs));
    }
    out = std::move(set);
    return true;
}

}  // namespace

void PlayerManagerMemento::CreateMemento(IManager& sourceManager) {
    // Casting to a reference throws std::bad_cast if the source is not a PlayerManager.
    auto& manager = dynamic_cast<PlayerManager&>(sourceManager);
    // The pointers are shared, so a change made to the wallet after this call and before ToJson
    // ends up in the file.
    walletSave = manager.WalletPtr();
    playerParentValuesSave = manager.PlayerParentValuesPtr();
}

nlohmann::json PlayerManagerMemento::ToJson() const {
    // A null pointer is written as a default object, which keeps the file readable: FromJson
    // insists on walletSave being an object.
    return {{"walletSave", walletSave != nullptr ? WalletToJson(*walletSave) : WalletToJson(PlayerWallet())},
            {"playerParentValuesSave",
             playerParentValuesSave != nullptr ? playerParentValuesSave->ToJson() : ParentValues().ToJson()}};
}

bool PlayerManagerMemento::FromJson(MementoReader& data) {
    MementoReader wallet = data.Field("walletSave");
    if (data.Failed()) return false;
    if (!wallet.Value().is_object()) return wallet.Fail("should be an object");
    auto read = std::make_shared<PlayerWallet>();
    if (!WalletFromJson(wallet, *read)) return false;
    // Starts out with default perk values, which stand when the save has none. Perks that are
    // present but malformed still fail the whole load.
    auto values = std::make_shared<ParentValues>();
    if (!IsAbsent(data, "playerParentValuesSave")) {
        MementoReader perks = data.Field("playerParentValuesSave");
        if (!perks.Value().is_object()) return perks.Fail("should be an object");
        if (!values->FromJson(perks)) return false;
    }
    // Assigned only now that both parts have been read, so the memento never holds a new wallet
    // beside old perk values.
    walletSave = std::move(read);
    playerParentValuesSave = std::move(values);
    return true;
}

nlohmann::json PlayerManagerMemento::WalletToJson(const PlayerWallet& wallet) {
    // Stays null when the wallet has no list at all, which ReadModes turns back into none; an
    // empty list is written as [].
    nlohmann::json modes = nullptr;
    if (wallet.UnlockedModes()) {
        modes = nlohmann::json::array();
        for (NodeModeType mode : *wallet.UnlockedModes()) modes.push_back(std::string(ToString(mode)));
    }
    nlohmann::json finished = nullptr;
    if (wallet.FinishedLvls()) {
        // The set is ordered by scenario id, so the file lists them in id order.
        finished = nlohmann::json::array();
        for (const PlayerLvlInfo& info : *wallet.FinishedLvls()) {
            // Stars are written as the enum's number, so renumbering RewardType would change the
            // meaning of existing saves.
            finished.push_back({{"scenarioId", info.ScenarioId()},
                                {"scenarioTimeMs", MementoWriter::Value(info.ScenarioTimeMs())},
                                {"rewardStars", static_cast<int>(info.RewardStars())},
                                {"bestTimeMs", MementoWriter::Value(info.BestTimeMs())}});
        }
    }
    // These keys must match the ones WalletFromJson reads, letter for letter; a key renamed on one
    // side makes the load fail or the field read as absent.
    return {{"unlockedUpgradesIds", MementoWriter::Value(wallet.UnlockedUpgradesIds())},
            {"upgradePointsAmmount", wallet.UpgradePointsAmmount()},
            {"kPointsAmmount", wallet.KPointsAmmount()},
            {"kPointsAmmountAllTheTime", MementoWriter::Value(wallet.KPointsAmmountAllTheTime())},
            {"unlockedModes", std::move(modes)},
            {"currentSavedLvlId", wallet.CurrentSavedLvlId()},
            {"finishedLvls", std::move(finished)}};
}

bool PlayerManagerMemento::WalletFromJson(MementoReader& data, PlayerWallet& wallet) {
    std::vector<int> upgrades;
    int upgradePoints = 0;
    int kPoints = 0;
    float kPointsAllTheTime = 0.0f;
    int savedLvlId = -1;
    std::optional<std::vector<NodeModeType>> modes;
    std::optional<PlayerWallet::FinishedLvlsSet> finished;
    // The chain stops at the first failure, and the wallet is not touched until every field has
    // been read, so it is never left half filled.
    if (!data.Read("unlockedUpgradesIds", upgrades) || !ReadNotNegative(data, "upgradePointsAmmount", upgradePoints) ||
        !ReadNotNegative(data, "kPointsAmmount", kPoints) ||
        !data.Read("kPointsAmmountAllTheTime", kPointsAllTheTime, 0.0f, std::numeric_limits<float>::max()) ||
        !data.Read("currentSavedLvlId", savedLvlId) || !ReadModes(data, modes) || !ReadFinishedLvls(data, finished)) {
        return false;
    }
    // Lookups search the bought upgrades by halves; a hand-edited file may have lost the order.
    std::sort(upgrades.begin(), upgrades.end());
    wallet.SetUnlockedUpgradesIds(std::move(upgrades));
    wallet.SetUpgradePointsAmmount(upgradePoints);
    wallet.SetKPointsAmmount(kPoints);
    wallet.SetKPointsAmmountAllTheTime(kPointsAllTheTime);
    wallet.SetCurrentSavedLvlId(savedLvlId);
    wallet.SetUnlockedModes(std::move(modes));
    wallet.SetFinishedLvls(std::move(finished));
    return true;
}
