#include <gtest/gtest.h>

#include "simulation/NodeContentSettings.h"
#include "support/BattleFixture.h"

namespace {

// A whole small battle through the engine's frames: packets fly and meet in the overlap step,
// are absorbed, capture a node, a bought mode changes speeds, a suicide ends the computer side.
TEST(HeadlessBattleTest, ThePlayerWinsASmallBattle) {
    BattleFixture battle(1);
    const int home = battle.AddNode(1, 0, 0, 40);
    const int reserve = battle.AddNode(1, 0, 6, 20);
    const int enemy = battle.AddNode(2, 10, 0, 30);
    const int neutral = battle.AddNode(0, 5, -5, 5);
    battle.Connect(home, enemy);
    battle.Connect(home, neutral);
    battle.Connect(reserve, home);
    battle.Connect(enemy, neutral);
    battle.StartBattle();
    MapManager& map = *battle.map;
    const NodeContentSettings& modes = NodeContentSettings::Instance();

    // Two hostile packets meet half-way; the player's larger one flies on with the difference.
    map.SendChargeBetweenNodes(battle.Node(home), battle.Node(enemy), 0.5f);
    map.SendChargeBetweenNodes(battle.Node(enemy), battle.Node(home), 0.5f);
    ASSERT_EQ(battle.ChargesInFlight(), 2);
    ASSERT_TRUE(battle.FramesUntil([&] { return battle.ChargesInFlight() < 2; }));
    ASSERT_EQ(battle.ChargesInFlight(), 1);
    const ConnectionCharge& survivor = map.MapConnectionsCollection()[0].ChargesCollection()[0];
    EXPECT_EQ(survivor.ChargeValue(), 5);
    EXPECT_EQ(survivor.SenderParentId(), 1);
    const float meetingX = survivor.MapPosition().x;
    EXPECT_NEAR(meetingX, 5.0f, 0.5f);

    // It is absorbed by the enemy node's shields and charge.
    const int enemyTotalBefore = battle.Node(enemy).Values().GetTotalValue();
    ASSERT_TRUE(battle.FramesUntil([&] { return battle.ChargesInFlight() == 0; }));
    EXPECT_EQ(battle.Node(enemy).ParentId(), 2);
    EXPECT_LE(battle.Node(enemy).Values().GetTotalValue(), enemyTotalBefore - 5 + 2)
        << "a unit of growth each may come in meanwhile";

    // Speed mode: the player's next packets fly at 7 instead of 5.
    battle.Node(home).Values().SetChargeValue(30);
    const NodeProfileBase* speed = modes.GetNodeProfileByModeType(NodeModeType::SPEED);
    ASSERT_TRUE(map.TryBuyNodeMode(battle.Node(home), *speed, 1));
    battle.Node(neutral).Values().SetChargeValue(3);
    battle.Node(neutral).Values().SetShieldsValue(0);
    map.SendChargeBetweenNodes(battle.Node(home), battle.Node(neutral), 1.0f);
    const ConnectionCharge& fast = map.MapConnectionsCollection()[1].ChargesCollection()[0];
    EXPECT_FLOAT_EQ(fast.MoveSpeed(), 7.0f);
    int retakes = 0;
    battle.Node(neutral).OnRetake.Subscribe([&](MapNode&) { ++retakes; });
    ASSERT_TRUE(battle.FramesUntil([&] { return battle.ChargesInFlight() == 0; }));
    EXPECT_EQ(battle.Node(neutral).ParentId(), 1) << "10 against 3 and a little growth takes it";
    EXPECT_EQ(retakes, 1);
    EXPECT_EQ(battle.Node(neutral).Values().ProfileModeType(), NodeModeType::NORMAL);
    // The neutral side lost its only node; it is out too (the game-over check ignores it).
    EXPECT_EQ(battle.outReports, (std::vector<int>{0}));

    // Suicide from the reserve spends its charge on the only enemy node and takes it: the
    // computer side has no node and no packet left and reports itself out.
    battle.Node(reserve).Values().SetChargeValue(40);
    battle.Node(enemy).Values().SetChargeValue(20);
    const NodeProfileBase* suicide = modes.GetNodeProfileByModeType(NodeModeType::SUICIDE);
    ASSERT_TRUE(map.TryBuyNodeMode(battle.Node(reserve), *suicide, 1));
    EXPECT_EQ(battle.Node(enemy).ParentId(), 1);
    EXPECT_EQ(battle.Node(reserve).Values().ProfileModeType(), NodeModeType::NORMAL);
    EXPECT_EQ(battle.outReports, (std::vector<int>{0, 2}));

    // Every node is the player's; the map goes on growing without further reports.
    battle.Frames(120);
    EXPECT_EQ(battle.outReports.size(), 2u);
    for (int i = 0; i < battle.NodeCount(); ++i) EXPECT_NE(battle.Node(i).ParentId(), 2);
}

TEST(HeadlessBattleTest, ThePlayerWithoutNodesAndPacketsIsReportedOut) {
    BattleFixture battle(1);
    const int mine = battle.AddNode(1, 0, 0, 1);
    const int theirs = battle.AddNode(2, 6, 0, 40);
    battle.Connect(mine, theirs);
    battle.StartBattle();
    battle.map->SendChargeBetweenNodes(battle.Node(theirs), battle.Node(mine), 1.0f);
    ASSERT_TRUE(battle.FramesUntil([&] { return !battle.outReports.empty(); }));
    EXPECT_EQ(battle.outReports, (std::vector<int>{1}));
    EXPECT_EQ(battle.Node(mine).ParentId(), 2);
}

}  // namespace
