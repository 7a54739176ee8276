/*
 * Runs small battles with their drawings switched on and checks that what is shown follows the
 * simulation. Each test adds nodes and connections to a BattleFixture, starts the battle, and only
 * then looks up the drawings through DrawingOf. It then changes the simulation objects, such as a
 * node's position, owner or mode, and reads the result back from the texts, colours, materials and
 * line points of the drawing. Expected colours come from the owners' settings, so the checks hold
 * when a palette changes.
 */
#include <gtest/gtest.h>

#include "engine/drawing/Animator.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/ParentsContentSettings.h"
#include "simulation/ValuesSystem/ModifiersUtils.h"
#include "support/BattleFixture.h"
#include "ui/battle/ConnectionChargeVisualization.h"
#include "ui/battle/ConnectionMaterial.h"
#include "ui/battle/DefaultNodeModeVisualization.h"
#include "ui/battle/DefendNodeModeVisualization.h"
#include "ui/battle/MapConnectionVisualization.h"
#include "ui/battle/MapNodeVisualization.h"
#include "ui/battle/NodeAnimationController.h"
#include "ui/battle/NodeRetakeAnimationController.h"
#include "ui/battle/ShieldsVisualization.h"

namespace {

// Returns the live drawing the node holds, not a copy, so a test can keep the reference and see
// later updates through it. The cast doubles as a type check, since a drawing of another class
// gives null.
MapNodeVisualization& DrawingOf(const MapNode& node) {
    auto* drawing = dynamic_cast<MapNodeVisualization*>(node.CachedNodeVisualization());
    EXPECT_NE(drawing, nullptr);
    return *drawing;
}

// Same lookup for a connection, so tests use one name for both and the argument type picks the
// overload.
MapConnectionVisualization& DrawingOf(const MapConnection& connection) {
    auto* drawing = dynamic_cast<MapConnectionVisualization*>(connection.ConnectionVisualization());
    EXPECT_NE(drawing, nullptr);
    return *drawing;
}

constexpr auto kDrawn = BattleFixture::Drawings::BATTLE;

TEST(BattleVisualizationTest, TheNodeDrawingShowsChargeShieldsAndOwnerColours) {
    BattleFixture battle(2, kDrawn);
    // Owner 2, map position (3, 4), charge 20 and 2 shields; the checks below read each of these
    // back from the drawing.
    const int node = battle.AddNode(2, 3, 4, 20, 2);
    battle.StartBattle();
    MapNodeVisualization& drawing = DrawingOf(battle.Node(node));
    EXPECT_EQ(drawing.GetSelectedObject(), &battle.Node(node));
    EXPECT_EQ(drawing.GetID(), battle.Node(node).NodeId());
    EXPECT_EQ(drawing.NodeValueText()->GetText(), "20");
    EXPECT_EQ(drawing.Shields()->ShieldsAmmountText()->GetText(), "2");
    struct Case {
        int value;
        const char* text;
    };
    // Values below 1000 are shown whole. From 1000 on they are given in thousands with at most one
    // decimal, and a zero decimal is dropped: 1000 gives "1K", not "1.0K", and 12345 is 12.345
    // thousand, shown as "12.3K".
    for (const Case& c : {Case{999, "999"}, Case{1000, "1K"}, Case{1500, "1.5K"}, Case{12345, "12.3K"}}) {
        // The value goes straight to the drawing, so the text format is tested without changing
        // the node's own charge.
        drawing.RefreshChargeValue(c.value);
        EXPECT_EQ(drawing.NodeValueText()->GetText(), c.text);
    }
    const ParentSettings& owner = battle.Parent(2).Settings();
    EXPECT_EQ(drawing.FamilyColor()->GetColor(), owner.MainColor());
    EXPECT_EQ(drawing.NodeValueText()->GetColor(), owner.FontColor());
    EXPECT_EQ(drawing.Shields()->ShieldImage()->GetColor(), owner.ShieldColor());
    EXPECT_EQ(drawing.Shields()->ShieldOutline()->GetColor(), owner.ShieldColor());
    // Map positions are two-dimensional; the drawing puts them on the plane z = 0.
    EXPECT_EQ(drawing.GetTransform().Position(), (engine::Vector3{3, 4, 0}));
    EXPECT_FLOAT_EQ(drawing.SelectionShape().X(), 3.0f);
    // No frame is run after the move, so both the transform and the selection shape have to be
    // updated within this call.
    battle.Node(node).SetMapPosition({-1, 2});
    EXPECT_EQ(drawing.GetTransform().Position(), (engine::Vector3{-1, 2, 0}));
    EXPECT_FLOAT_EQ(drawing.SelectionShape().Y(), 2.0f);
}

TEST(BattleVisualizationTest, SelectionPlaysItsTriggerOnlyWhenTheMarkerTurnsOn) {
    BattleFixture battle(2, kDrawn);
    const int node = battle.AddNode(1, 0, 0);
    battle.StartBattle();
    MapNodeVisualization& drawing = DrawingOf(battle.Node(node));
    engine::Animator* animator = drawing.Animation()->CurrentAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(drawing.SelectionVisualization()->ActiveSelf());
    // The marker goes off to on at the first and the fourth value; the second value repeats "on"
    // and must not play the trigger again. That makes two triggers for four calls, and the marker
    // ends up shown.
    for (bool selected : {true, true, false, true}) battle.Node(node).SetSelected(selected);
    EXPECT_TRUE(drawing.SelectionVisualization()->ActiveSelf());
    EXPECT_EQ(animator->TriggerCount(NodeAnimationController::DEFAULT_SELECTED_TRIGGER), 2);
}

TEST(BattleVisualizationTest, ACaptureRecoloursTheNodeFlashesAndTheModeDrawingFollows) {
    BattleFixture battle(2, kDrawn);
    // The charge of 0 leaves nothing to absorb the hit, so the collision below hands the node to
    // owner 3.
    const int node = battle.AddNode(2, 0, 0, 0);
    battle.StartBattle();
    MapNodeVisualization& drawing = DrawingOf(battle.Node(node));
    NodeRetakeAnimationController* flash = drawing.Animation()->RetakeComponent();
    ASSERT_NE(flash, nullptr);
    // The flash is switched off first; otherwise finding it active after the capture would not
    // prove that the capture started it.
    flash->DisableObject();
    auto* mode = dynamic_cast<DefaultNodeModeVisualization*>(drawing.CurrentModeVisualization());
    ASSERT_NE(mode, nullptr);
    battle.Node(node).CheckChargeCollide(3, 3);
    const engine::Color newMain = battle.Parent(3).Settings().MainColor();
    EXPECT_EQ(drawing.FamilyColor()->GetColor(), newMain);
    EXPECT_TRUE(flash->GetObject().ActiveSelf());
    EXPECT_EQ(flash->Renderer()->GetColor(), newMain);
    // The capture switched the node to NORMAL: a fresh mode drawing in the new colour.
    mode = dynamic_cast<DefaultNodeModeVisualization*>(drawing.CurrentModeVisualization());
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(mode->CurrentMaterial(), nullptr);
    // The colour is read from the material itself, so this also fails if the new drawing is made
    // but keeps the former owner's colour.
    EXPECT_EQ(*mode->CurrentMaterial()->GetColor(DefaultNodeModeVisualization::BACKGROUND_COLOR_PARAMETER), newMain);

    const NodeProfileBase* defend = NodeContentSettings::Instance().GetNodeProfileByModeType(NodeModeType::DEFEND);
    battle.Node(node).SetNodeModeProfile(defend);
    battle.engine.Tick();
    EXPECT_NE(dynamic_cast<DefendNodeModeVisualization*>(drawing.CurrentModeVisualization()), nullptr);
    int modeDrawings = 0;
    // The lookup uses the base class, so it finds a mode drawing of either kind: a leftover
    // default drawing beside the defend one would make the count 2. Children already marked as
    // destroyed are left out, as they may still be in the list.
    for (engine::Object* child : drawing.GetObject().Children()) {
        if (!child->IsDestroyed() && child->GetComponent<NodeModeVisualizationBase>() != nullptr) ++modeDrawings;
    }
    EXPECT_EQ(modeDrawings, 1) << "the old mode drawing is gone";
}

TEST(BattleVisualizationTest, TheLineTakesTheOwnersColourOnlyWhenOneOwnerHoldsBothEnds) {
    BattleFixture battle(2, kDrawn);
    const int a = battle.AddNode(2, 0, 0);
    const int b = battle.AddNode(2, 6, 0);
    const int n1 = battle.AddNode(0, 0, 6);
    const int n2 = battle.AddNode(0, 6, 6);
    // The connections are read back by index in the order they are made here: 0 joins two nodes of
    // owner 2, 1 joins two neutral nodes, and 2 joins owner 2 to a neutral node and is the special
    // one.
    battle.Connect(a, b);
    battle.Connect(n1, n2);
    battle.Connect(a, n1).SetIsSpecialConnection(true);
    battle.StartBattle();
    const auto& lines = battle.map->MapConnectionsCollection();
    const engine::Color neutral = ParentsContentSettings::Instance().GetNeutralParentColor()->ParentColor();
    struct Case {
        int line;
        engine::Color color;
        float alpha;
    };
    for (const Case& c : {Case{0, battle.Parent(2).Settings().MainColor(), 1.0f},
                          Case{1, neutral, ConnectionMaterial::DEFAULT_COLOR_ALFA},
                          Case{2, neutral, ConnectionMaterial::DEFAULT_COLOR_ALFA}}) {
        const engine::Material* material = DrawingOf(lines[c.line]).CurrentMaterial()->CurrentMaterial();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(*material->GetColor(ConnectionMaterial::LINE_COLOR_PARAMETER), c.color) << c.line;
        EXPECT_FLOAT_EQ(*material->GetFloat(ConnectionMaterial::ALPHA_PARAMETER), c.alpha) << c.line;
    }
    MapConnectionVisualization& special = DrawingOf(lines[2]);
    EXPECT_TRUE(special.SpecialConnectionRenderer()->GetObject().ActiveSelf());
    EXPECT_FALSE(DrawingOf(lines[0]).SpecialConnectionRenderer()->GetObject().ActiveSelf());
    // Point 1 is the end at n1, the second node given to Connect, which stands at (0, 6).
    EXPECT_EQ(special.ConnectionLine()->GetPosition(1), (engine::Vector3{0, 6, 0}));
    // Moving an end node has to drag the end of both the plain line and the special line, again
    // without running a frame.
    battle.Node(n1).SetMapPosition({1, 7});
    EXPECT_EQ(special.ConnectionLine()->GetPosition(1), (engine::Vector3{1, 7, 0}));
    EXPECT_EQ(special.SpecialConnectionRenderer()->GetPosition(1), (engine::Vector3{1, 7, 0}));
    // Compares pointers: the line must draw with the very material whose colour and alpha were
    // checked above, not with an equal copy.
    EXPECT_EQ(special.ConnectionLine()->GetMaterial(), special.CurrentMaterial()->CurrentMaterial());
}

TEST(BattleVisualizationTest, PacketsAreDrawnFromTheirStateWithValueColourAndAttackIcon) {
    BattleFixture battle(2, kDrawn);
    const int a = battle.AddNode(2, 0, 0, 50);
    const int b = battle.AddNode(3, 8, 0, 50);
    battle.Connect(a, b);
    battle.StartBattle();
    const MapConnection& line = battle.map->MapConnectionsCollection()[0];
    MapConnectionVisualization& drawing = DrawingOf(line);
    EXPECT_EQ(drawing.ChargeCount(), 0u);
    // Raises only the attack value of node a. Its packet of 50 would otherwise read "50"; with the
    // modifier it passes 99 and carries the attack icon.
    battle.Node(a).Values().ValuesModifiers().AttackChargeValueModifier().AddModsModifier(
        FernDock::Scripts::ValuesSystem::ModifiersUtils::GetFloatPercentModifier(300.0f, 9));
    battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(b), 1.0f);
    // A tenth of b's charge of 50 is 5, and b has no modifier, so this packet reads "5" without an
    // icon.
    battle.map->SendChargeBetweenNodes(battle.Node(b), battle.Node(a), 0.1f);
    ASSERT_EQ(drawing.ChargeCount(), 2u);

