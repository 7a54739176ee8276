/*
 * Takes a player with two wins into the third battle, saves it from the in-battle menu, leaves,
 * resumes it from the level select and wins it. Snapshots of the map and the clock, taken while
 * the menu holds the battle, are what the resumed battle is compared with. The steps form one
 * chain: each needs the screen the one before it left, and the pointers to views are fetched again
 * after every change of scene. The winning time then shows whether the part played before the save
 * was counted.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "common/Constants.h"
#include "engine/input/Input.h"
#include "engine/widgets/Text.h"
#include "flow/TimeManager.h"
#include "screens/journey/JourneyGame.h"
#include "screens/journey/JourneySteps.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "support/PointerOrders.h"
#include "ui/battle/TopPanelUIView.h"
#include "ui/framework/LocalizedText.h"
#include "ui/popups/GameMenuPopUpController.h"
#include "ui/popups/GameMenuPopUpView.h"
#include "ui/popups/InfoOKCancelPopUpController.h"
#include "ui/popups/InfoOkCancelPopUpView.h"

namespace {

using namespace journey;

// Who holds each node and with how much: what the player sees of the map.
struct NodeSight {
    // Must match exactly after a resume, while charge and shields may differ by one.
    int parentId;
    int charge;
    int shields;
};

// Copies the values and keys them by node id, so snapshots from before and after a reload can be
// matched whatever order the nodes come in. Without a MapManager the result is empty.
std::map<int, NodeSight> MapInSight() {
    std::map<int, NodeSight> sight;
    if (const MapManager* map = MapManager::Instance()) {
        for (const auto& node : map->MapNodesCollection()) {
            sight[node->NodeId()] = {node->ParentId(), node->Values().ChargeValue(), node->Values().CurrentShields()};
        }
    }
    return sight;
}

// With owners 1, 1 and 2, asking for 1 gives 2; an owner holding nothing gives 0.
int NodesOf(const std::map<int, NodeSight>& sight, int parentId) {
    int count = 0;
    for (const auto& [id, node] : sight) count += node.parentId == parentId ? 1 : 0;
    return count;
}

// Reads the TimeManager without a null check, so call it only while a battle is loaded.
float ClockMs() { return TimeManager::Instance()->CurrentMilisecondsCounter(); }

// From the level select after the first two wins: the third battle, a few orders, the in-battle
// menu through its button and Escape, a save, the main menu, the resume the level select offers,
// and the resumed battle won.
void SaveInBattleAndResume(JourneyGame& game, MainMenuLvlSelectView* levels) {
    ASSERT_NO_FATAL_FAILURE(StartFromLevelSelect(game, *levels, 2));
    // A copy of the name, needed again after the trip through the menu to recognise the resumed
    // battle.
    const std::string folder = Campaign()[2].ScenarioDirectoryName();
    game.Frames(60);
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr) << "no tutorial in the third battle";
    // Eight rounds of 50 frames. A round in which PickOrder finds no order just lets the battle
    // run on, and sender and target are used only when it returns true.
    for (int order = 0; order < 8; ++order) {
        const MapNode* sender = nullptr;
        const MapNode* target = nullptr;
        if (pointerorders::PickOrder(*MapManager::Instance(), sender, target)) {
            ASSERT_TRUE(pointerorders::DragBetween(*game.engine, *sender, *target, game.fingers));
        }
        game.Frames(50);
    }
    // The orders may have decided the battle by now, and a finished one could not go through the
    // pause and save steps below.
    ASSERT_TRUE(JourneyGame::InBattle(folder)) << "the battle is still on";
    EXPECT_GT(NodesOf(MapInSight(), Constants::NODE_PLAYER_PARENT_ID), 1) << "the orders took nodes";

    const auto* panel = game.engine->FindObjectOfType<TopPanelUIView>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NO_FATAL_FAILURE(game.Tap(*panel->menuButton));
    game.Frames(20);
    auto* menu = JourneyGame::Current<GameMenuPopUpController>();
    ASSERT_NE(menu, nullptr) << "the top panel's button opens the menu";
    GameMenuPopUpView* view = menu->MenuView();
    EXPECT_EQ(TextOfKey(view->GetObject(), "GUI_MENU_TITLE"), "Paused");
    EXPECT_EQ(JourneyGame::LabelOf(view->saveButton), JourneyGame::Localized("GUI_MENU_SAVE"));
    EXPECT_FALSE(JourneyGame::ClockCounts()) << "the battle waits while the menu is open";
    // Kept for two checks: the clock must equal it exactly while the menu is open and be above it
    // once the menu has closed.
    const float heldAt = ClockMs();
    game.Frames(30);
    EXPECT_EQ(ClockMs(), heldAt);

    game.Key(engine::KeyCode::Escape);
    game.Frames(20);
    EXPECT_EQ(JourneyGame::Current<GameMenuPopUpController>(), nullptr) << "Escape closes the menu";
    EXPECT_TRUE(JourneyGame::ClockCounts());
    game.Frames(30);
    EXPECT_GT(ClockMs(), heldAt) << "the battle went on";
    game.Key(engine::KeyCode::Escape);
    game.Frames(20);
    // The menu was closed in between, so both the controller and its view are fetched again.
    menu = JourneyGame::Current<GameMenuPopUpController>();
    ASSERT_NE(menu, nullptr) << "Escape opens the menu again";
    view = menu->MenuView();

    // Checked before the tap, so the note seen afterwards must come from this save.
    EXPECT_FALSE(view->IsSavedNoteShown());
    ASSERT_NO_FATAL_FAILURE(game.Tap(*view->saveButton));
    EXPECT_TRUE(view->IsSavedNoteShown()) << "the player is told the game was saved";
    EXPECT_EQ(view->savedNote->GetText(), JourneyGame::Localized("GUI_MENU_SAVED"));
    EXPECT_EQ(JourneyGame::Current<GameMenuPopUpController>(), menu) << "saving leaves the menu open";
    // Clock and map are read while the open menu still holds the battle, so they describe the
    // moment of the save.
    const float savedAt = ClockMs();
    const std::map<int, NodeSight> savedMap = MapInSight();
    game.Frames(30);
    ASSERT_NO_FATAL_FAILURE(game.Tap(*view->mainMenuButton));
    ASSERT_NO_FATAL_FAILURE(game.ReachMenu());

    // Takes the pointer by reference and replaces it, as the view passed in belonged to the menu
    // before the battle.
    ASSERT_NO_FATAL_FAILURE(OpenLevelSelect(game, levels));
    EXPECT_EQ(Looks(*levels), ExpectedLooks(2, "saved")) << "the third scenario holds the saved battle";
    // Refers into the level select, so it is used only up to the tap that asks the question.
    const ScenarioUIElement& saved = *levels->SpawnedRowsCollection[2]->scenarioElement;
    // Compared with the element's own saved colour and sprite, so a new design needs no change
    // here.
    EXPECT_EQ(saved.outlineImg->GetColor(), saved.outlineSavedColor);
    EXPECT_EQ(saved.mainImg->Sprite(), saved.savedLvlSprite);
    ASSERT_NO_FATAL_FAILURE(game.Tap(*saved.button));
    game.Frames(20);
    // The cast gives null both when no pop-up lies on top and when it is of another type, so one
    // check covers both.
    auto* question = dynamic_cast<InfoOKCancelPopUpController*>(JourneyGame::OverlapPopUp());
    ASSERT_NE(question, nullptr) << "the level select asks before resuming";
    EXPECT_EQ(JourneyGame::OneLine(question->InfoView()->mainText->GetObject().GetComponent<engine::Text>()->GetText()),
              JourneyGame::Localized("GUI_LOAD_PROGRESS_INFO"));
    EXPECT_EQ(JourneyGame::Scene(), SceneLabel::MAIN_MENU) << "nothing loads before the answer";

    ASSERT_NO_FATAL_FAILURE(game.Tap(*question->InfoView()->acceptButton));
    ASSERT_TRUE(game.RunUntil([&folder] { return JourneyGame::InBattle(folder); })) << "the saved battle is resumed";
    EXPECT_EQ(JourneyGame::OverlapPopUp(), nullptr);
    // Allows 100 ms either way: a save at 20000 accepts 19900 to 20100, which leaves room for
    // frames that run before the wait notices the battle.
    EXPECT_NEAR(ClockMs(), savedAt, 100.0f) << "the clock goes on from the save";
    const std::map<int, NodeSight> resumedMap = MapInSight();
    // Equal sizes, together with every saved id being found below, prove that both maps hold the
    // same nodes, with none added.
    ASSERT_EQ(resumedMap.size(), savedMap.size());
    for (const auto& [id, node] : savedMap) {
        SCOPED_TRACE(id);
        ASSERT_EQ(resumedMap.count(id), 1U) << "the same nodes";
        EXPECT_EQ(resumedMap.at(id).parentId, node.parentId) << "held by the same side";
        // A saved charge of 12 accepts 11 to 13, since the battle may already have moved on a
        // little.
        EXPECT_NEAR(resumedMap.at(id).charge, node.charge, 1);
        EXPECT_NEAR(resumedMap.at(id).shields, node.shields, 1);
    }
    game.Frames(60);
    EXPECT_TRUE(JourneyGame::ClockCounts()) << "the resumed battle runs";
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr);

    // Won where it was left, the battle counts for its scenario and is no longer kept.
    const int kPoints = Wallet().KPointsAmmount();
    std::string clock;
    // The K-points were read just before this win, so the dialog's payment is measured against the
    // balance without it.
    ASSERT_NO_FATAL_FAILURE(WinTheBattle(game, clock));
    WinPopUpVIew* win = nullptr;
    ASSERT_NO_FATAL_FAILURE(CheckWinDialog(game, 2, kPoints, clock, win));
    // "01:30" becomes 90 seconds and then 90000 ms, the unit of savedAt. A text that is no time
    // gives -1000 and fails.
    EXPECT_GT(SecondsOf(win->mainTimeText->GetText()) * 1000.0f, savedAt) << "the time counts from the start";
    ASSERT_NO_FATAL_FAILURE(game.Tap(*win->exitButton));
    ASSERT_NO_FATAL_FAILURE(game.ReachMenu());
    ASSERT_NO_FATAL_FAILURE(OpenLevelSelect(game, levels));
    // The third node has gone from saved to passed, and the fourth has opened.
    EXPECT_EQ(Looks(*levels), ExpectedLooks(3, "available"));
    EXPECT_EQ(LitStars(*levels->SpawnedRowsCollection[2]->scenarioElement), RecordedStars(2));
    ASSERT_NO_FATAL_FAILURE(CheckStarTotal(game, *levels));
}

class SavedBattleJourneyTest : public ::testing::TestWithParam<journey::Pointer> {};

TEST_P(SavedBattleJourneyTest, ABattleSavedFromTheInBattleMenuIsResumedFromTheLevelSelectWhereItWasAndCountsWhenWon) {
    PlayerFolders folders;
    JourneyGame game(GetParam());
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstTwoScenarios(game));
    // The first two scenarios end on the level select, so its view is looked up instead of opened
    // by a slide.
    auto* levels = game.engine->FindObjectOfType<MainMenuLvlSelectView>();
    ASSERT_NO_FATAL_FAILURE(SaveInBattleAndResume(game, levels));
}

INSTANTIATE_TEST_SUITE_P(Pointers, SavedBattleJourneyTest, journey::Pointers(), journey::PointerName);

}  // namespace
