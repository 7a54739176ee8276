/*
 * Plays group selection and charge sending on a small fixed map, using the mouse, modifiers, keys
 * and touch. GroupMap places five nodes whose links decide who can send where; a test builds a
 * selection, then drags or presses a digit, and reads the result from node charges, charges in
 * flight, selection ids and markers. Other tests look at the feedback of a drag: the colour and
 * end of each sender's line, the note shown on a refused release, and the camera, which must stay
 * still while a node is pressed. Modifiers are shared input state that lasts until set again, so
 * helpers clear them after use.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/CommonExtensions.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "simulation/MapManager.h"
#include "tests/ui/BattleHudFixture.h"
#include "ui/battle/MapNodeVisualization.h"
#include "ui/battle/SelectionOverlay.h"

namespace {

// Three of the player's nodes in a row above a computer node linked to all three, and a
// second computer node linked to the third only:
//
//     left (-12, 6)   middle (0, 6)   right (12, 6)
//                    target (0, -6)             lone (12, -10), linked to right only
struct GroupMap {
    BattleHudFixture hud;
    // The last argument is the starting charge, and the expected values below are worked out from
    // it: 40, 20 and 30 for the player's row. Links are made before Start, and lone is tied to
    // right alone so that left and middle have a node they cannot reach.
    int left, middle, right, target, lone;
    GroupMap() {
        left = hud.battle.AddNode(1, -12, 6, 40);
        middle = hud.battle.AddNode(1, 0, 6, 20);
        right = hud.battle.AddNode(1, 12, 6, 30);
        target = hud.battle.AddNode(2, 0, -6, 10);
        lone = hud.battle.AddNode(2, 12, -10, 10);
        hud.battle.Connect(left, target);
        hud.battle.Connect(middle, target);
        hud.battle.Connect(right, target);
        hud.battle.Connect(right, lone);
        hud.Start();
    }
    MapNode& Node(int index) const { return hud.battle.Node(index); }
    int Charge(int index) const { return Node(index).Values().ChargeValue(); }
    engine::Input& Input() { return hud.battle.engine.GetInput(); }
    void Hold(engine::HeldModifiers held) { Input().SetModifiers(held); }
    // The modifiers go down before the press and are cleared after the release, so the whole click
    // is seen as modified and the next input is plain again.
    void ClickWith(engine::HeldModifiers held, int node) {
        Hold(held);
        hud.Press(hud.ScreenOf(node));
        hud.Release(hud.ScreenOf(node));
        Hold({});
    }
    // The move between press and release is what puts the pointer over the second node while the
    // button is still down. Modifiers are left as they are, which after ClickWith means none.
    void Drag(int from, int to) {
        hud.Press(hud.ScreenOf(from));
        hud.MoveTo(hud.ScreenOf(to));
        hud.Release(hud.ScreenOf(to));
    }
    // Ids come in the order the selection holds its nodes, and the tests compare whole vectors, so
    // a changed order fails as well as a changed set.
    std::vector<int> Selected() const {
        std::vector<int> ids;
        for (MapNode* node : hud.selecting->SelectedNodes()) ids.push_back(node->NodeId());
        return ids;
    }
    // Turns the map indexes the tests use into node ids, so that they can be compared with
    // Selected.
    std::vector<int> Ids(std::initializer_list<int> nodes) const {
        std::vector<int> ids;
        for (int node : nodes) ids.push_back(Node(node).NodeId());
        return ids;
    }
    // A node whose visualization is of another type reports false rather than failing, so a false
    // result alone does not prove that a marker was there and hidden.
    bool MarkerShown(int node) const {
        auto* drawing = dynamic_cast<MapNodeVisualization*>(Node(node).CachedNodeVisualization());
        return drawing != nullptr && drawing->SelectionVisualization()->ActiveSelf();
    }
    engine::Vector3 CameraAt() const { return hud.cameraObject->GetTransform().Position(); }
};

enum class GroupWay { SHIFT_CLICKS, CTRL_CLICKS, BOX, SELECT_ALL_KEY, CTRL_A };

// One way of making the group. rightSends tells whether that way also takes in the right node,
// which sets both the expected selection and the expected charges.
struct GroupCase {
    const char* name;
    GroupWay way;
    bool rightSends;
};

class GroupSelectTest : public ::testing::TestWithParam<GroupCase> {};

// However the group is made, a drag from one of its nodes sends from every one of them.
TEST_P(GroupSelectTest, EverySelectedNodeSendsItsShareToTheTarget) {
    const GroupCase& c = GetParam();
    GroupMap map;
    map.hud.Key(engine::KeyCode::Digit3);  // 50 %
    switch (c.way) {
        case GroupWay::SHIFT_CLICKS:
        case GroupWay::CTRL_CLICKS: {
            // The second value is Ctrl and the third is Shift; elsewhere in these tests {false,
            // false, true} is therefore a Shift click.
            const engine::HeldModifiers held{false, c.way == GroupWay::CTRL_CLICKS, c.way == GroupWay::SHIFT_CLICKS};
            map.ClickWith(held, map.left);
            map.ClickWith(held, map.middle);
            break;
        }
        case GroupWay::BOX: {
            // From above-left of `left` to below-right of `middle`, clear of `right`.
            const engine::Vector2 from = map.hud.ScreenOfWorld(-16.0f, 10.0f);
            // The corners span x from -16 to 5 and y from 10 down to 2. Left (-12, 6) and middle
            // (0, 6) lie inside; right is outside at x 12, and target is outside at y -6.
            const engine::Vector2 to = map.hud.ScreenOfWorld(5.0f, 2.0f);
            const engine::Vector3 cameraBefore = map.CameraAt();
            // Shift has to be down before the press, since the very next check expects box
            // selection to have started from that press.
            map.Hold({false, false, true});
            map.hud.Press(from);
            ASSERT_TRUE(map.hud.Drag()->IsBoxSelecting());
            map.hud.MoveTo((from + to) * 0.5f);
            map.hud.MoveTo(to);
            ASSERT_TRUE(map.hud.Drag()->Overlay()->IsBoxShown());
            {
                // The box spans the two pointer positions where the player sees them.
                const engine::Vector2 screen = map.hud.battle.engine.ScreenSize();
                // Pointer positions are in screen pixels while the box is measured in reference
                // units, so both corners are converted first. The start is the upper left corner
                // and gives the minimum on both axes.
                const engine::Vector2 a = engine::Canvas::ScreenToReference(from, screen);
                const engine::Vector2 b = engine::Canvas::ScreenToReference(to, screen);
                const engine::UIRect box = map.hud.Drag()->Overlay()->box->ScreenRect();
                EXPECT_NEAR(box.xMin, a.x, 0.5f);
                EXPECT_NEAR(box.yMin, a.y, 0.5f);
                EXPECT_NEAR(box.xMax, b.x, 0.5f);
                EXPECT_NEAR(box.yMax, b.y, 0.5f);
            }
            map.hud.Release(to);
            map.Hold({});
            // Waits before reading the camera, so that a pan that only takes effect over later
            // frames would still be caught.
            map.hud.battle.Frames(20);
            EXPECT_FALSE(map.hud.Drag()->Overlay()->IsBoxShown());
            const engine::Vector3 cameraAfter = map.CameraAt();
            EXPECT_FLOAT_EQ(cameraAfter.x, cameraBefore.x) << "drawing a box does not pan";
            EXPECT_FLOAT_EQ(cameraAfter.y, cameraBefore.y) << "drawing a box does not pan";
            break;
        }
        case GroupWay::SELECT_ALL_KEY: map.hud.Key(engine::KeyCode::A); break;
        case GroupWay::CTRL_A:
            // Here Ctrl travels inside the key event instead of being set with Hold, so no
            // modifier has to be cleared afterwards. The event is only queued, and the frame after
            // it lets the game handle it.
            map.hud.backend->QueueGameKey({engine::KeyCode::A, false, true, false});
            map.hud.battle.Frames(1);
            break;
    }
    std::vector<int> group = map.Ids({map.left, map.middle});
    if (c.rightSends) group = map.Ids({map.left, map.middle, map.right});
    // Fatal on purpose: with a wrong group, the marker and charge checks below would only repeat
    // the same failure.
    ASSERT_EQ(map.Selected(), group);
    EXPECT_TRUE(map.MarkerShown(map.left));
    EXPECT_TRUE(map.MarkerShown(map.middle));
    EXPECT_EQ(map.MarkerShown(map.right), c.rightSends);

    // The drag starts from middle, not from the first selected node, to show that any member can
    // start a send for the group.
    map.Drag(map.middle, map.target);

    // At 50 percent, left goes from 40 to 20, middle from 20 to 10, and right from 30 to 15 if it
    // is selected. Each sender puts one charge in flight, hence 3 or 2.
    EXPECT_EQ(map.Charge(map.left), 20);
    EXPECT_EQ(map.Charge(map.middle), 10);
    EXPECT_EQ(map.Charge(map.right), c.rightSends ? 15 : 30);
    EXPECT_EQ(map.hud.battle.ChargesInFlight(), c.rightSends ? 3 : 2);
    EXPECT_EQ(map.Selected(), group) << "the group stays for the next send";
    EXPECT_FALSE(map.MarkerShown(map.target));
}

// The case names become part of the test names, where GoogleTest allows only letters, digits and
// underscores and requires each to be unique.
INSTANTIATE_TEST_SUITE_P(Ways, GroupSelectTest,
                         ::testing::Values(GroupCase{"ShiftClicks", GroupWay::SHIFT_CLICKS, false},
                                           GroupCase{"CtrlClicks", GroupWay::CTRL_CLICKS, false},
                                           GroupCase{"ShiftBox", GroupWay::BOX, false},
                                           GroupCase{"KeyA", GroupWay::SELECT_ALL_KEY, true},
                                           GroupCase{"CtrlA", GroupWay::CTRL_A, true}),
                         [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST(NodeGroupTest, AModifiedClickTakesANodeOutAndAPlainClickLeavesItAlone) {
    GroupMap map;
    map.hud.Key(engine::KeyCode::A);
    // The same Shift click that adds a node removes it when it is already in the group.
    map.ClickWith({false, false, true}, map.middle);
    EXPECT_EQ(map.Selected(), map.Ids({map.left, map.right}));
    EXPECT_FALSE(map.MarkerShown(map.middle));

    map.ClickWith({}, map.right);
    EXPECT_EQ(map.Selected(), map.Ids({map.right})) << "a plain click returns to one node";
    EXPECT_FALSE(map.MarkerShown(map.left));
    EXPECT_TRUE(map.MarkerShown(map.right));
    EXPECT_EQ(map.hud.selecting->LastSelectedNode(), &map.Node(map.right));

    // The only selected node stays selected.
    map.ClickWith({false, false, true}, map.right);
    EXPECT_EQ(map.Selected(), map.Ids({map.right}));
    // An enemy node does not join a group.
    map.ClickWith({false, false, true}, map.target);
    EXPECT_EQ(map.Selected(), map.Ids({map.right}));
}

TEST(NodeGroupTest, AGroupLosesANodeThatChangesOwner) {
    GroupMap map;
    map.hud.Key(engine::KeyCode::A);
    // An arriving charge of 100 from player 2 outweighs middle's 20, so the node changes owner at
    // once, as the assertion confirms. The selection is read only after a frame has passed.
    map.Node(map.middle).CheckChargeCollide(100, 2);
    ASSERT_EQ(map.Node(map.middle).ParentId(), 2);
    map.hud.battle.Frames(1);
    EXPECT_EQ(map.Selected(), map.Ids({map.left, map.right}));
    EXPECT_FALSE(map.MarkerShown(map.middle));

    // Taken after the capture, because the fight itself changed the charge; only a later send
    // could alter it from here on.
    const int lostCharge = map.Charge(map.middle);
    map.Drag(map.left, map.target);
    EXPECT_EQ(map.Charge(map.middle), lostCharge) << "the lost node sends nothing";
    EXPECT_EQ(map.hud.battle.ChargesInFlight(), 2);
}

// The map unloaded under a group: the selection forgets every node and names none of them.
TEST(NodeGroupTest, AGroupWhoseMapIsUnloadedKeepsNoNode) {
    GroupMap map;
    map.hud.Key(engine::KeyCode::A);
    ASSERT_EQ(map.hud.selecting->SelectedNodes().size(), 3u);
    int namedAfterUnload = 0;
    // Subscribed after the group is made, so the counter sees only events raised by the unload and
    // the frames that follow.
    map.hud.selecting->OnMapNodeSelected.Subscribe([&](MapNode&) { ++namedAfterUnload; });
    map.hud.battle.map->UnloadContent();
    map.hud.battle.Frames(2);
    EXPECT_TRUE(map.hud.selecting->SelectedNodes().empty());
    EXPECT_EQ(map.hud.selecting->LastSelectedNode(), nullptr);
    EXPECT_EQ(namedAfterUnload, 0);
}

// Where the pointer rests when the digit is pressed; both flags false means empty space.
struct DigitCase {
    const char* name;
    bool overTarget;
    bool overLone;
};

class DigitOverNodeTest : public ::testing::TestWithParam<DigitCase> {};

// A digit always chooses the share; over a node a selected node reaches, it also sends it.
TEST_P(DigitOverNodeTest, ADigitOverAReachableNodeSendsThatShare) {
    const DigitCase& c = GetParam();
    GroupMap map;
    map.ClickWith({false, false, true}, map.left);
    map.ClickWith({false, false, true}, map.middle);
    engine::Vector2 pointer = map.hud.ScreenOfWorld(-20.0f, -12.0f);
    if (c.overTarget) pointer = map.hud.ScreenOf(map.target);
    if (c.overLone) pointer = map.hud.ScreenOf(map.lone);
    // The pointer must be in place before the key, since the digit acts on whatever node is under
    // it at that moment.
    map.hud.MoveTo(pointer);
    map.hud.Key(engine::KeyCode::Digit2);  // 25 %

    EXPECT_FLOAT_EQ(map.hud.battle.map->ChargeSendPercentFactor(), 25.0f);
    // A quarter of 40 is 10, leaving 30, and a quarter of 20 is 5, leaving 15. Away from the
    // target nothing is sent, although the share itself has still changed to 25.
    EXPECT_EQ(map.Charge(map.left), c.overTarget ? 30 : 40);
    EXPECT_EQ(map.Charge(map.middle), c.overTarget ? 15 : 20);
    EXPECT_EQ(map.Charge(map.right), 30) << "an unselected node never sends";
    EXPECT_EQ(map.hud.battle.ChargesInFlight(), c.overTarget ? 2 : 0);
    // Unlike a refused drag, a digit over an unreachable node stays silent.
    EXPECT_FALSE(map.hud.Drag()->Overlay()->IsNoteShown());
}

INSTANTIATE_TEST_SUITE_P(Pointer, DigitOverNodeTest,
                         ::testing::Values(DigitCase{"OverTheTarget", true, false},
                                           DigitCase{"OverEmptySpace", false, false},
                                           DigitCase{"OverANodeNoSelectedNodeReaches", false, true}),
                         [](const ::testing::TestParamInfo<DigitCase>& info) { return std::string(info.param.name); });

// One finger held still on a node adds it to the selection; the drag that follows sends from
// the whole group.
TEST(NodeGroupTest, ALongPressAddsANodeAndTheFingerThenSendsFromTheGroup) {
    GroupMap map;
    map.hud.Key(engine::KeyCode::Digit5);  // 100 %
    map.ClickWith({}, map.left);
    engine::HeadlessInputBackend& touch = *map.hud.backend;
    touch.QueueFinger(engine::PointerInput::Kind::Down, 3, map.hud.ScreenOf(map.middle));
    map.hud.battle.Frames(1);
    EXPECT_EQ(map.Selected(), map.Ids({map.left})) << "a press alone changes nothing yet";
    // The long press needs the finger down and still for a while: one frame was not enough, 45
    // more are. The short touch test below stays under the threshold with 10.
    map.hud.battle.Frames(45);
    EXPECT_EQ(map.Selected(), map.Ids({map.left, map.middle}));
    EXPECT_TRUE(map.MarkerShown(map.middle));

    // The same finger goes on without lifting, so the press that added middle also becomes the
    // drag. Move and Up get a frame each, so the pointer is over the target before it is released.
    touch.QueueFinger(engine::PointerInput::Kind::Move, 3, map.hud.ScreenOf(map.target));
    map.hud.battle.Frames(1);
    touch.QueueFinger(engine::PointerInput::Kind::Up, 3, map.hud.ScreenOf(map.target));
    map.hud.battle.Frames(1);
    // At 100 percent both senders are emptied, 40 to 0 and 20 to 0, with one charge in flight from
    // each.
    EXPECT_EQ(map.Charge(map.left), 0);
    EXPECT_EQ(map.Charge(map.middle), 0);
    EXPECT_EQ(map.hud.battle.ChargesInFlight(), 2);
    EXPECT_EQ(map.Selected(), map.Ids({map.left, map.middle}));
}

// All three nodes are selected first, so ending with middle alone shows that a short touch
// replaces the group, where a long press would add to it.
TEST(NodeGroupTest, AShortTouchOnANodeSelectsItAlone) {
    GroupMap map;
    map.hud.Key(engine::KeyCode::A);
    engine::HeadlessInputBackend& touch = *map.hud.backend;
    touch.QueueFinger(engine::PointerInput::Kind::Down, 3, map.hud.ScreenOf(map.middle));
    map.hud.battle.Frames(10);
    touch.QueueFinger(engine::PointerInput::Kind::Up, 3, map.hud.ScreenOf(map.middle));
    map.hud.battle.Frames(1);
    EXPECT_EQ(map.Selected(), map.Ids({map.middle}));
}

// The drag line from every sender ends at the centre of the node under the pointer, in the
// refused look where its sender has no connection to it.
TEST(DragFeedbackTest, TheLinesSnapToTheNodeAndShowWhichSenderCannotReachIt) {
    GroupMap map;
    map.ClickWith({false, false, true}, map.left);
    map.ClickWith({false, false, true}, map.right);
    GameUIInputController& drag = *map.hud.Drag();
    map.hud.Press(map.hud.ScreenOf(map.left));
    // The node under the press has its own line, while the other selected senders are drawn by
    // GroupLines. With left pressed and only right beside it, the front group line belongs to
    // right.
    engine::LineRenderer* line = drag.SpawnedSelectionLineVisualization();
    ASSERT_NE(line, nullptr);
    const engine::Color normal = line->color;
    // If both looks had the same colour, the colour checks below could not tell a refused line
    // from a normal one.
    ASSERT_NE(normal, drag.refusedLineColor);
    ASSERT_FALSE(drag.GroupLines().empty());
    engine::LineRenderer* rightLine = drag.GroupLines().front().Get();

    // Just off the lone node's centre, still on its circle.
    map.hud.MoveTo(map.hud.ScreenOfWorld(12.4f, -10.3f));
    // The pointer is 0.4 and 0.3 off the centre, a distance of 0.5, yet the line ends exactly at
    // (12, -10) because it snaps to the node.
    EXPECT_FLOAT_EQ(line->GetPosition(GameUIInputController::SECOND_POSITION_INDEX).x, 12.0f);
    EXPECT_FLOAT_EQ(line->GetPosition(GameUIInputController::SECOND_POSITION_INDEX).y, -10.0f);
    EXPECT_EQ(line->color, drag.refusedLineColor) << "left has no line to the lone node";
    EXPECT_FLOAT_EQ(rightLine->GetPosition(GameUIInputController::FIRST_POSITION_INDEX).x, 12.0f);
    EXPECT_FLOAT_EQ(rightLine->GetPosition(GameUIInputController::SECOND_POSITION_INDEX).y, -10.0f);
    EXPECT_EQ(rightLine->color, normal) << "right reaches it";

    map.hud.MoveTo(map.hud.ScreenOfWorld(0.3f, -6.2f));
    EXPECT_FLOAT_EQ(line->GetPosition(GameUIInputController::SECOND_POSITION_INDEX).x, 0.0f);
    EXPECT_EQ(line->color, normal);
    EXPECT_EQ(rightLine->color, normal);

    // Off every node the line follows the pointer again.
    map.hud.MoveTo(map.hud.ScreenOfWorld(-5.0f, -2.0f));
    // With no node to snap to, the end comes from the pointer's screen position turned back into
    // world units, so a small rounding error is allowed.
    EXPECT_NEAR(line->GetPosition(GameUIInputController::SECOND_POSITION_INDEX).x, -5.0f, 0.01f);
    EXPECT_EQ(line->color, normal);
    map.hud.Release(map.hud.ScreenOfWorld(-5.0f, -2.0f));
    // The line is read again after the release, so the test counts on it being hidden and not
    // destroyed.
    EXPECT_FALSE(rightLine->GetObject().ActiveInHierarchy());
}

enum class RefusalSpot { UNLINKED_NODE, EMPTY_SPACE, START_NODE, LINKED_NODE };

// noted tells whether releasing a drag from left at that spot should bring up the note.
struct RefusalCase {
    const char* name;
    RefusalSpot spot;
    bool noted;
};

class DragRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(DragRefusalTest, OnlyAReleaseOverANodeNoSenderReachesShowsTheNote) {
    const RefusalCase& c = GetParam();
    GroupMap map;
    // Empty space is the starting value, and the other spots replace it.
    engine::Vector2 spot = map.hud.ScreenOfWorld(-20.0f, -12.0f);
    if (c.spot == RefusalSpot::UNLINKED_NODE) spot = map.hud.ScreenOf(map.lone);
    if (c.spot == RefusalSpot::START_NODE) spot = map.hud.ScreenOf(map.left);
    if (c.spot == RefusalSpot::LINKED_NODE) spot = map.hud.ScreenOf(map.target);
    map.hud.Press(map.hud.ScreenOf(map.left));
    map.hud.MoveTo(spot);
    map.hud.Release(spot);

    SelectionOverlay& overlay = *map.hud.Drag()->Overlay();
    ASSERT_EQ(overlay.IsNoteShown(), c.noted);
    // Left alone is dragging, so a release on the linked target sends one charge and the other
    // spots send none.
    EXPECT_EQ(map.hud.battle.ChargesInFlight(), c.spot == RefusalSpot::LINKED_NODE ? 1 : 0);
    if (!c.noted) return;
    EXPECT_EQ(overlay.noteText->GetText(), CommonExtensions::Localize(GameUIInputController::NOT_CONNECTED_KEY));
    EXPECT_FALSE(overlay.noteText->GetText().empty());
    // The two waits bracket the note's lifetime: it is still there after 60 frames and gone after
    // 120.
    map.hud.battle.Frames(60);
    EXPECT_TRUE(overlay.IsNoteShown()) << "shown for a moment";
    map.hud.battle.Frames(60);
    EXPECT_FALSE(overlay.IsNoteShown()) << "and gone after about a second and a half";
}

// Let go low on the refusing node, the note must still clear the node and its charge, also with
// the map seen close (60 reference pixels a unit).
TEST(DragRefusalNoteTest, TheNoteSitsAboveTheRefusingNodeWhereverOnItThePointerLetsGo) {
    // Lets go below, at and above the centre of lone, for example at y -10.8 for the first pass.
    // Each pass builds its own map, so no note or camera setting carries over.
    for (const float dy : {-0.8f, 0.0f, 0.8f}) {
        SCOPED_TRACE(dy);
        GroupMap map;
        // Centred at y -2 with a half height of 9, the view reaches from -11 to 7, so left at y 6
        // and the lowest release point at -10.8 both stay on screen.
        map.hud.cameraObject->GetTransform().SetPosition({0.0f, -2.0f, -10.0f});
        map.hud.camera->orthographicSize = 9.0f;
        const engine::Vector2 spot = map.hud.ScreenOfWorld(12.0f, -10.0f + dy);
        map.hud.Press(map.hud.ScreenOf(map.left));
        map.hud.MoveTo(spot);
        map.hud.Release(spot);
        SelectionOverlay& overlay = *map.hud.Drag()->Overlay();
        ASSERT_TRUE(overlay.IsNoteShown());
        const engine::UIRect note = overlay.noteRect->ScreenRect();
        const engine::Vector2 nodeTop =
            map.hud.ScreenOfWorld(12.0f, -10.0f + MapNodeVisualization::DEFAULT_SELECTION_RADIUS);
        // Screen y grows downwards, so yMax is the note's lower edge, and it must be no lower than
        // the top of the node's selection ring.
        EXPECT_LE(note.yMax, nodeTop.y) << "the note covers the node";
    }
}

INSTANTIATE_TEST_SUITE_P(Spots, DragRefusalTest,
                         ::testing::Values(RefusalCase{"UnlinkedNode", RefusalSpot::UNLINKED_NODE, true},
                                           RefusalCase{"EmptySpace", RefusalSpot::EMPTY_SPACE, false},
                                           RefusalCase{"StartNode", RefusalSpot::START_NODE, false},
                                           RefusalCase{"LinkedNode", RefusalSpot::LINKED_NODE, false}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });

struct NoPanCase {
    const char* name;
    bool ownNodeCaptured;
};

class NodePressNeverPansTest : public ::testing::TestWithParam<NoPanCase> {};

// A press that starts on a node holds the map, whoever owns the node by the time the pointer
// moves: one the player loses while the button is held, or one of the enemy from the start.
TEST_P(NodePressNeverPansTest, MovingThePointerDoesNotMoveTheCamera) {
    GroupMap map;
    // Either the player's own left node, captured during the press, or the enemy's target, which
    // could never start a send.
    const int pressed = GetParam().ownNodeCaptured ? map.left : map.target;
    const engine::Vector3 before = map.CameraAt();
    const engine::Vector2 start = map.hud.ScreenOf(pressed);
    map.hud.Press(start);
    map.hud.MoveTo(start + engine::Vector2{10.0f, 0.0f});
    if (GetParam().ownNodeCaptured) {
        // The capture happens between two moves with the button still down. It ends the drag, and
        // the moves that follow must not be taken up as a camera pan instead.
        map.Node(map.left).CheckChargeCollide(100, 2);
        ASSERT_EQ(map.Node(map.left).ParentId(), 2);
        ASSERT_FALSE(map.hud.Drag()->IsDragging());
    }
    // Offsets run from (30, 12) to (250, 144), far beyond the first 10-pixel nudge; the last one
    // is also where the release happens.
    for (int step = 1; step <= 12; ++step) map.hud.MoveTo(start + engine::Vector2{10.0f + 20.0f * step, 12.0f * step});
    map.hud.battle.Frames(20);
    const engine::Vector3 held = map.CameraAt();
    EXPECT_FLOAT_EQ(held.x, before.x);
    EXPECT_FLOAT_EQ(held.y, before.y);
    map.hud.Release(start + engine::Vector2{250.0f, 144.0f});
    map.hud.battle.Frames(20);
    EXPECT_FLOAT_EQ(map.CameraAt().x, before.x) << "the release does not pan either";
    // Holding the map lasts only as long as the press: after the release, camera movement must be
    // enabled again.
    EXPECT_TRUE(map.hud.cameraManager->IsCameraMoveEnabled());
}

INSTANTIATE_TEST_SUITE_P(Nodes, NodePressNeverPansTest,
                         ::testing::Values(NoPanCase{"OwnNodeCapturedWhileHeld", true}, NoPanCase{"EnemyNode", false}),
                         [](const ::testing::TestParamInfo<NoPanCase>& info) { return std::string(info.param.name); });

}  // namespace
