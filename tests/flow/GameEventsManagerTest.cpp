#include "flow/GameEventsManager.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "flow/EndOfScenarioFixture.h"

namespace {

using Steps = std::vector<std::string>;

// Given the player (1), computer sides 2 and 3 and the neutral side (0), each with one node
// unless a case says otherwise, in a game whose end-of-scenario steps are recorded.
class GameEventsManagerTest : public ::testing::Test {
protected:
    GameEventsManagerTest() : game_(2) { game_.RecordSteps(); }

    // Gives each named side one node, spaced along x by its id (sides 0, 1 and 2 stand at 0, 3 and
    // 6), and then starts the battle. A side left out of the list exists but owns nothing, which
    // is how the tests get a side that is not in play.
    void BuildSides(const std::vector<int>& sidesWithNodes) {
        for (int id : sidesWithNodes) game_.battle.AddNode(id, static_cast<float>(3 * id), 0.0f, 10);
        game_.StartBattle();
    }
    NodeParent& Side(int id) { return game_.battle.Parent(id); }

    clocktest::EndOfScenarioFixture game_;
};

TEST_F(GameEventsManagerTest, TheSidesInPlayAreThoseWithNodesExceptTheNeutralOne) {
    // The capture has to exist before the battle starts, since the message about a side without
    // nodes is logged during that start. Its Polish text says that side 3 has no nodes.
    engine::LogCapture log;
    BuildSides({0, 1, 2});
    EXPECT_EQ(game_.events->CurrentParentsIds(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains("Parent id: 3 nie posiada nodek."));
    EXPECT_FALSE(log.Contains("Parent id: 0")) << "the neutral side is never listed nor logged";

    game_.events->UnloadContent();
    EXPECT_TRUE(game_.events->CurrentParentsIds().empty());
    // The player's own report would lose a running battle, so an empty step list shows that
    // unloading switched the check off.
    game_.events->CheckGameOverState(Side(1));
    EXPECT_TRUE(game_.steps.Steps().empty()) << "outside a loaded battle every report is ignored";
}

// Reports of sides that are out, one after another; what is left listed and how many wins and
// losses ran. Each case builds its own game (one engine at a time).
TEST(GameOverCheckTest, TheGameOverCheckCases) {
    // One game played through a series of reports. The reports are applied in order, and the list
    // and the counts are compared once, after the last of them.
    struct Case {
        const char* what;
        std::vector<int> sidesWithNodes;
        std::vector<int> reports;
        std::vector<int> listedAfter;
        int wins;
        int losses;
    };
    // A win depends on how many sides are left after a report, not on whether the report removed
    // one. With 1, 2 and 3 listed, reporting 2 leaves two sides and nothing happens; reporting 3
    // then leaves only the player, who wins. In the last case the report of side 0 removes
    // nothing, but one side is still left, so the win runs a second time.
    const Case cases[] = {
        {"the first of two computer sides changes nothing", {0, 1, 2, 3}, {2}, {1, 3}, 0, 0},
        {"the second one wins", {0, 1, 2, 3}, {2, 3}, {1}, 1, 0},
        {"the player loses and stays listed", {0, 1, 2, 3}, {1}, {1, 2, 3}, 0, 1},
        {"a side not listed is ignored", {0, 1, 2, 3}, {0}, {1, 2, 3}, 0, 0},
        {"a side without nodes at load does not count", {1, 2}, {3}, {1, 2}, 0, 0},
        {"a report of a side not listed with one left wins again", {1, 2}, {2, 0}, {1}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clocktest::EndOfScenarioFixture game(2);
        game.RecordSteps();
        for (int id : c.sidesWithNodes) game.battle.AddNode(id, static_cast<float>(3 * id), 0.0f, 10);
        game.StartBattle();
        for (int id : c.reports) game.events->CheckGameOverState(game.battle.Parent(id));
        EXPECT_EQ(game.events->CurrentParentsIds(), c.listedAfter);
        int wins = 0, losses = 0;
        // Only the two events are counted here; the order of the steps around them has tests of
        // its own below.
        for (const std::string& step : game.steps.Steps()) {
            wins += step == "win event" ? 1 : 0;
            losses += step == "lose event" ? 1 : 0;
        }
        EXPECT_EQ(wins, c.wins);
        EXPECT_EQ(losses, c.losses);
    }
}

TEST_F(GameEventsManagerTest, TheCheckIsOffInTheScenarioEditor) {
    BuildSides({1, 2});
    // The scene change is handed straight to the game manager, so the label changes while the
    // battle stays loaded. The two reports after it would otherwise bring a loss and a win.
    game_.game->OnSceneSwitched(engine::Scene{3, "ScenarioEditor"});
    game_.events->CheckGameOverState(Side(1));
    game_.events->CheckGameOverState(Side(2));
    EXPECT_TRUE(game_.steps.Steps().empty());
    EXPECT_EQ(game_.events->CurrentParentsIds(), (std::vector<int>{1, 2}));
}

TEST_F(GameEventsManagerTest, TheLoseSequenceRunsItsStepsInOrder) {
    BuildSides({1, 2});
    game_.battle.Frames(30);
    const int timeMs = static_cast<int>(game_.clock->CurrentMilisecondsCounter());
    ASSERT_GT(timeMs, 0);

    game_.events->CheckGameOverState(Side(1));

    EXPECT_EQ(game_.steps.Steps(),
              (Steps{"pause", "log Gracz przegral gre!", "lose pop-up " + std::to_string(timeMs) + " records 0", "save",
                     "lose event"}));
    EXPECT_FALSE(game_.clock->IsTimeCounting());
    // The end of a battle flushes the player's files in the background.
    SaveLoadManager::Instance()->FinishBackgroundWrites();
    EXPECT_TRUE(std::filesystem::exists(game_.PlayerSaveFile()));
    EXPECT_EQ(game_.player->Wallet().KPointsAmmount(), 0);
}

TEST_F(GameEventsManagerTest, TheWinSequenceRunsItsStepsInOrderAndPaysAgainstTheRecordBeforeIt) {
    BuildSides({1, 2});
    game_.battle.Frames(90);  // 1.5 s: two stars
    const int timeMs = static_cast<int>(game_.clock->CurrentMilisecondsCounter());

    game_.events->CheckGameOverState(Side(2));

    EXPECT_EQ(game_.steps.Steps(),
              (Steps{"pause", "log wygral!", "win pop-up " + std::to_string(timeMs) + " records 0", "k-points 75",
                     "win event", "record", "save", "leaderboard 1 CorvaneLeaderboard"}));
    const PlayerData::PlayerLvlInfo* record = game_.player->Wallet().GetFinishedLvl(501);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->RewardStars(), RewardType::TWO_STARS);
    EXPECT_EQ(static_cast<int>(record->ScenarioTimeMs()), timeMs);
    EXPECT_EQ(game_.player->Wallet().KPointsAmmount(), 75) << "a first win pays the full amount";
    EXPECT_FLOAT_EQ(game_.player->Wallet().KPointsAmmountAllTheTime(), 75.0f);
    // The save holds the new record and K-points.
    // The end of a battle flushes the player's files in the background.
    SaveLoadManager::Instance()->FinishBackgroundWrites();
    const std::string saved = game_.PlayerSaveText();
    EXPECT_NE(saved.find("501"), std::string::npos) << saved;
    EXPECT_NE(saved.find("75"), std::string::npos) << saved;
}

TEST_F(GameEventsManagerTest, AComputerSideLastStandingOnlyStopsTheBattle) {
    // The player has no node on this map: when side 2 is out, side 3 is the last one standing.
    BuildSides({2, 3});
    engine::LogCapture log;
    game_.events->CheckGameOverState(Side(2));
    // The winner's message is logged, but with side 3 as the winner there is no pop-up, payout,
    // event, record or save.
    EXPECT_EQ(game_.steps.Steps(), (Steps{"pause", "log wygral!"}));
    EXPECT_TRUE(log.Contains("Rodzic o ID 3 wygral!"));
    EXPECT_FALSE(game_.player->Wallet().IsPlayerFinishLvl(501));
}

TEST_F(GameEventsManagerTest, ASkippedLevelIsRecordedWithTheLongestTimeZeroStarsAndNoPayout) {
    BuildSides({1, 2});
    // A starting amount other than zero lets the check at the end tell an untouched wallet from
    // one that was emptied or paid into.
    game_.player->Wallet().SetKPoints(40);
    // Steps recorded while the battle was set up are left out: the comparison starts at this
    // count.
    const std::size_t before = game_.steps.Steps().size();

    game_.events->SkipLvl();

    const Steps& steps = game_.steps.Steps();
    EXPECT_EQ(Steps(steps.begin() + static_cast<std::ptrdiff_t>(before), steps.end()), (Steps{"record", "save"}));
    const PlayerData::PlayerLvlInfo* record = game_.player->Wallet().GetFinishedLvl(501);
    ASSERT_NE(record, nullptr);
    // This is 2 to the power of 31, the value the largest signed 32-bit integer takes as a float.
    // It no longer fits an int, so it is compared as a float, without the cast the win test uses.
    EXPECT_EQ(record->ScenarioTimeMs(), 2147483648.0f);
    EXPECT_EQ(record->RewardStars(), RewardType::ZERO_STARS);
    EXPECT_EQ(game_.player->Wallet().KPointsAmmount(), 40);
    EXPECT_TRUE(game_.clock->IsTimeCounting()) << "a skip raises no event and stops nothing";
}

// A battle kept half-way names itself in the wallet as the one to resume. Whichever way the
// scenario ends, the save written at its end must not name it any more: a game killed while
// the result is on screen would otherwise offer a battle that no longer exists.
TEST(EndOfScenarioSaveTest, NoEndOfTheScenarioLeavesABattleToResumeOnDisk) {
    struct Case {
        const char* what;
        int sideOut;  // 0: the level is skipped
    };
    const Case cases[] = {{"a loss", 1}, {"a win", 2}, {"a skipped level", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clocktest::EndOfScenarioFixture game(1);
        for (int id : {1, 2}) game.battle.AddNode(id, static_cast<float>(3 * id), 0.0f, 10);
        game.StartBattle();
        // Set after the battle has started, so the end of the scenario is what has to clear it.
        // Level 501 is the one the fixture plays, as the records in the tests above show.
        game.player->Wallet().SetSavedLvlId(501);

        if (c.sideOut != 0) {
            game.events->CheckGameOverState(game.battle.Parent(c.sideOut));
        } else {
            game.events->SkipLvl();
        }

        const std::optional<PlayerManagerMemento> saved = game.PlayerSaveOnDisk();
        ASSERT_TRUE(saved.has_value());
        // An id of -1 means that no battle is waiting to be resumed. The file is checked as well
        // as the wallet, because clearing the wallet after the save would leave the old id on
        // disk.
        EXPECT_EQ(saved->WalletSave()->CurrentSavedLvlId(), -1);
        EXPECT_EQ(game.player->Wallet().CurrentSavedLvlId(), -1);
    }
}

// Here the manager is the only component created in the engine. Each call has to notice the
// partner it lacks, log that and return; the captured messages prove that those branches were
// reached and not merely passed over.
TEST(GameEventsManagerAloneTest, WithoutItsPartnersTheSequencesLogAndDoNotCrash) {
    engine::Engine engine;
    auto* events = engine.CreateObject("Managers")->AddComponent<GameEventsManager>();
    engine::LogCapture log;
    events->AttachEvents();
    events->LoadContent();
    events->HandlePlayerLooseGame();
    events->HandlePlayerWinnGame();
    events->SkipLvl();
    EXPECT_TRUE(log.Contains("there is no ParentsManager"));
    EXPECT_TRUE(log.Contains("there is no pop-up manager; the lose pop-up is not shown"));
    EXPECT_TRUE(log.Contains("there is no GameManager"));
    EXPECT_TRUE(log.Contains("a win without any side in play"));
    EXPECT_TRUE(log.Contains("cannot be skipped"));
}

}  // namespace
