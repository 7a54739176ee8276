/*
 * Checks what Space, R and Escape do in a running battle: the player's pause, the retry question
 * and how both combine with the in-battle menu. Each test starts from a battle already under way,
 * presses keys and then judges the result by the clock, the pop-ups, the pause banner and a
 * snapshot of the board. Several things can hold the battle still, so a stopped clock alone does
 * not tell which one does; the tests therefore also look at the banner, or close the dialog first
 * and see what remains.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/CommonExtensions.h"
#include "engine/input/Input.h"
#include "engine/widgets/Text.h"
#include "flow/GameEventsManager.h"
#include "flow/TimeManager.h"
#include "screens/menupopups/MenuGameRun.h"
#include "simulation/MapManager.h"
#include "support/PointerOrders.h"
#include "ui/battle/PauseBanner.h"
#include "ui/battle/TopPanelUIView.h"
#include "ui/popups/GameMenuPopUpController.h"
#include "ui/popups/InfoOKCancelPopUpController.h"
#include "ui/popups/LosePopUpController.h"

namespace {

using engine::KeyCode;
using menutest::MenuGameRun;
using menutest::RectOf;

// A missing TimeManager counts as a stopped clock, so SetUp can poll this while the battle is
// still loading.
bool PauseTestClockCounts() {
    const TimeManager* time = TimeManager::Instance();
    return time != nullptr && time->IsTimeCounting();
}

// Has no such null check and is meant for use once the battle is loaded.
float PauseTestClock() { return TimeManager::Instance()->CurrentMilisecondsCounter(); }

// What the board shows: every node's owner, charge and shields, and every packet's place.
struct PauseTestBoard {
    // Three numbers per node in a row, owner, charge and shields, so two nodes fill six places.
    std::vector<int> nodes;
    // Two numbers per packet, x and then y.
    std::vector<float> packets;
    // Compares both vectors element by element and the floats exactly, so even the smallest
    // movement of a packet counts as a change.
    bool operator==(const PauseTestBoard&) const = default;
};

// Entries follow the order of the map's collections and carry no ids, so snapshots are comparable
// only within one loaded battle.
PauseTestBoard PauseTestBoardNow() {
    PauseTestBoard board;
    for (const auto& node : MapManager::Instance()->MapNodesCollection()) {
        board.nodes.push_back(node->ParentId());
        board.nodes.push_back(node->Values().ChargeValue());
        board.nodes.push_back(node->Values().CurrentShields());
    }
    for (const auto& connection : MapManager::Instance()->MapConnectionsCollection()) {
        for (const ConnectionCharge& packet : connection->ChargesCollection()) {
            board.packets.push_back(packet.MapPosition().x);
            board.packets.push_back(packet.MapPosition().y);
        }
    }
    return board;
}

// Halved because each packet adds two floats: six entries mean three packets.
int PauseTestPacketCount() { return static_cast<int>(PauseTestBoardNow().packets.size() / 2); }

// A battle of the first official scenario, its clock running and the computer side at work.
class BattlePauseKeys : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. The extra frames let the battle
    // develop before a test looks at it.
    void SetUp() override {
        run.Start();
        ASSERT_TRUE(run.RunUntil([] { return MenuGameRun::InBattle() && PauseTestClockCounts(); }));
        run.Frames(60);
    }

    // Looked up on every call, so after a restart it finds the current panel and not one from the
    // previous battle.
    PauseBanner* Banner() const {
        const auto* panel = run.engine.FindObjectOfType<TopPanelUIView>();
        return panel != nullptr ? panel->pauseBanner : nullptr;
    }
    // A missing banner also counts as not shown, which is why the first test asserts separately
    // that there is one.
    bool BannerShown() const { return Banner() != nullptr && Banner()->IsShown(); }
    // Null when nothing lies on top or when another kind of pop-up does.
    static InfoOKCancelPopUpController* Question() {
        return dynamic_cast<InfoOKCancelPopUpController*>(MenuGameRun::PopUps().OverlapPopUp());
    }
    // The battle stands still over the frames given: the clock, the nodes, the packets.
    void ExpectFrozenFor(int frames) {
        // Does not pause anything itself: the battle must already be held when this is called, or
        // the snapshots differ.
        const float clock = PauseTestClock();
        const PauseTestBoard board = PauseTestBoardNow();
        run.Frames(frames);
        EXPECT_FALSE(PauseTestClockCounts());
        EXPECT_EQ(PauseTestClock(), clock) << "the clock stands";
        EXPECT_TRUE(PauseTestBoardNow() == board) << "no node grows, no packet moves, no side acts";
    }

    // GoogleTest builds a new fixture object for each test, so every test gets its own game and
    // battle.
    MenuGameRun run{"Scenario01"};
};

TEST_F(BattlePauseKeys, SpaceFreezesTheBattleUnderABannerAndSpaceAgainResumesIt) {
    ASSERT_NE(Banner(), nullptr);
    EXPECT_FALSE(BannerShown());
    run.Key(KeyCode::Space);
    EXPECT_TRUE(BannerShown());
    const auto* label = Banner()->box->GetComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), CommonExtensions::Localize(PauseBanner::kTextKey));
    // The check above would also hold if Localize gave the key back unchanged; this one rules that
    // out.
    EXPECT_NE(label->GetText(), PauseBanner::kTextKey) << "the banner is in the player's language";
    ASSERT_NO_FATAL_FAILURE(ExpectFrozenFor(180));
    EXPECT_EQ(MenuGameRun::PopUps().CurrentPopUp(), nullptr) << "the board stays in sight, no dialog over it";

    run.Key(KeyCode::Space);
    EXPECT_FALSE(BannerShown());
    EXPECT_TRUE(PauseTestClockCounts());
    const float resumed = PauseTestClock();
    run.Frames(60);
    EXPECT_GT(PauseTestClock(), resumed);
}

// The menu pauses on its own; closing it must not end the player's pause.
TEST_F(BattlePauseKeys, ThePauseOutlastsTheGameMenuOpenedAndClosedOverIt) {
    run.Key(KeyCode::Space);
    run.Key(KeyCode::Escape);
    ASSERT_NE(MenuGameRun::Current<GameMenuPopUpController>(), nullptr);
    run.Frames(20);
    run.Key(KeyCode::Escape);
    run.Frames(20);
    ASSERT_EQ(MenuGameRun::Current<GameMenuPopUpController>(), nullptr);
    // With the menu closed, only the player's own pause is left to hold the battle.
    EXPECT_TRUE(BannerShown());
    ASSERT_NO_FATAL_FAILURE(ExpectFrozenFor(60));
    run.Key(KeyCode::Space);
    EXPECT_TRUE(PauseTestClockCounts());
}

// Planning: a drag while paused is an order; its packet leaves the node at once and waits at
// the start of its connection until the battle resumes.
TEST_F(BattlePauseKeys, AnOrderGivenWhilePausedLeavesAtOnceAndTravelsWhenTheBattleResumes) {
    const MapNode* sender = nullptr;
    const MapNode* target = nullptr;
    // Waits while the battle still runs, because the board has to change for an order to become
    // possible; once paused, the wait could not come true.
    ASSERT_TRUE(run.RunUntil([&] { return pointerorders::PickOrder(*MapManager::Instance(), sender, target); }));
    run.Key(KeyCode::Space);
    // Both values are read after the pause has begun, so a later difference can come only from the
    // drag.
    const int packetsBefore = PauseTestPacketCount();
    const int charge = sender->Values().ChargeValue();
    ASSERT_TRUE(pointerorders::DragBetween(run.engine, *sender, *target, false));
    EXPECT_LT(sender->Values().ChargeValue(), charge) << "the charge leaves the node";
    EXPECT_EQ(PauseTestPacketCount(), packetsBefore + 1);
    ASSERT_NO_FATAL_FAILURE(ExpectFrozenFor(60));

    const PauseTestBoard waiting = PauseTestBoardNow();
    run.Key(KeyCode::Space);
    run.Frames(10);
    // Compares the packets alone, since growing nodes would make the whole boards differ even if
    // the packet stayed where it was.
    EXPECT_NE(PauseTestBoardNow().packets, waiting.packets) << "the packet sets off";
}

TEST_F(BattlePauseKeys, SpaceAndRDoNothingWhileADialogIsOpen) {
    run.Key(KeyCode::Escape);
    ASSERT_NE(MenuGameRun::Current<GameMenuPopUpController>(), nullptr);
    run.Key(KeyCode::Space);
    run.Key(KeyCode::R);
    EXPECT_EQ(Question(), nullptr) << "no retry question over the menu";
    // The open menu holds the battle too, so whether Space started a pause shows only after the
    // menu has closed.
    run.Key(KeyCode::Escape);
    run.Frames(20);
    EXPECT_FALSE(BannerShown());
    EXPECT_TRUE(PauseTestClockCounts()) << "the Space pressed over the menu paused nothing";
}

TEST_F(BattlePauseKeys, RAsksFirstAndCancelLeavesTheBattleAsItWas) {
    int loads = 0;
    // The counter's address is the subscriber's key, and the handler refers to this local, so it
    // has to be unsubscribed before the test ends.
    ScenariosManager::Instance()->OnGameScenarioLoaded.Subscribe(&loads, [&loads] { ++loads; });
    run.Key(KeyCode::R);
    run.Frames(20);
    InfoOKCancelPopUpController* question = Question();
    ASSERT_NE(question, nullptr) << "R asks before anything is lost";
    // The key is compared instead of the text, so the check does not depend on the language.
    EXPECT_EQ(question->InfoView()->mainText->LocalizedKey(), "GUI_RETRY_INFO");
    // The question holds the battle by itself, without the player's pause, so the board is frozen
    // while the banner stays hidden.
    ASSERT_NO_FATAL_FAILURE(ExpectFrozenFor(60));
    EXPECT_FALSE(BannerShown()) << "the question says why the battle waits";
    const float asked = PauseTestClock();

    run.Click(RectOf(question->InfoView()->cancelButton));
    run.Frames(20);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_TRUE(PauseTestClockCounts()) << "cancel gives the battle back";
    run.Frames(60);
    EXPECT_GT(PauseTestClock(), asked);
    EXPECT_EQ(loads, 0) << "nothing was restarted";
    ScenariosManager::Instance()->OnGameScenarioLoaded.Unsubscribe(&loads);
}

TEST_F(BattlePauseKeys, RAcceptedStartsTheScenarioAgain) {
    run.Frames(120);
    // Ensures the old clock is well past the limit checked after the restart: above 2000 before
    // and below 1000 after can only be a new clock.
    ASSERT_GT(PauseTestClock(), 2000.0f);
    int loads = 0;
    ScenariosManager::Instance()->OnGameScenarioLoaded.Subscribe(&loads, [&loads] { ++loads; });
    // Paused first, so the test also shows that the player's pause does not carry over into the
    // new battle.
    run.Key(KeyCode::Space);
    run.Key(KeyCode::R);
    run.Frames(20);
    ASSERT_NE(Question(), nullptr);
    run.Click(RectOf(Question()->InfoView()->acceptButton));
    // Counting began after the first load, so 1 means exactly the restart.
    ASSERT_TRUE(run.RunUntil([&loads] { return loads == 1 && MenuGameRun::InBattle(); }));
    run.Frames(30);
    EXPECT_EQ(ScenariosManager::Instance()->CurrentScenarioDirectoryName(), "Scenario01");
    EXPECT_LT(PauseTestClock(), 1000.0f) << "the clock starts over";
    EXPECT_TRUE(PauseTestClockCounts()) << "the new battle runs, not paused";
    EXPECT_FALSE(MenuGameRun::PopUps().IsPlayerPaused());
    EXPECT_FALSE(BannerShown());
    ScenariosManager::Instance()->OnGameScenarioLoaded.Unsubscribe(&loads);
}

TEST_F(BattlePauseKeys, RAnsweredWithEscapeWhilePausedLeavesTheBattlePaused) {
    run.Key(KeyCode::Space);
    run.Key(KeyCode::R);
    run.Frames(20);
    ASSERT_NE(Question(), nullptr);
    // Escape answers only the question on top; the pause begun before it must remain.
    run.Key(KeyCode::Escape);
    run.Frames(20);
    EXPECT_EQ(Question(), nullptr) << "Escape cancels the question";
    EXPECT_TRUE(BannerShown());
    ASSERT_NO_FATAL_FAILURE(ExpectFrozenFor(60));
}

TEST_F(BattlePauseKeys, OnceTheBattleIsOverSpaceAndRDoNothing) {
    // The loss is triggered directly, so the test does not depend on how the battle is going.
    GameEventsManager::Instance()->HandlePlayerLooseGame();
    run.Frames(20);
    // The player closes what the loss shows and looks at the board.
    if (PopUpController* overlap = MenuGameRun::PopUps().OverlapPopUp()) overlap->ClosePopUp();
    if (auto* lose = MenuGameRun::Current<LosePopUpController>()) lose->ClosePopUp();
    run.Frames(20);
    // Needed for the checks below: an open dialog also makes Space and R do nothing, so only
    // without one does their silence come from the finished battle.
    ASSERT_EQ(MenuGameRun::PopUps().TopPopUp(), nullptr);
    run.Key(KeyCode::Space);
    EXPECT_FALSE(MenuGameRun::PopUps().IsPlayerPaused());
    EXPECT_FALSE(BannerShown());
    run.Key(KeyCode::R);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_FALSE(PauseTestClockCounts()) << "the clock of a finished battle stays stopped";
}

}  // namespace
