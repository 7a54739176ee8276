/*
 * Drives the drag that sends charge between nodes, using mouse, keyboard and finger input on a
 * small battle with its interface. A press on one of the player's nodes starts the drag, moving
 * draws a line to the pointer, and a release over a connected node sends the chosen share. The
 * other tests end the drag in different ways and check that nothing is sent. Throughout, camera
 * movement is watched too: it is held from a press on a node until the release, even if the drag
 * itself ends sooner.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/UILayoutFiles.h"
#include "engine/drawing/LineRenderer.h"
#include "simulation/MapManager.h"
#include "tests/ui/BattleHudFixture.h"

namespace {

// Two of the player's nodes, a neighbour of the computer side 2 and one of side 2 without a
// line to the home node.
struct DragMap {
    BattleHudFixture hud;
    int home, enemy, ally, far;
    // Nodes come first because connections need their indices, and the interface starts last, on a
    // finished map. The nodes lie at least 25 units apart, so a press on one cannot be taken for
    // another.
    DragMap() {
        home = hud.battle.AddNode(1, -20, 0, 40);
        enemy = hud.battle.AddNode(2, 20, 0, 10);
        ally = hud.battle.AddNode(1, 0, 15, 10);
        far = hud.battle.AddNode(2, 0, -15, 10);
        hud.battle.Connect(home, enemy);
        hud.battle.Connect(home, ally);
        hud.battle.Connect(enemy, far);
        hud.Start();
    }
    MapNode& Node(int index) const { return hud.battle.Node(index); }
    int Charge(int index) const { return Node(index).Values().ChargeValue(); }
    // The line object may exist while hidden, so being shown means active in the hierarchy, not
    // merely present.
    bool LineShown() const {
        engine::LineRenderer* line = hud.Drag()->SpawnedSelectionLineVisualization();
        return line != nullptr && line->GetObject().ActiveInHierarchy();
    }
};

// One send: the key that picks the share, the percentage it must set, and which of the two
// connected neighbours receives the charge.
struct SendCase {
    const char* name;
    engine::KeyCode percentKey;
    float percent;
    bool toAlly;
};

class DragSendTest : public ::testing::TestWithParam<SendCase> {};

TEST_P(DragSendTest, ReleasedOverAConnectedNodeSendsTheChosenShareAndSelectsTheTarget) {
    const SendCase& c = GetParam();
    DragMap map;
    map.hud.Key(c.percentKey);
    // Asserted first, so that a wrong key binding is not mistaken for a wrong amount sent.
    ASSERT_FLOAT_EQ(map.hud.battle.map->ChargeSendPercentFactor(), c.percent);
    const int target = c.toAlly ? map.ally : map.enemy;

    map.hud.Press(map.hud.ScreenOf(map.home));
    ASSERT_TRUE(map.hud.Drag()->IsDragging());
    EXPECT_EQ(map.hud.Drag()->FirstSelectedNode(), &map.Node(map.home));
    EXPECT_TRUE(map.LineShown());
    EXPECT_FALSE(map.hud.cameraManager->IsCameraMoveEnabled()) << "a drag does not pan";
    // Pointing at the target before releasing mirrors a real drag, where the pointer arrives
    // before the button goes up.
    map.hud.MoveTo(map.hud.ScreenOf(target));
    map.hud.Release(map.hud.ScreenOf(target));

    // The share is rounded down. From 40, a share of 75 percent sends 30 and leaves 10; 25 percent
    // sends 10 and leaves 30.
    const int sent = static_cast<int>(std::floor(40.0f * c.percent / 100.0f));
    EXPECT_EQ(map.Charge(map.home), 40 - sent);
    EXPECT_EQ(map.hud.battle.ChargesInFlight(), 1);
    MapConnection* line = map.hud.battle.map->TryGetNodesConnection(map.Node(map.home), map.Node(target));
    ASSERT_NE(line, nullptr);
    // One packet in flight could be on any line, so this also pins it to the right one.
    EXPECT_EQ(line->ChargesCollection().size(), 1u) << "the packet is on the line to the target";
    EXPECT_EQ(map.hud.selecting->LastSelectedNode(), &map.Node(target)) << "the target is selected";
    EXPECT_FALSE(map.hud.Drag()->IsDragging());
    EXPECT_FALSE(map.LineShown());
    EXPECT_TRUE(map.hud.cameraManager->IsCameraMoveEnabled());
}

INSTANTIATE_TEST_SUITE_P(Shares, DragSendTest,
                         ::testing::Values(SendCase{"AllToTheEnemy", engine::KeyCode::Digit5, 100.0f, false},
                                           SendCase{"HalfToTheAlly", engine::KeyCode::Digit3, 50.0f, true},
                                           SendCase{"ThreeQuartersToTheEnemy", engine::KeyCode::Digit4, 75.0f, false},
                                           SendCase{"QuarterToTheAlly", engine::KeyCode::Digit2, 25.0f, true}),
                         [](const ::testing::TestParamInfo<SendCase>& info) { return std::string(info.param.name); });

enum class ReleaseSpot { EMPTY_SPACE, START_NODE, NODE_WITHOUT_LINE };

struct NoSendCase {
    const char* name;
    ReleaseSpot spot;
};

class DragWithoutSendTest : public ::testing::TestWithParam<NoSendCase> {};

TEST_P(DragWithoutSendTest, ReleasedWhereThereIsNoConnectedNodeSendsNothing) {
    DragMap map;
    // This spot is 20 units straight below the home node and slightly farther from the nearest
    // other node, so no node lies under it.
    engine::Vector2 spot = map.hud.ScreenOfWorld(-20.0f, -20.0f);
    if (GetParam().spot == ReleaseSpot::START_NODE) spot = map.hud.ScreenOf(map.home);
    if (GetParam().spot == ReleaseSpot::NODE_WITHOUT_LINE) spot = map.hud.ScreenOf(map.far);

    map.hud.Press(map.hud.ScreenOf(map.home));
    ASSERT_TRUE(map.hud.Drag()->IsDragging());
    map.hud.MoveTo(spot);
    map.hud.Release(spot);

    EXPECT_EQ(map.Charge(map.home), 40);
    EXPECT_EQ(map.hud.battle.ChargesInFlight(), 0);
    EXPECT_FALSE(map.hud.Drag()->IsDragging());
    EXPECT_FALSE(map.LineShown());
    EXPECT_TRUE(map.hud.cameraManager->IsCameraMoveEnabled());
    // Releasing over the unconnected node is left out here, so this test does not settle which
    // node is selected in that case.
    if (GetParam().spot != ReleaseSpot::NODE_WITHOUT_LINE) {
        EXPECT_EQ(map.hud.selecting->LastSelectedNode(), &map.Node(map.home)) << "the start node stays selected";
    }
}

INSTANTIATE_TEST_SUITE_P(Spots, DragWithoutSendTest,
                         ::testing::Values(NoSendCase{"EmptySpace", ReleaseSpot::EMPTY_SPACE},
                                           NoSendCase{"StartNode", ReleaseSpot::START_NODE},
                                           NoSendCase{"NodeWithoutLine", ReleaseSpot::NODE_WITHOUT_LINE}),
                         [](const ::testing::TestParamInfo<NoSendCase>& info) { return std::string(info.param.name); });

// A finger drags the same way as the mouse; a second finger turns it into a pinch, during
// which the line stays where it was.
TEST(GameUIInputControllerTest, AFingerDragSendsAndASecondFingerHoldsTheLine) {
    DragMap map;
    engine::HeadlessInputBackend& touch = *map.hud.backend;
    // Finger events are only queued here; the following frame delivers them. The number 7
    // identifies the finger and must stay the same from down to up.
    touch.QueueFinger(engine::PointerInput::Kind::Down, 7, map.hud.ScreenOf(map.home));
    map.hud.battle.Frames(1);
    ASSERT_TRUE(map.hud.Drag()->IsDragging());
    touch.QueueFinger(engine::PointerInput::Kind::Move, 7, map.hud.ScreenOfWorld(0.0f, 8.0f));
    map.hud.battle.Frames(1);
    engine::LineRenderer* line = map.hud.Drag()->SpawnedSelectionLineVisualization();
    // The line's second point follows the finger, which has just moved to a height of 8.
    EXPECT_NEAR(line->GetPosition(GameUIInputController::SECOND_POSITION_INDEX).y, 8.0f, 0.01f);

    // The second finger is queued before the first one moves, so that move already belongs to the
    // pinch. The line's end must therefore stay at 8 and not go to -8.
    touch.QueueFinger(engine::PointerInput::Kind::Down, 8, map.hud.ScreenOfWorld(30.0f, 30.0f));
    touch.QueueFinger(engine::PointerInput::Kind::Move, 7, map.hud.ScreenOfWorld(0.0f, -8.0f));
    map.hud.battle.Frames(1);
    EXPECT_NEAR(line->GetPosition(GameUIInputController::SECOND_POSITION_INDEX).y, 8.0f, 0.01f) << "a pinch runs";
    touch.QueueFinger(engine::PointerInput::Kind::Up, 8, map.hud.ScreenOfWorld(30.0f, 30.0f));
    touch.QueueFinger(engine::PointerInput::Kind::Move, 7, map.hud.ScreenOf(map.enemy));
    map.hud.battle.Frames(1);
    ASSERT_TRUE(map.hud.Drag()->IsDragging()) << "lifting the second finger keeps the drag";
    touch.QueueFinger(engine::PointerInput::Kind::Up, 7, map.hud.ScreenOf(map.enemy));
    map.hud.battle.Frames(1);
    // No share key was pressed, so the default applies: all 40 leave the home node.
    EXPECT_EQ(map.Charge(map.home), 0);
    EXPECT_EQ(map.hud.battle.ChargesInFlight(), 1);
    EXPECT_FALSE(map.hud.Drag()->IsDragging());
}

TEST(GameUIInputControllerTest, APressOnAnEnemyNodeSelectsItAndStartsNoDrag) {
    DragMap map;
    map.hud.Press(map.hud.ScreenOf(map.enemy));
    EXPECT_EQ(map.hud.selecting->LastSelectedNode(), &map.Node(map.enemy));
    EXPECT_FALSE(map.hud.Drag()->IsDragging());
    EXPECT_FALSE(map.LineShown());
    EXPECT_FALSE(map.hud.cameraManager->IsCameraMoveEnabled()) << "a press on any node holds the map";
    // The pointer ends on a node connected to the enemy node, so the owner of the start node is
    // the only thing that prevents a send.
    map.hud.MoveTo(map.hud.ScreenOf(map.home));
    map.hud.Release(map.hud.ScreenOf(map.home));
    EXPECT_EQ(map.hud.battle.ChargesInFlight(), 0) << "an enemy node sends nothing";
    EXPECT_EQ(map.Charge(map.enemy), 10);
    EXPECT_TRUE(map.hud.cameraManager->IsCameraMoveEnabled());
}

TEST(GameUIInputControllerTest, TheLineRunsFromTheStartNodeToThePointer) {
    DragMap map;
    map.hud.Press(map.hud.ScreenOf(map.home));
    const engine::Vector2 pointer = map.hud.ScreenOfWorld(-5.0f, 7.0f);
    map.hud.MoveTo(pointer);
    engine::LineRenderer* line = map.hud.Drag()->SpawnedSelectionLineVisualization();
    ASSERT_NE(line, nullptr);
    const engine::Vector3 start = line->GetPosition(GameUIInputController::FIRST_POSITION_INDEX);
    const engine::Vector3 end = line->GetPosition(GameUIInputController::SECOND_POSITION_INDEX);
    // The start is the home node's own position and can be compared exactly. The end went from
    // world to screen and back, hence the tolerance of 0.01.
    EXPECT_FLOAT_EQ(start.x, -20.0f);
    EXPECT_FLOAT_EQ(start.y, 0.0f);
    EXPECT_NEAR(end.x, -5.0f, 0.01f);
    EXPECT_NEAR(end.y, 7.0f, 0.01f);
    EXPECT_FLOAT_EQ(end.z, 0.0f);
    // The first two checks tie the line to its theme entries. The next two fix the values
    // themselves, so changing them in the theme fails this test as well.
    UILayoutFiles theme;
    EXPECT_FLOAT_EQ(line->width, theme.ThemeSize("HudDragLineWidth"));
    EXPECT_EQ(line->color, theme.ThemeColor("HudDragLine"));
    EXPECT_FLOAT_EQ(line->width, 0.12f);
    EXPECT_FLOAT_EQ(line->color.a, 0.8f);
}

TEST(GameUIInputControllerTest, ADragWhoseStartNodeIsCapturedEndsAtOnce) {
    DragMap map;
    map.hud.Press(map.hud.ScreenOf(map.home));
    ASSERT_TRUE(map.hud.Drag()->IsDragging());
    ASSERT_FALSE(map.hud.cameraManager->IsCameraMoveEnabled());

    // A packet of side 2 too big to hold arrives.
    map.Node(map.home).CheckChargeCollide(100, 2);
    // A packet of 100 against a charge of 40 is enough for side 2 to take the node.
    ASSERT_EQ(map.Node(map.home).ParentId(), 2);
    // No frame has run since the capture, so the drag must end within the capture itself and not
    // at the next update.
    EXPECT_FALSE(map.hud.Drag()->IsDragging());
    EXPECT_EQ(map.hud.Drag()->FirstSelectedNode(), nullptr);
    EXPECT_FALSE(map.LineShown());
    EXPECT_FALSE(map.hud.cameraManager->IsCameraMoveEnabled()) << "the held press still holds the map";

    // Read after the capture, because the node no longer holds its original 40. The release over a
    // connected node must leave this value unchanged.
    const int charge = map.Charge(map.home);
    map.hud.Release(map.hud.ScreenOf(map.enemy));
    EXPECT_EQ(map.hud.battle.ChargesInFlight(), 0);
    EXPECT_EQ(map.Charge(map.home), charge);
    EXPECT_TRUE(map.hud.cameraManager->IsCameraMoveEnabled());
}

struct CancelCase {
    const char* name;
    bool byRightClick;
};

class DragCancelTest : public ::testing::TestWithParam<CancelCase> {};

// Cancels while the left button is still down and the pointer is over a connected node, where a
// running drag would send on release.
TEST_P(DragCancelTest, EscOrARightClickEndsTheDragWithoutSending) {
    DragMap map;
    map.hud.Press(map.hud.ScreenOf(map.home));
    map.hud.MoveTo(map.hud.ScreenOf(map.enemy));
    ASSERT_TRUE(map.hud.Drag()->IsDragging());
    if (GetParam().byRightClick) {
        map.hud.RightClick(map.hud.ScreenOf(map.enemy));
    } else {
        map.hud.Key(engine::KeyCode::Escape);
    }
    EXPECT_FALSE(map.hud.Drag()->IsDragging());
    EXPECT_FALSE(map.LineShown());
    EXPECT_FALSE(map.hud.cameraManager->IsCameraMoveEnabled()) << "the held press still holds the map";
    // The release is still needed after a cancel: it gives the camera back, and it must not be
    // taken as the end of a drag.
    map.hud.Release(map.hud.ScreenOf(map.enemy));
    EXPECT_EQ(map.hud.battle.ChargesInFlight(), 0);
    EXPECT_EQ(map.Charge(map.home), 40);
    EXPECT_TRUE(map.hud.cameraManager->IsCameraMoveEnabled());
}

INSTANTIATE_TEST_SUITE_P(Ways, DragCancelTest,
                         ::testing::Values(CancelCase{"Escape", false}, CancelCase{"RightClick", true}),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// Holding and moving on empty map pans; the same movement in a drag leaves the camera alone.
TEST(GameUIInputControllerTest, TheCameraPansOnEmptyMapButNotDuringADrag) {
    // A fresh map for each pass keeps the first pass's camera movement out of the second.
    for (bool fromNode : {false, true}) {
        DragMap map;
        const engine::Vector3 before = map.hud.cameraObject->GetTransform().Position();
        // The point (-10, -10) is more than 11 units from every node, so the press lands on empty
        // map.
        const engine::Vector2 start = fromNode ? map.hud.ScreenOf(map.home) : map.hud.ScreenOfWorld(-10.0f, -10.0f);
        map.hud.Press(start);
        // Ten small moves add up to 200 pixels across and 50 up or down, the same in both passes,
        // so only the starting point differs.
        for (int step = 1; step <= 10; ++step) map.hud.MoveTo(start + engine::Vector2{20.0f * step, 5.0f * step});
        // The extra frames give a camera that follows with a delay time to move before it is
        // measured.
        map.hud.battle.Frames(20);
        const engine::Vector3 after = map.hud.cameraObject->GetTransform().Position();
        // Adding the sizes of both shifts keeps movements in opposite directions from cancelling
        // out.
        const float moved = std::abs(after.x - before.x) + std::abs(after.y - before.y);
        if (fromNode) {
            EXPECT_FLOAT_EQ(moved, 0.0f) << "the drag panned the camera";
            EXPECT_TRUE(map.hud.Drag()->IsDragging());
        } else {
            EXPECT_GT(moved, 1.0f) << "a hold on empty map pans";
        }
        map.hud.Release(start);
    }
}

}  // namespace
