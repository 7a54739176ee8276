/*
 * Checks how a scenario's state follows from the catalogue and the player's wallet. A helper
 * builds four scenarios, and another lists the state of each in catalogue order, so one comparison
 * covers the whole row. The tests change the wallet step by step, and each expectation depends on
 * the records added before it.
 */
#include "progression/LevelProgression.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using State = LevelProgression::LevelState;

std::vector<ScenarioInfo> Catalogue() {
    std::vector<ScenarioInfo> catalogue;
    for (int order = 1; order <= 4; ++order) {
        // Order numbers run from 1 to 4 and ids from 101 to 104, so mixing up the two would show
        // in the results.
        ScenarioInfo info("Scenario" + std::to_string(order), "KEY", 100 + order);
        info.SetOrderNo(order);
        catalogue.push_back(info);
    }
    return catalogue;
}

std::vector<State> States(const std::vector<ScenarioInfo>& catalogue, const PlayerData::PlayerWallet& wallet) {
    std::vector<State> states;
    for (const ScenarioInfo& info : catalogue)
        states.push_back(LevelProgression::GetLevelState(info, catalogue, wallet));
    return states;
}

TEST(LevelProgressionTest, ScenariosOpenOneAfterAnother) {
    const auto catalogue = Catalogue();
    PlayerData::PlayerWallet wallet;
    EXPECT_EQ(States(catalogue, wallet),
              (std::vector<State>{State::AVAILABLE, State::LOCKED, State::LOCKED, State::LOCKED}));

    // Any record opens the next one, whatever its stars.
    wallet.AddFinishedLvl(101, 5000.0f, RewardType::ZERO_STARS);
    EXPECT_EQ(States(catalogue, wallet),
              (std::vector<State>{State::PASSED, State::AVAILABLE, State::LOCKED, State::LOCKED}));

    // Scenario 102 is already open here, so the saved game turns its state from AVAILABLE to
    // SAVED.
    wallet.SetSavedLvlId(102);
    EXPECT_EQ(States(catalogue, wallet),
              (std::vector<State>{State::PASSED, State::SAVED, State::LOCKED, State::LOCKED}));

    // A saved id of a locked scenario does not open it.
    wallet.SetSavedLvlId(104);
    // Index 3 is scenario 104, whose predecessor 103 has no record.
    EXPECT_EQ(States(catalogue, wallet)[3], State::LOCKED);
}

TEST(LevelProgressionTest, AGapInTheCatalogueLocksWhatFollowsIt) {
    auto catalogue = Catalogue();
    catalogue.erase(catalogue.begin() + 1);  // no order number 2
    PlayerData::PlayerWallet wallet;
    wallet.AddFinishedLvl(101, 1.0f, RewardType::THREE_STARS);
    // After the erase, index 1 holds order number 3 with id 103. It stays locked although the
    // entry just before it in the list is finished, so list position does not stand in for the
    // missing number 2.
    EXPECT_EQ(LevelProgression::GetLevelState(catalogue[1], catalogue, wallet), State::LOCKED);
    EXPECT_EQ(LevelProgression::GetShownStars(catalogue[0], wallet), RewardType::THREE_STARS);
    // With no record, the stars shown are zero.
    EXPECT_EQ(LevelProgression::GetShownStars(catalogue[1], wallet), RewardType::ZERO_STARS);
}

}  // namespace