    struct Case {
        const char* text;
        bool attackIcon;
        int sender;
    };
    const Case cases[] = {{"99+", true, 2}, {"5", false, 3}};
    std::size_t index = 0;
    // The looks are visited in the order the packets were sent, so one index serves the expected
    // cases, the packets and the looks alike.
    drawing.ForEachChargeVisualization([&](const ConnectionChargeVisualization& look) {
        const Case& c = cases[index];
        const ConnectionCharge& packet = line.ChargesCollection()[index];
        EXPECT_EQ(look.ChargeValueText(), c.text) << index;
        EXPECT_EQ(look.attackModeIcon, c.attackIcon) << index;
        EXPECT_EQ(look.senderParentId, c.sender) << index;
        EXPECT_EQ(look.mainColor, battle.Parent(c.sender).Settings().MainColor()) << index;
        EXPECT_EQ(look.fontColor, battle.Parent(c.sender).Settings().FontColor()) << index;
        EXPECT_EQ(look.position, packet.MapPosition()) << index;
        ++index;
    });
    // Without this check the test would pass even if the callback had never run.
    EXPECT_EQ(index, 2u);

    // The look follows the packet: a new value, a new place.
    battle.Frames(12);
    // Fetched after the frames have run and held by value, so the texts set further down change
    // this copy and not the drawing.
    ConnectionChargeVisualization moved = drawing.GetChargeVisualization(0);
    EXPECT_EQ(moved.position, line.ChargesCollection()[0].MapPosition());
    // Packet 0 travels from x = 0 towards b at x = 8, so any progress makes x positive.
    EXPECT_GT(moved.position.x, 0.0f);
    struct Text {
        int value;
        const char* text;
    };
    // 99 is the last value shown in full; from 100 on the text stays "99+", however large the
    // packet.
    for (const Text& t : {Text{0, "0"}, Text{7, "7"}, Text{99, "99"}, Text{100, "99+"}, Text{12345, "99+"}}) {
        moved.SetChargeValueText(t.value);
        EXPECT_EQ(moved.ChargeValueText(), t.text) << t.value;
    }
}

}  // namespace
