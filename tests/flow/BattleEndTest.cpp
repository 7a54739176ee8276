#include <gtest/gtest.h>

#include "flow/EndOfScenarioFixture.h"
#include "progression/PlayerManagerMemento.h"

namespace {

// A whole battle in the game: the player against one computer side, sends made directly, the
// clock as the one switch of the map's tick.
class BattleEndTest : public ::testing::Test {
protected:
    // Owner 1 is the player and owner 2 the computer. With a single node each, losing one decides
    // the battle.
    BattleEndTest() : game_(1) {
        player_ = game_.battle.AddNode(1, 0, 0, 40);
        computer_ = game_.battle.AddNode(2, 4, 0, 3);
        game_.battle.Connect(player_, computer_);
    }

    MapNode& PlayerNode() { return game_.battle.Node(player_); }
    MapNode& ComputerNode() { return game_.battle.Node(computer_); }

    clocktest::EndOfScenarioFixture game_;
    int player_ = 0;
    int computer_ = 0;
};

TEST_F(BattleEndTest, TheMapTicksOnlyWhileTheClockCounts) {
    game_.battle.StartBattle();
    game_.events->LoadContent();
    // Sent while the clock is still stopped, so there is something in flight that would visibly
    // move if the map ticked too early.
    game_.battle.map->SendChargeBetweenNodes(PlayerNode(), ComputerNode(), 0.5f);
    ASSERT_EQ(game_.battle.ChargesInFlight(), 1);
    game_.battle.Frames(120);
    EXPECT_EQ(game_.battle.ChargesInFlight(), 1) << "stopped before the scenario-loaded notice: nothing moves";
    const int charge = ComputerNode().Values().ChargeValue();

    // Calls the clock's handler directly to start the count, in place of the event that would
    // normally lead to it.
    game_.clock->OnGameScenarioLoadedHandler();
    game_.inGame->NotifyPauseTime(true);
    game_.battle.Frames(120);
    EXPECT_EQ(game_.battle.ChargesInFlight(), 1) << "paused";
    EXPECT_EQ(ComputerNode().Values().ChargeValue(), charge) << "paused nodes do not grow";

    game_.inGame->NotifyPauseTime(false);
    EXPECT_TRUE(game_.battle.FramesUntil([&] { return game_.battle.ChargesInFlight() == 0; }));
}

TEST_F(BattleEndTest, TakingTheComputersLastNodeWinsRecordsPaysAndSaves) {
    game_.StartBattle();
    game_.player->Wallet().SetKPoints(10);
    game_.battle.map->SendChargeBetweenNodes(PlayerNode(), ComputerNode(), 1.0f);
    // The conquered side drops out of the list of owners, so a size of 1 means that the computer
    // has been beaten.
    ASSERT_TRUE(game_.battle.FramesUntil([&] { return game_.events->CurrentParentsIds().size() == 1; }));

    EXPECT_EQ(ComputerNode().ParentId(), 1);
    EXPECT_FALSE(game_.clock->IsTimeCounting()) << "the win stopped the clock";
    const float timeMs = game_.clock->CurrentMilisecondsCounter();
    EXPECT_GT(timeMs, 0.0f);
    const PlayerData::PlayerLvlInfo* record = game_.player->Wallet().GetFinishedLvl(501);
    // Stops here if there is no record, since the checks below read through the pointer.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->ScenarioTimeMs(), timeMs);
    EXPECT_EQ(record->RewardStars(), game_.data->GetRewardForTime(timeMs));
    // Order 1: 25, 50, 75 or 100 K-points for 0 to 3 stars on a first win.
    const int paid = 25 * (static_cast<int>(record->RewardStars()) + 1);
    // The wallet began at 10, so two stars, for example, pay 25 * 3 = 75 and leave 85.
    EXPECT_EQ(game_.player->Wallet().KPointsAmmount(), 10 + paid);

    // The battle is frozen: more frames change nothing.
    game_.battle.Frames(60);
    // The recorded time must match the clock for good, so the clock may not creep on after the
    // win.
    EXPECT_EQ(game_.clock->CurrentMilisecondsCounter(), timeMs);

    // The player's state on disk holds the record and the K-points.
    const std::optional<PlayerManagerMemento> read =
        SaveLoadManager::Instance()->GetSavedManagerMemento<PlayerManagerMemento>(
            "PlayerManagerSave", SaveLoadManager::Instance()->DataSavePath());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->WalletSave()->KPointsAmmount(), 10 + paid);
    ASSERT_NE(read->WalletSave()->GetFinishedLvl(501), nullptr);
    EXPECT_EQ(read->WalletSave()->GetFinishedLvl(501)->RewardStars(), record->RewardStars());
}

TEST_F(BattleEndTest, LosingThePlayersLastNodeWaitsForItsPacketThenLosesAndSaves) {
    game_.StartBattle();
    // The player's packet is still in flight when its node falls: no loss until it lands (and
    // is absorbed by the stronger computer node).
    ComputerNode().Values().SetChargeValue(30);
    game_.battle.map->SendChargeBetweenNodes(PlayerNode(), ComputerNode(), 0.1f);
    game_.battle.map->ChangeNodeParent(PlayerNode(), game_.battle.Parent(2));
    game_.battle.Frames(1);
    EXPECT_TRUE(game_.clock->IsTimeCounting());
    int losses = 0;
    game_.events->OnPlayerLooseScenario.Subscribe([&] { ++losses; });

    ASSERT_TRUE(game_.battle.FramesUntil([&] { return losses > 0; }));
    EXPECT_EQ(game_.battle.ChargesInFlight(), 0);
    EXPECT_EQ(losses, 1);
    EXPECT_FALSE(game_.clock->IsTimeCounting());
    EXPECT_EQ(game_.events->CurrentParentsIds(), (std::vector<int>{1, 2})) << "the player stays listed";
    EXPECT_FALSE(game_.player->Wallet().IsPlayerFinishLvl(501));
    // The end of a battle flushes the player's files in the background.
    SaveLoadManager::Instance()->FinishBackgroundWrites();
    EXPECT_TRUE(std::filesystem::exists(game_.PlayerSaveFile()));
}

}  // namespace

namespace {

TEST(InGameEventsTest, TheMapsSuicideDetonationsReachTheHubWithTheOwnersId) {
    clocktest::EndOfScenarioFixture game(1);
    std::vector<int> senders;
    game.inGame->OnKamikazeEffectUsed.Subscribe([&](int sender) { senders.push_back(sender); });
    game.battle.map->OnSuicideEffectUsed.Raise(2);
    game.inGame->NotifyKamikazeEffectUse(1);
    EXPECT_EQ(senders, (std::vector<int>{2, 1}));

    // Cuts the link to the map, so the next detonation adds nothing and the list stays at two
    // entries.
    game.inGame->DetachEvents();
    game.battle.map->OnSuicideEffectUsed.Raise(2);
    EXPECT_EQ(senders.size(), 2u);
}

}  // namespace
