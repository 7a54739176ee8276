/*
 * Changes and queries the player's balances, bought upgrades, unlocked modes and finished
 * scenarios. Adding or taking points computes the new balance in SaturatingSum and passes it to
 * SetKPoints or SetUpgradePoints, which clamp it at 0, store it and raise the event. The
 * collections are updated before their events are raised, so listeners already find the new entry.
 * Upgrade lookups depend on the ids staying sorted, which AddUnlockedUpgrade maintains.
 */
#include "progression/PlayerWallet.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace PlayerData {

namespace {

// A balance and an amount summed without overflow: a full wallet stays full.
int SaturatingSum(int balance, std::int64_t amount) {
    constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<int>::max();
    // The sum is made in 64 bits, where two int-sized numbers can't overflow: 2147483647 plus 5 is
    // clamped back to 2147483647 instead of turning negative.
    return static_cast<int>(std::clamp(static_cast<std::int64_t>(balance) + amount, kLowest, kHighest));
}

}  // namespace

// Leaves the events out, so a new saved field has to be added by hand both here and in the
// assignment below, or copies lose it.
PlayerWallet::PlayerWallet(const PlayerWallet& other)
    : unlockedUpgradesIds(other.unlockedUpgradesIds),
      upgradePointsAmmount(other.upgradePointsAmmount),
      kPointsAmmount(other.kPointsAmmount),
      kPointsAmmountAllTheTime(other.kPointsAmmountAllTheTime),
      unlockedModes(other.unlockedModes),
      currentSavedLvlId(other.currentSavedLvlId),
      finishedLvls(other.finishedLvls) {}

// Listeners of the assigned wallet stay subscribed but aren't told of the new values, as no event
// is raised.
PlayerWallet& PlayerWallet::operator=(const PlayerWallet& other) {
    unlockedUpgradesIds = other.unlockedUpgradesIds;
    upgradePointsAmmount = other.upgradePointsAmmount;
    kPointsAmmount = other.kPointsAmmount;
    kPointsAmmountAllTheTime = other.kPointsAmmountAllTheTime;
    unlockedModes = other.unlockedModes;
    currentSavedLvlId = other.currentSavedLvlId;
    finishedLvls = other.finishedLvls;
    return *this;
}

// Raises the event even when the amount stays the same, with the clamped value: -3 stores and
// reports 0.
void PlayerWallet::SetUpgradePoints(int value) {
    upgradePointsAmmount = std::max(value, 0);
    OnUpgradePointsChanged.Raise(upgradePointsAmmount);
}

void PlayerWallet::SetKPoints(int value) {
    kPointsAmmount = std::max(value, 0);
    OnKPointsChanged.Raise(kPointsAmmount);
}

void PlayerWallet::AddKPoints(int value) {
    // The total first: listeners of the change read it.
    kPointsAmmountAllTheTime += static_cast<float>(value);
    SetKPoints(SaturatingSum(kPointsAmmount, value));
}

// Taking more than there is leaves 0: 30 less 50 gives -20, which SetKPoints clamps. The value is
// widened before the minus sign because the lowest int has no positive counterpart.
void PlayerWallet::SubstractKPoints(int value) { SetKPoints(SaturatingSum(kPointsAmmount, -std::int64_t{value})); }

// Pays in full or not at all: 50 from 50 leaves 0 and succeeds, while 50 from 30 returns false
// with the balance untouched and no event raised.
bool PlayerWallet::TrySubstractKPoints(int value) {
    const int left = SaturatingSum(kPointsAmmount, -std::int64_t{value});
    if (left < 0) return false;
    SetKPoints(left);
    return true;
}

void PlayerWallet::AddUpgradePoints(int value) { SetUpgradePoints(SaturatingSum(upgradePointsAmmount, value)); }

void PlayerWallet::SubstractUpgradePoints(int value) {
    SetUpgradePoints(SaturatingSum(upgradePointsAmmount, -std::int64_t{value}));
}

// Inserts the id where the order holds, so 6 added to 2, 5, 9 lands before the 9. An id already
// present is stored a second time; TryBuyUpgrade rules that out by checking for ownership first.
void PlayerWallet::AddUnlockedUpgrade(int id) {
    auto& ids = unlockedUpgradesIds;
    if (ids.empty() || ids.back() <= id) {
        ids.push_back(id);
    } else if (ids.front() > id) {
        ids.insert(ids.begin(), id);
    } else {
        // In front of an equal element when present, else at the insertion point.
        ids.insert(std::lower_bound(ids.begin(), ids.end(), id), id);
    }
    OnUnlockedUpgrade.Raise(id);
}

bool PlayerWallet::HasPlayerUpgrade(int id) const {
    return std::binary_search(unlockedUpgradesIds.begin(), unlockedUpgradesIds.end(), id);
}

// An empty list gives false, so an upgrade without parents has to be recognised before asking
// here.
bool PlayerWallet::HasPlayerAnyUpgrade(const std::vector<int>& ids) const {
    return std::any_of(ids.begin(), ids.end(), [this](int id) { return HasPlayerUpgrade(id); });
}

void PlayerWallet::AddUnlockedMode(NodeModeType mode) {
    if (!unlockedModes) unlockedModes.emplace();
    unlockedModes->push_back(mode);
    OnUnlockMode.Raise();
}

void PlayerWallet::AddFinishedLvl(int lvlId, float timeMs, RewardType stars) {
    if (!finishedLvls) finishedLvls.emplace();
    // The set finds records by scenario id, so the time and stars of this probe don't matter.
    auto found = finishedLvls->find(PlayerLvlInfo(lvlId, 0.0f, RewardType::ZERO_STARS));
    if (found != finishedLvls->end()) {
        // The first finish's time stays as it was; a replay can only add stars, never take them.
        PlayerLvlInfo updated = *found;
        // With 2 stars and a best time of 60000 stored, a replay with 3 stars in 75000 leaves 3
        // stars and 60000.
        if (static_cast<int>(stars) > static_cast<int>(updated.RewardStars())) updated.SetStarsReward(stars);
        if (timeMs < updated.BestTimeMs()) updated.SetBestTimeMs(timeMs);
        // Elements of a std::set can't be changed in place, so the altered copy takes the old
        // record's place.
        finishedLvls->erase(found);
        finishedLvls->insert(updated);
    } else {
        finishedLvls->insert(PlayerLvlInfo(lvlId, timeMs, stars));
    }
    OnFinishedLvlsUpdate.Raise();
}

bool PlayerWallet::IsPlayerFinishLvl(int id) const { return GetFinishedLvl(id) != nullptr; }

// The pointer leads into the set: finishing the same scenario again or replacing the set leaves it
// dangling, so don't keep it.
const PlayerLvlInfo* PlayerWallet::GetFinishedLvl(int id) const {
    if (!finishedLvls) return nullptr;
    auto found = finishedLvls->find(PlayerLvlInfo(id, 0.0f, RewardType::ZERO_STARS));
    return found != finishedLvls->end() ? &*found : nullptr;
}

// Counts on each RewardType's number being its count of stars.
int PlayerWallet::GetPlayerTotalStars() const {
    if (!finishedLvls) return 0;
    int total = 0;
    for (const PlayerLvlInfo& info : *finishedLvls) total += static_cast<int>(info.RewardStars());
    return total;
}

}  // namespace PlayerData
