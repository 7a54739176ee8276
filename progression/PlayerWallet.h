#pragma once

#include <optional>
#include <set>
#include <vector>

#include "common/NodeModeType.h"
#include "common/RewardType.h"
#include "engine/core/Event.h"
#include "progression/PlayerLvlInfo.h"

namespace PlayerData {

// The player's lasting progress: K-points and upgrade points (never below 0; sums stop at the
// 32-bit limit instead of wrapping), bought upgrades (kept sorted), unlocked node modes (in
// unlock order), the finished-scenario records and the scenario whose battle is saved half-way.
// Writing a property stores the value as it is; the operations clamp and raise the events.
class PlayerWallet {
public:
    using FinishedLvlsSet = std::set<PlayerLvlInfo, PlayerLvlInfoLess>;

    PlayerWallet() = default;
    // Copies the saved fields; the copy has no listeners.
    PlayerWallet(const PlayerWallet& other);
    PlayerWallet& operator=(const PlayerWallet& other);

    const std::vector<int>& UnlockedUpgradesIds() const { return unlockedUpgradesIds; }
    int UpgradePointsAmmount() const { return upgradePointsAmmount; }
    void SetUpgradePointsAmmount(int value) { upgradePointsAmmount = value; }
    int KPointsAmmount() const { return kPointsAmmount; }
    void SetKPointsAmmount(int value) { kPointsAmmount = value; }
    float KPointsAmmountAllTheTime() const { return kPointsAmmountAllTheTime; }
    void SetKPointsAmmountAllTheTime(float value) { kPointsAmmountAllTheTime = value; }
    // None in saves written before the list existed.
    const std::optional<std::vector<NodeModeType>>& UnlockedModes() const { return unlockedModes; }
    void SetUnlockedModes(std::optional<std::vector<NodeModeType>> value) { unlockedModes = std::move(value); }
    int CurrentSavedLvlId() const { return currentSavedLvlId; }
    void SetCurrentSavedLvlId(int value) { currentSavedLvlId = value; }
    // None in saves written before the set existed.
    const std::optional<FinishedLvlsSet>& FinishedLvls() const { return finishedLvls; }
    void SetFinishedLvls(std::optional<FinishedLvlsSet> value) { finishedLvls = std::move(value); }
    // Restores the bought upgrades as saved (already in order).
    void SetUnlockedUpgradesIds(std::vector<int> ids) { unlockedUpgradesIds = std::move(ids); }

    void SetUpgradePoints(int value);
    void SetKPoints(int value);
    void AddKPoints(int value);
    void SubstractKPoints(int value);
    bool TrySubstractKPoints(int value);
    void AddUpgradePoints(int value);
    void SubstractUpgradePoints(int value);
    void AddUnlockedUpgrade(int id);
    bool HasPlayerUpgrade(int id) const;
    bool HasPlayerAnyUpgrade(const std::vector<int>& ids) const;
    void AddUnlockedMode(NodeModeType mode);
    // A replay keeps the first finish's time; the record holds the most stars and the fastest time
    // of all finishes.
    void AddFinishedLvl(int lvlId, float timeMs, RewardType stars);
    bool IsPlayerFinishLvl(int id) const;
    // The finished record of a scenario, or none.
    const PlayerLvlInfo* GetFinishedLvl(int id) const;
    int GetPlayerTotalStars() const;
    void SetSavedLvlId(int id) { currentSavedLvlId = id; }

    engine::Event<int> OnUpgradePointsChanged;
    engine::Event<int> OnKPointsChanged;
    engine::Event<int> OnUnlockedUpgrade;
    engine::Event<> OnFinishedLvlsUpdate;
    engine::Event<> OnUnlockMode;

private:
    std::vector<int> unlockedUpgradesIds;
    int upgradePointsAmmount = 0;
    int kPointsAmmount = 0;
    float kPointsAmmountAllTheTime = 0.0f;
    std::optional<std::vector<NodeModeType>> unlockedModes = std::vector<NodeModeType>{};
    int currentSavedLvlId = -1;
    std::optional<FinishedLvlsSet> finishedLvls = FinishedLvlsSet{};
};

}  // namespace PlayerData
