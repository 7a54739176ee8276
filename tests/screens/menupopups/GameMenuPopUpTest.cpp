/*
 * Tests the menu of a running battle: how it opens and closes, that the battle clock stands still
 * meanwhile, and what its buttons do. Each test gets its own run of the game, which the fixture
 * brings to the point where the battle is on and the clock counts. From there the tests send keys
 * and clicks, step frames so that fades and scene loads can happen, and read the outcome from the
 * managers, the menu's view and the save folder.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/widgets/RectTransform.h"
#include "flow/TimeManager.h"
#include "screens/menupopups/MenuGameRun.h"
#include "ui/battle/TopPanelUIView.h"
#include "ui/framework/ButtonBase.h"
#include "ui/popups/GameMenuPopUpController.h"

namespace {

using menutest::MenuGameRun;
using menutest::RectOf;

bool ClockCounts() {
    const TimeManager* time = TimeManager::Instance();
    // A missing manager counts as a stopped clock, so this can be polled while the battle is still
    // loading.
    return time != nullptr && time->IsTimeCounting();
}

// A battle of the first official scenario, its clock running.
class GameMenuBattle : public ::testing::Test {
protected:
    void SetUp() override {
        run.Start();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // battle with a counting clock.
        ASSERT_TRUE(run.RunUntil([] { return MenuGameRun::InBattle() && ClockCounts(); }));
    }

    GameMenuPopUpController* Menu() const { return MenuGameRun::Current<GameMenuPopUpController>(); }
    // Opens the menu with the top panel's button and lets it fade in.
    GameMenuPopUpController* OpenWithButton() {
        const auto* panel = run.engine.FindObjectOfType<TopPanelUIView>();
        EXPECT_NE(panel, nullptr);
        // The null result passes the failure on to the caller, whose own ASSERT then ends the
        // test.
        if (panel == nullptr || panel->menuButton == nullptr) return nullptr;
        run.Click(RectOf(panel->menuButton));
        run.Frames(20);
        return Menu();
    }

    // The retry test expects this same scenario name after the restart.
    MenuGameRun run{"Scenario01"};
};

TEST_F(GameMenuBattle, EscapeOpensTheMenuAndStopsTheClockAndEscapeAgainClosesItAndTheClockGoesOn) {
    ASSERT_EQ(Menu(), nullptr);
    run.Key(engine::KeyCode::Escape);
    ASSERT_NE(Menu(), nullptr) << "Escape opens the menu";
    run.Frames(5);
    EXPECT_FALSE(ClockCounts()) << "the battle waits while the menu is open";
    const float stopped = TimeManager::Instance()->CurrentMilisecondsCounter();
    run.Frames(30);
    // Exact equality is meant: a clock that moved by even one frame would differ.
    EXPECT_EQ(TimeManager::Instance()->CurrentMilisecondsCounter(), stopped);

    run.Key(engine::KeyCode::Escape);
    run.Frames(20);
    EXPECT_EQ(Menu(), nullptr) << "Escape again closes it";
    EXPECT_TRUE(ClockCounts());
    run.Frames(30);
    EXPECT_GT(TimeManager::Instance()->CurrentMilisecondsCounter(), stopped);
}

TEST_F(GameMenuBattle, EscapeDuringADragIsTheDragsAndOpensNoMenu) {
    // The button is pressed and not released, so the drag is still going on when Escape comes. The
    // frame that follows lets the queued press be taken in before the key.
    run.input->QueueMouseButton(engine::PointerButton::Left, true, {5.0f, 540.0f});
    run.Frames(1);
    run.Key(engine::KeyCode::Escape);
    EXPECT_EQ(Menu(), nullptr);
    // After the release the same key opens the menu, which shows that the held button was what
    // kept it shut.
    run.input->QueueMouseButton(engine::PointerButton::Left, false, {5.0f, 540.0f});
    run.Frames(1);
    run.Key(engine::KeyCode::Escape);
    EXPECT_NE(Menu(), nullptr);
}

TEST_F(GameMenuBattle, TheTopPanelButtonOpensTheMenuAndResumeClosesIt) {
    GameMenuPopUpController* menu = OpenWithButton();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(ClockCounts());
    run.Click(RectOf(menu->MenuView()->resumeButton));
    run.Frames(20);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_TRUE(ClockCounts());
}

TEST_F(GameMenuBattle, SaveWritesThePlayersStateAndTheRunningBattleAndSaysSo) {
    const std::filesystem::path player = run.SaveFolder() / "PlayerManagerSave.corVane";
    const std::filesystem::path battle = run.SaveFolder() / "ScenarioSave" / "TimeManagerSave.corVane";
    // Files left by the start would make the checks below pass without a save, so both are removed
    // first. Removing a file that does not exist is no error here.
    std::filesystem::remove(player);
    std::filesystem::remove(battle);
    GameMenuPopUpController* menu = OpenWithButton();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->MenuView()->IsSavedNoteShown());

    run.Click(RectOf(menu->MenuView()->saveButton));
    EXPECT_TRUE(std::filesystem::exists(player));
    EXPECT_TRUE(std::filesystem::exists(battle)) << "the battle is kept to be resumed";
    EXPECT_TRUE(menu->MenuView()->IsSavedNoteShown());
    EXPECT_EQ(Menu(), menu) << "saving leaves the menu open";
    // The menu stays open through these frames, so its view can still be asked about the note.
    run.Frames(150);
    EXPECT_FALSE(menu->MenuView()->IsSavedNoteShown()) << "the note goes after a moment";
}

TEST_F(GameMenuBattle, RetryStartsTheScenarioAgain) {
    // Lets the clock get past 1000, so that a reading below 500 after the retry can only come from
    // a clock that started over.
    run.Frames(120);
    ASSERT_GT(TimeManager::Instance()->CurrentMilisecondsCounter(), 1000.0f);
    int loads = 0;
    // The counter's address is the key of the subscription and is used again to remove it at the
    // end.
    ScenariosManager::Instance()->OnGameScenarioLoaded.Subscribe(&loads, [&loads] { ++loads; });
    GameMenuPopUpController* menu = OpenWithButton();
    ASSERT_NE(menu, nullptr);
    run.Click(RectOf(menu->MenuView()->retryButton));
    // The old battle may still be on just after the click, so InBattle alone could hold too early;
    // the load count tells the new battle from the old one.
    ASSERT_TRUE(run.RunUntil([&loads] { return loads == 1 && MenuGameRun::InBattle(); }));
    EXPECT_EQ(ScenariosManager::Instance()->CurrentScenarioDirectoryName(), "Scenario01");
    EXPECT_LT(TimeManager::Instance()->CurrentMilisecondsCounter(), 500.0f) << "the clock starts over";
    EXPECT_EQ(Menu(), nullptr);
    ScenariosManager::Instance()->OnGameScenarioLoaded.Unsubscribe(&loads);
}

TEST_F(GameMenuBattle, MainMenuSavesFirstThenLoadsTheMenuScene) {
    const std::filesystem::path player = run.SaveFolder() / "PlayerManagerSave.corVane";
    // Removed so that the file found after the click must have been written by it.
    std::filesystem::remove(player);
    GameMenuPopUpController* menu = OpenWithButton();
    ASSERT_NE(menu, nullptr);
    run.Click(RectOf(menu->MenuView()->mainMenuButton));
    EXPECT_TRUE(std::filesystem::exists(player)) << "saved before the scene change starts";
    // The scene change takes further frames, unlike the save, which is checked before any are run
    // here.
    ASSERT_TRUE(run.RunUntil([] { return MenuGameRun::Scene() == SceneLabel::MAIN_MENU; }));
    EXPECT_FALSE(ScenariosManager::Instance()->IsBattleRunning());
}

}  // namespace
