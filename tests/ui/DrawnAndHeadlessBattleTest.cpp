/*
 * Plays one scripted battle twice, once without drawings and once with them, and compares the JSON
 * of both saves, so a drawing that disturbed the simulation would show as a difference in the map
 * or the parents. The second test removes a node's drawing ahead of the node, then a node ahead of
 * its drawing, and checks what is left on either side. Both build their map in the same order:
 * nodes, connections, StartBattle, then frames that move the battle on.
 */
#include <string>

#include <gtest/gtest.h>

#include "simulation/NodeContentSettings.h"
#include "support/BattleFixture.h"
#include "ui/battle/MapNodeVisualization.h"

namespace {

struct Outcome {
    std::string map;
    std::string parents;
    int engineObjects = 0;
};

// Sends both ways, a meeting, arrivals, a capture and a bought mode, then saves.
Outcome PlayScriptedBattle(BattleFixture::Drawings drawings) {
    BattleFixture battle(2, drawings);
    const int home = battle.AddNode(1, 0, 0, 40);
    const int ally = battle.AddNode(1, 0, 6, 20);
    const int enemy = battle.AddNode(2, 10, 0, 30);
    const int neutral = battle.AddNode(0, 5, -5, 5);
    const int other = battle.AddNode(3, 12, 8, 25);
    battle.Connect(home, enemy);
    battle.Connect(home, neutral);
    battle.Connect(ally, home);
    battle.Connect(enemy, neutral);
    battle.Connect(enemy, other);
    battle.StartBattle();
    MapManager& map = *battle.map;
    // Each round gives its five sends in a fixed order before any frame runs, so both runs feed
    // the simulation the same input. Six rounds of 40 frames and the closing 20 make 260 frames.
    for (int round = 0; round < 6; ++round) {
        map.SendChargeBetweenNodes(battle.Node(home), battle.Node(enemy), 0.5f);
        map.SendChargeBetweenNodes(battle.Node(enemy), battle.Node(home), 0.5f);
        map.SendChargeBetweenNodes(battle.Node(ally), battle.Node(home), 1.0f);
        map.SendChargeBetweenNodes(battle.Node(home), battle.Node(neutral), 0.5f);
        map.SendChargeBetweenNodes(battle.Node(other), battle.Node(enemy), 0.5f);
        battle.Frames(40);
        if (round == 2) {
            const NodeProfileBase* speed =
                NodeContentSettings::Instance().GetNodeProfileByModeType(NodeModeType::SPEED);
            // The charge is set right before the purchase, so the purchase starts from 30 whatever
            // the earlier rounds left on the node.
            battle.Node(home).Values().SetChargeValue(30);
            map.TryBuyNodeMode(battle.Node(home), *speed, 1);
        }
    }
    // The newest sends are 60 frames old at the save, and the test relies on some packets still
    // being under way then.
    battle.Frames(20);
    return {map.CreateMemento().ToJson().dump(), battle.parents->CreateMemento().ToJson().dump(),
            battle.engine.GetObjects().LiveCount()};
}

TEST(DrawnAndHeadlessBattleTest, TheSameBattleWithAndWithoutDrawingsSavesTheSameFiles) {
    const Outcome headless = PlayScriptedBattle(BattleFixture::Drawings::NONE);
    const Outcome drawn = PlayScriptedBattle(BattleFixture::Drawings::BATTLE);
    EXPECT_EQ(drawn.map, headless.map);
    EXPECT_EQ(drawn.parents, headless.parents);
    // Without this check the comparison would also pass if the second run had made no drawings at
    // all.
    EXPECT_GT(drawn.engineObjects, headless.engineObjects) << "the drawn battle did make its drawings";
    // The search text includes the opening brace of a first element, so an empty collection does
    // not match it.
    EXPECT_NE(headless.map.find("chargesCollection\":[{"), std::string::npos) << "packets were in flight at the save";
}

// A drawing that goes with its scene leaves the node without a dangling pointer, and a node
// that goes takes its drawing with it.
TEST(DrawnAndHeadlessBattleTest, NodesAndDrawingsLetGoOfEachOtherWhicheverGoesFirst) {
    BattleFixture battle(2, BattleFixture::Drawings::BATTLE);
    const int a = battle.AddNode(2, 0, 0, 40);
    const int b = battle.AddNode(3, 6, 0, 10);
    battle.Connect(a, b);
    battle.StartBattle();
    auto* drawing = dynamic_cast<MapNodeVisualization*>(battle.Node(a).CachedNodeVisualization());
    ASSERT_NE(drawing, nullptr);
    battle.engine.Destroy(&drawing->GetObject());
    battle.Frames(1);
    EXPECT_EQ(battle.Node(a).CachedNodeVisualization(), nullptr);
    battle.Node(a).SetSelected(true);
    battle.Node(a).Values().SetChargeValue(3);  // nothing left to tell

    auto* other = dynamic_cast<MapNodeVisualization*>(battle.Node(b).CachedNodeVisualization());
    ASSERT_NE(other, nullptr);
    // Counted after the first drawing has gone, so the drop measured below belongs to the deletion
    // of the second node.
    const int objectsBefore = battle.engine.GetObjects().LiveCount();
    battle.map->DeleteMapNodeByID(battle.Node(b).NodeId());
    battle.Frames(1);
    EXPECT_LT(battle.engine.GetObjects().LiveCount(), objectsBefore) << "the node's and the line's drawings went";
    // The first node lost its drawing earlier and the second took its own along, so none may
    // remain.
    EXPECT_TRUE(battle.engine.FindObjectsOfType<MapNodeVisualization>().size() == 0u);
}

}  // namespace
