/*
 * Checks how the path of scenarios on the level select screen is built, scrolled and torn down,
 * and how its header counts stars. Focusing the screen starts a build that adds a row per engine
 * tick, with a line between neighbours, and unfocusing stops it and destroys what was made. Tests
 * about the build focus and tick by hand, while the others call Open and work on the finished
 * path. Scrolling is driven by queued input that takes effect on the next tick; offset 0 is the
 * start of the path and larger offsets lead to later scenarios.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "screens/lvlselect/LvlSelectFixture.h"

namespace {

using lvltest::LvlSelectScreen;
using lvltest::ScenarioUIRow;

// Reads the position relative to the parent, unlike ScreenRect, so callers have to add up the
// levels themselves.
engine::Vector2 Anchored(const engine::Component& component) {
    return component.GetComponent<engine::RectTransform>()->anchoredPosition;
}

TEST(LvlSelectBuildTest, RowsComeOnePerFrameWithALineFromEachButtonToTheNext) {
    LvlSelectScreen scene;
    scene.controller->FocusScreen();
    // Focusing may or may not make the first row at once, so the expected count starts from what
    // is there. From 0 rows the twelfth comes on frame 12, from 1 on frame 11; the remaining
    // frames of the 14 must add nothing.
    const auto first = static_cast<int>(scene.view->SpawnedRowsCollection.size());
    EXPECT_LE(first, 1);
    for (int frame = 1; frame <= 14; ++frame) {
        scene.engine.Tick();
        const auto rows = static_cast<int>(scene.view->SpawnedRowsCollection.size());
        EXPECT_EQ(rows, std::min(12, first + frame)) << "after frame " << frame;
        // The sizes are cast to int because with no rows an unsigned 0 - 1 would wrap round; max
        // then makes it 0 lines.
        EXPECT_EQ(static_cast<int>(scene.view->SpawnedConnectionsCollection.size()), std::max(0, rows - 1));
    }
    EXPECT_FALSE(scene.view->IsBuilding());

    for (int i = 0; i < 12; ++i) {
        const ScenarioUIRow& row = scene.Row(i);
        EXPECT_EQ(row.scenarioElement->CachedInfo().OrderNo(), i + 1) << "catalogue order";
        EXPECT_EQ(row.scenarioElement->Listener(), scene.controller);
        if (i > 0) {
            // Screen y grows downwards, so a smaller y is higher up and the path climbs from the
            // first row.
            EXPECT_LT(row.GetComponent<engine::RectTransform>()->ScreenRect().Center().y,
                      scene.Row(i - 1).GetComponent<engine::RectTransform>()->ScreenRect().Center().y)
                << "row " << i << " lies above the one before";
        }
    }
    for (int i = 1; i < 12; ++i) {
        // Line i - 1 joins row i - 1 to row i, which is why this loop starts at 1.
        const engine::LineRenderer& line = *scene.view->SpawnedConnectionsCollection[static_cast<std::size_t>(i - 1)];
        SCOPED_TRACE("line into row " + std::to_string(i));
        EXPECT_EQ(line.GetObject().Parent(), scene.view->connectionsParent);
        // A button's place on the path is its row's offset plus its own offset inside the row.
        const engine::Vector2 from = Anchored(scene.Row(i - 1)) + Anchored(*scene.Row(i - 1).scenarioElement);
        const engine::Vector2 to = Anchored(scene.Row(i)) + Anchored(*scene.Row(i).scenarioElement);
        EXPECT_EQ(line.GetPosition(0).x, from.x);
        EXPECT_EQ(line.GetPosition(0).y, from.y);
        EXPECT_EQ(line.GetPosition(1).x, to.x);
        EXPECT_EQ(line.GetPosition(1).y, to.y);
        // The line object is moved left by half its width, -5 for a width of 10, while its two
        // points stay at the buttons' own coordinates.
        EXPECT_EQ(Anchored(line).x, -0.5f * line.width);
        EXPECT_EQ(Anchored(line).y, 0.0f);
    }
}

TEST(LvlSelectBuildTest, TheHeaderCountsTheStarsAgainOnceTheRowsAreBuilt) {
    LvlSelectScreen scene;
    scene.controller->FocusScreen();
    scene.engine.Tick();
    // Recorded while the rows are still being built, after the header was first filled, so the old
    // count must stand until the build ends. The 14 frames that follow are more than the rows
    // still to come.
    scene.Wallet().AddFinishedLvl(3001, 1.0f, RewardType::THREE_STARS);
    EXPECT_EQ(scene.StarsText(), "0/36");
    uitest::RunFrames(scene.engine, 14);
    EXPECT_EQ(scene.StarsText(), "3/36");
}

// The reward at index i is recorded for scenario 3001 + i, and scenarios past the end of the list
// stay unfinished. The case without a player has an empty list, so its wallet is not touched.
struct HeaderCase {
    const char* name;
    int scenarios;
    std::vector<RewardType> finished;
    bool withPlayer;
    const char* shown;
};

void PrintTo(const HeaderCase& tested, std::ostream* out) { *out << tested.name; }

class LvlSelectHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(LvlSelectHeaderTest, TheHeaderShowsTheStarsHeldOutOfThreePerScenario) {
    const HeaderCase& tested = GetParam();
    LvlSelectScreen scene(lvltest::NumberedCatalogue(tested.scenarios), tested.withPlayer);
    for (std::size_t i = 0; i < tested.finished.size(); ++i) {
        scene.Wallet().AddFinishedLvl(3001 + static_cast<int>(i), 1.0f, tested.finished[i]);
    }
    scene.Open();
    EXPECT_EQ(scene.StarsText(), tested.shown);
}

using LvlReward = RewardType;
// The first case has six records of three stars and two of one, 6 * 3 + 2 = 20, and the record
// with no stars adds nothing. The total is three for each scenario, 12 * 3 = 36.
INSTANTIATE_TEST_SUITE_P(Records, LvlSelectHeaderTest,
                         ::testing::Values(HeaderCase{"TwentyOfTwelveScenarios",
                                                      12,
                                                      {LvlReward::THREE_STARS, LvlReward::THREE_STARS,
                                                       LvlReward::THREE_STARS, LvlReward::THREE_STARS,
                                                       LvlReward::THREE_STARS, LvlReward::THREE_STARS,
                                                       LvlReward::ONE_STAR, LvlReward::ONE_STAR, LvlReward::ZERO_STARS},
                                                      true,
                                                      "20/36"},
                                           HeaderCase{"NothingYetOfFive", 5, {}, true, "0/15"},
                                           HeaderCase{"NoPlayerManager", 12, {}, false, "0/36"}),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST(LvlSelectBuildTest, UnfocusStopsTheBuildAndDestroysEveryRowAndLine) {
    LvlSelectScreen scene;
    scene.controller->FocusScreen();
    uitest::RunFrames(scene.engine, 4);
    // A Ref gives null once its object is destroyed, so the test can tell destroyed objects from
    // ones merely dropped from the lists; raw pointers would dangle here.
    std::vector<engine::Ref<engine::Object>> made;
    for (ScenarioUIRow* row : scene.view->SpawnedRowsCollection) made.emplace_back(&row->GetObject());
    for (engine::LineRenderer* line : scene.view->SpawnedConnectionsCollection) made.emplace_back(&line->GetObject());
    // Four frames give at least 4 rows and 3 lines, 7 objects. The check keeps the loop over made
    // from passing on an empty list.
    ASSERT_GT(made.size(), 4u);

    scene.controller->UnFocusScreen();
    EXPECT_TRUE(scene.view->SpawnedRowsCollection.empty());
    EXPECT_TRUE(scene.view->SpawnedConnectionsCollection.empty());
    // Enough frames for a whole build, so one that was still running would have put rows back.
    uitest::RunFrames(scene.engine, 14);
    EXPECT_TRUE(scene.view->SpawnedRowsCollection.empty()) << "the build went on after the unfocus";
    for (const engine::Ref<engine::Object>& object : made) EXPECT_EQ(object.Get(), nullptr);
    EXPECT_TRUE(scene.view->connectionsParent->Children().empty());

    scene.Open();
    EXPECT_EQ(scene.view->SpawnedRowsCollection.size(), 12u) << "a second focus builds again";
}

float NodeCentreY(LvlSelectScreen& scene, int index) { return scene.NodeRect(index).Center().y; }

// Asks for the node's full height inside the viewport; a node cut by the top or bottom edge does
// not count, and the horizontal position is not looked at.
bool NodeInView(LvlSelectScreen& scene, int index) {
    const engine::UIRect node = scene.NodeRect(index);
    const engine::UIRect view = scene.Viewport().ScreenRect();
    return node.yMin >= view.yMin && node.yMax <= view.yMax;
}

TEST(LvlSelectBuildTest, ItOpensScrolledToTheFirstScenarioNotYetFinished) {
    struct OpenCase {
        int finished;
        int expectedIndex;
    };
    // Indices count from 0, so with scenarios 1 to 6 finished the first open one is the seventh,
    // index 6. With all 12 finished there is none left and the last row, index 11, is expected.
    for (const OpenCase tested : {OpenCase{0, 0}, OpenCase{6, 6}, OpenCase{12, 11}}) {
        SCOPED_TRACE("finished " + std::to_string(tested.finished));
        LvlSelectScreen scene;
        for (int no = 1; no <= tested.finished; ++no)
            scene.Wallet().AddFinishedLvl(3000 + no, 1.0f, LvlReward::ONE_STAR);
        scene.Open();
        EXPECT_TRUE(NodeInView(scene, tested.expectedIndex));
        // At either end of the path there is nothing further to scroll to, so those two cases rest
        // at the limits instead of in the middle.
        if (tested.finished == 0) {
            EXPECT_EQ(scene.view->ScrollOffset(), 0.0f);
        }
        if (tested.finished == 12) {
            EXPECT_EQ(scene.view->ScrollOffset(), scene.view->MaxScrollOffset());
        }
        if (tested.finished == 6) {
            // Mid-list: the row sits in the middle of the viewport.
            const engine::UIRect row = scene.Row(6).GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_NEAR(row.Center().y, scene.Viewport().ScreenRect().Center().y, 0.5f);
            EXPECT_FALSE(NodeInView(scene, 0));
        }
    }
}

TEST(LvlSelectBuildTest, TheWheelOverThePathClimbsItAndElsewhereDoesNothing) {
    LvlSelectScreen scene;
    scene.Open();
    // Makes sure there is room for more than two steps, so that the single step below is not cut
    // short by the end of the path.
    ASSERT_GT(scene.view->MaxScrollOffset(), 2.0f * lvltest::MainMenuLvlSelectView::kWheelStep);
    const float before = NodeCentreY(scene, 0);
    // The wheel event carries no position, so the mouse has to be over the path before the wheel
    // turns.
    scene.screen->input->QueueMouseMove(scene.Viewport().ScreenRect().Center());
    scene.screen->input->QueueWheel(1.0f);
    scene.engine.Tick();
    EXPECT_EQ(scene.view->ScrollOffset(), lvltest::MainMenuLvlSelectView::kWheelStep);
    EXPECT_FLOAT_EQ(NodeCentreY(scene, 0), before + lvltest::MainMenuLvlSelectView::kWheelStep) << "rows move down";

    // Five steps back from one step up would end four steps below zero, so this shows that the
    // offset stops at 0.
    scene.screen->input->QueueWheel(-5.0f);
    scene.engine.Tick();
    EXPECT_EQ(scene.view->ScrollOffset(), 0.0f) << "no further than the first row";

    // Over the header.
    scene.screen->input->QueueMouseMove({960.0f, 40.0f});
    // Turned in the direction that would scroll from 0; the other way the offset would stay at 0
    // even over the path.
    scene.screen->input->QueueWheel(1.0f);
    scene.engine.Tick();
    EXPECT_EQ(scene.view->ScrollOffset(), 0.0f);
}

// A press on the first button dragged 200 pixels down, by mouse or by finger, then released.
struct DragCase {
    const char* name;
    bool finger;
};

void PrintTo(const DragCase& tested, std::ostream* out) { *out << tested.name; }

class LvlSelectDragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(LvlSelectDragTest, DraggingScrollsThePathAndTheReleaseIsNoTap) {
    const bool finger = GetParam().finger;
    LvlSelectScreen scene;
    scene.Open();
    engine::HeadlessInputBackend& input = *scene.screen->input;
    const engine::Vector2 start = scene.NodeRect(0).Center();
    // Sends one event and ticks once, so that each step of the drag is handled by itself. A finger
    // uses one call with id 7 for all kinds, while the mouse has separate calls for moving and for
    // the button, where anything but Down is a release.
    const auto press = [&](engine::PointerInput::Kind kind, engine::Vector2 at) {
        if (finger) {
            input.QueueFinger(kind, 7, at);
        } else if (kind == engine::PointerInput::Kind::Move) {
            input.QueueMouseMove(at);
        } else {
            input.QueueMouseButton(engine::PointerButton::Left, kind == engine::PointerInput::Kind::Down, at);
        }
        scene.engine.Tick();
    };
    // The log is how this test sees a scenario being started: not at all after the drag, exactly
    // once after the tap.
    engine::LogCapture log;
    // The mouse has to be brought over the button first; a finger has no position until it
    // touches.
    if (!finger) press(engine::PointerInput::Kind::Move, start);
    press(engine::PointerInput::Kind::Down, start);
    press(engine::PointerInput::Kind::Move, {start.x, start.y + 100.0f});
    press(engine::PointerInput::Kind::Move, {start.x, start.y + 200.0f});
    // The path follows the pointer one to one from the very start: two moves of 100 give 200, with
    // nothing lost to a drag threshold.
    EXPECT_FLOAT_EQ(scene.view->ScrollOffset(), 200.0f);
    press(engine::PointerInput::Kind::Up, {start.x, start.y + 200.0f});
    scene.engine.Tick();
    EXPECT_FALSE(log.Contains("cannot be loaded")) << "the drag's release started the scenario";

    // Dragging up brings the first row back; a plain tap afterwards acts.
    const engine::Vector2 again = scene.Viewport().ScreenRect().Center();
    if (!finger) press(engine::PointerInput::Kind::Move, again);
    press(engine::PointerInput::Kind::Down, again);
    // A pull of 500 against an offset of 200 would go 300 past the start, so it ends at 0 whatever
    // the exact distance.
    press(engine::PointerInput::Kind::Move, {again.x, again.y - 500.0f});
    press(engine::PointerInput::Kind::Up, {again.x, again.y - 500.0f});
    EXPECT_EQ(scene.view->ScrollOffset(), 0.0f);
    scene.screen->Click(scene.NodeRect(0).Center());
    EXPECT_EQ(log.Count(LvlSelectScreen::StartLine("Scenario01")), 1);
}

INSTANTIATE_TEST_SUITE_P(Pointers, LvlSelectDragTest,
                         ::testing::Values(DragCase{"Mouse", false}, DragCase{"Finger", true}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST(LvlSelectBuildTest, APressThatStartsOverTheHeaderDoesNotScroll) {
    LvlSelectScreen scene;
    scene.Open();
    engine::HeadlessInputBackend& input = *scene.screen->input;
    input.QueueMouseMove({960.0f, 60.0f});
    input.QueueMouseButton(engine::PointerButton::Left, true, {960.0f, 60.0f});
    scene.engine.Tick();
    // Dragged down by 400, the direction that scrolls away from 0 when the press starts on the
    // path. A zero offset afterwards therefore means the drag was ignored and not that it was
    // stopped at the limit.
    input.QueueMouseMove({960.0f, 460.0f});
    scene.engine.Tick();
    input.QueueMouseButton(engine::PointerButton::Left, false, {960.0f, 460.0f});
    scene.engine.Tick();
    EXPECT_EQ(scene.view->ScrollOffset(), 0.0f);
}

}  // namespace

namespace {

// Everything drawn for a scenario: its element and the parts under it (ring, stars, name plate).
engine::UIRect DrawnExtent(const lvltest::ScenarioUIElement& element) {
    engine::UIRect extent = element.GetComponent<engine::RectTransform>()->ScreenRect();
    for (const engine::RectTransform* part : element.GetObject().GetComponentsInChildren<engine::RectTransform>()) {
        const engine::UIRect rect = part->ScreenRect();
        // A part without area draws nothing, yet its position would still stretch the extent, so
        // it is left out.
        if (rect.Width() <= 0.0f || rect.Height() <= 0.0f) continue;
        extent = {std::min(extent.xMin, rect.xMin), std::min(extent.yMin, rect.yMin), std::max(extent.xMax, rect.xMax),
                  std::max(extent.yMax, rect.yMax)};
    }
    return extent;
}

}  // namespace

TEST(LvlSelectBuildTest, ScrolledToTheEndTheLastScenarioIsWhollyInsideTheViewport) {
    // Runs from a path of a single row to one of 30, so that the ends are checked for short and
    // long paths alike.
    for (const int count : {1, 5, 12, 30}) {
        SCOPED_TRACE("scenarios " + std::to_string(count));
        lvltest::LvlSelectScreen scene(lvltest::NumberedCatalogue(count));
        scene.Open();
        // Far more than the path needs, relying on SetScrollOffset to stop at the largest offset.
        scene.view->SetScrollOffset(1.0e6f);
        const engine::UIRect view = scene.Viewport().ScreenRect();
        const engine::UIRect last = DrawnExtent(scene.Element(count - 1));
        // Only the top edge matters here and only the bottom edge for the first scenario below:
        // the path climbs, so those are the sides where its ends could stick out of the viewport.
        EXPECT_GE(last.yMin, view.yMin) << "the end of the path is cut off at the top";
        scene.view->SetScrollOffset(0.0f);
        const engine::UIRect firstAtStart = DrawnExtent(scene.Element(0));
        EXPECT_LE(firstAtStart.yMax, view.yMax) << "the start of the path is cut off at the bottom";
    }
}
