#pragma once

#include <cstddef>
#include <functional>

#include "common/IIDEquatable.h"
#include "common/RewardType.h"

namespace PlayerData {

// One finished scenario: its id, the time of the first recorded finish, the fastest finish so far
// and the most stars any finish earned. Equality and hashing go by the scenario id alone, so a
// set holds one record per scenario.
class PlayerLvlInfo : public IIDEquatable {
public:
    PlayerLvlInfo() = default;
    PlayerLvlInfo(int scenarioId, float scenarioTimeMs, RewardType rewardStars)
        : scenarioId(scenarioId),
          scenarioTimeMs(scenarioTimeMs),
          bestTimeMs(scenarioTimeMs),
          rewardStars(rewardStars) {}
    PlayerLvlInfo(int scenarioId, float scenarioTimeMs, RewardType rewardStars, float bestTimeMs)
        : scenarioId(scenarioId), scenarioTimeMs(scenarioTimeMs), bestTimeMs(bestTimeMs), rewardStars(rewardStars) {}

    int ID() const override { return scenarioId; }
    bool IDEqual(int otherId) const override { return otherId == scenarioId; }
    virtual bool Equals(const PlayerLvlInfo& other) const { return other.scenarioId == scenarioId; }
    bool operator==(const PlayerLvlInfo& other) const { return Equals(other); }

    int ScenarioId() const { return scenarioId; }
    void SetScenarioId(int value) { scenarioId = value; }
    float ScenarioTimeMs() const { return scenarioTimeMs; }
    void SetScenarioTimeMs(float value) { scenarioTimeMs = value; }
    float BestTimeMs() const { return bestTimeMs; }
    void SetBestTimeMs(float value) { bestTimeMs = value; }
    RewardType RewardStars() const { return rewardStars; }
    void SetRewardStars(RewardType value) { rewardStars = value; }
    void SetStarsReward(RewardType stars) { rewardStars = stars; }

private:
    int scenarioId = 0;
    float scenarioTimeMs = 0.0f;
    float bestTimeMs = 0.0f;
    RewardType rewardStars = RewardType::ZERO_STARS;
};

struct PlayerLvlInfoHash {
    std::size_t operator()(const PlayerLvlInfo& info) const { return std::hash<int>{}(info.ScenarioId()); }
};

// Orders records by scenario id, so a set of them is written in the same order every time.
struct PlayerLvlInfoLess {
    bool operator()(const PlayerLvlInfo& a, const PlayerLvlInfo& b) const { return a.ScenarioId() < b.ScenarioId(); }
};

}  // namespace PlayerData
