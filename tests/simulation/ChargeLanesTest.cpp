#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/NodeContentSettings.h"
#include "support/BattleFixture.h"

namespace {

std::string SavedBattle(BattleFixture& battle) {
    return battle.parents->CreateMemento().ToJson().dump() + battle.map->CreateMemento().ToJson().dump();
}

// Packets live as distances along their lines; a save still writes their positions, and a
// battle saved, read and saved again is the same to the byte, packets, modes and all.
TEST(ChargeLanesTest, ABattleSavedReadAndSavedAgainIsTheSameToTheByte) {
    BattleFixture battle;
    // Slanted lines, whose positions do not come back exactly from a distance along them.
    const int a = battle.AddNode(2, 0.3f, 0.7f, 50);
    const int b = battle.AddNode(3, 9.1f, 4.3f, 50);
    const int c = battle.AddNode(2, 3.7f, -8.9f, 50);
    const int d = battle.AddNode(3, 12.2f, -5.1f, 50);
    battle.Connect(a, b);
    battle.Connect(a, c);
    battle.Connect(b, d);
    battle.Connect(c, d);
    battle.StartBattle();
    const NodeContentSettings& modes = NodeContentSettings::Instance();
    ASSERT_TRUE(battle.map->TryBuyNodeMode(battle.Node(a), *modes.GetNodeProfileByModeType(NodeModeType::SPEED), 2));
    ASSERT_TRUE(battle.map->TryBuyNodeMode(battle.Node(d), *modes.GetNodeProfileByModeType(NodeModeType::ATTACK), 3));
    for (int round = 0; round < 3; ++round) {
        battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(b), 0.2f);
        battle.map->SendChargeBetweenNodes(battle.Node(b), battle.Node(a), 0.2f);
        battle.map->SendChargeBetweenNodes(battle.Node(d), battle.Node(c), 0.2f);
        battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(c), 0.2f);
        battle.Frames(7);
    }
    const MapConnection& first = battle.map->MapConnectionsCollection()[0];
    ASSERT_FALSE(first.Lane(0).empty());
    ASSERT_FALSE(first.Lane(1).empty()) << "packets fly both ways";
    const std::string saved = SavedBattle(battle);
    nlohmann::json parentsSaved = battle.parents->CreateMemento().ToJson();
    nlohmann::json mapSaved = battle.map->CreateMemento().ToJson();
    battle.ReloadFrom(parentsSaved, mapSaved);
    ASSERT_TRUE(battle.mapLoaded) << battle.readFailure;
    EXPECT_EQ(SavedBattle(battle), saved);
    // And the packets fly on from where they were.
    const int inFlight = battle.ChargesInFlight();
    battle.Frames(1);
    EXPECT_NE(SavedBattle(battle), saved);
    EXPECT_GE(battle.ChargesInFlight(), inFlight - 4);
}

// Coming the other way, a packet passes the packets of its own side and meets the hostile one
// behind them; the survivor flies on with the difference.
TEST(ChargeLanesTest, APacketPassesItsOwnSideComingTheOtherWayAndMeetsTheHostileOneBehind) {
    BattleFixture battle;
    const int a = battle.AddNode(2, 0, 0, 50);
    const int b = battle.AddNode(2, 10, 0, 50);
    battle.Connect(a, b);
    battle.StartBattle();
    auto send = [&](int from, int to, int amount) {
        battle.Node(from).Values().SetChargeValue(amount);
        battle.map->SendChargeBetweenNodes(battle.Node(from), battle.Node(to), 1.0f);
    };
    send(b, a, 4);     // side 2, towards a
    battle.Frames(6);  // half a unit ahead: beyond the meeting distance of the packet behind
    battle.map->ChangeNodeParent(battle.Node(b), battle.Parent(3));
    send(b, a, 3);  // side 3, behind it
    send(a, b, 5);  // side 2, towards b: passes the 4, then meets the 3
    ASSERT_EQ(battle.ChargesInFlight(), 3);
    ASSERT_TRUE(battle.FramesUntil([&] { return battle.ChargesInFlight() < 3; }, 120));
    ASSERT_EQ(battle.ChargesInFlight(), 2);
    const MapConnection& line = battle.map->MapConnectionsCollection()[0];
    ASSERT_EQ(line.Lane(0).size, 1u);
    ASSERT_EQ(line.Lane(1).size, 1u);
    EXPECT_EQ(line.Lane(0)[0].chargeValue, 2) << "5 against 3";
    EXPECT_EQ(line.Lane(0)[0].senderParentId, 2);
    EXPECT_EQ(line.Lane(1)[0].chargeValue, 4) << "its own side's packet passed untouched";
    EXPECT_EQ(battle.Parent(3).ActiveCharges(), 0);
    EXPECT_EQ(battle.Parent(2).ActiveCharges(), 2);
}

// A big map: every node and connection id is new, and the map rebuilt from copies of its saved
// objects keeps every connection (ids that collided used to drop connections on load). Files
// hold at most MAX_NODES nodes, so the copies stand in for the file.
TEST(ChargeLanesTest, AHundredThousandNodesHaveUniqueIdsAndKeepEveryConnectionThroughASave) {
    BattleFixture battle;
    constexpr int kColumns = 400;
    constexpr int kNodes = 100000;
    battle.map->SetActualScene(SceneLabel::GAME);
    for (int i = 0; i < kNodes; ++i) {
        battle.AddNode(i % 2 == 0 ? 2 : 3, static_cast<float>(i % kColumns) * 4.0f,
                       static_cast<float>(i / kColumns) * 4.0f, 10);
    }
    for (int i = 0; i < kNodes; ++i) {
        if (i % kColumns + 1 < kColumns) battle.Connect(i, i + 1);
        if (i % 3 == 0 && i + kColumns < kNodes) battle.Connect(i, i + kColumns);
    }
    const std::size_t connections = battle.map->MapConnectionsCollection().Size();
    std::unordered_set<int> ids;
    ids.reserve(kNodes + connections);
    for (const auto& node : battle.map->MapNodesCollection()) EXPECT_TRUE(ids.insert(node->NodeId()).second);
    for (const auto& line : battle.map->MapConnectionsCollection()) EXPECT_TRUE(ids.insert(line->ID()).second);
    std::vector<std::unique_ptr<MapNode>> savedNodes;
    std::vector<std::unique_ptr<MapConnection>> savedLines;
    std::vector<MapNode*> nodeView;
    std::vector<MapConnection*> lineView;
    for (const auto& node : battle.map->MapNodesCollection()) {
        savedNodes.push_back(std::make_unique<MapNode>(*node));
        nodeView.push_back(savedNodes.back().get());
    }
    for (const auto& line : battle.map->MapConnectionsCollection()) {
        savedLines.push_back(std::make_unique<MapConnection>(*line));
        lineView.push_back(savedLines.back().get());
    }
    battle.map->UnloadContent();
    // As LoadManager does with a memento read from a file.
    battle.map->DeserializeNodesCollection(nodeView);
    battle.map->ReconcileParentsNodesLists();
    battle.map->DeserializeConnectionsCollection(lineView);
    battle.map->LoadContent();
    EXPECT_EQ(battle.map->MapNodesCollection().Size(), static_cast<std::size_t>(kNodes));
    EXPECT_EQ(battle.map->MapConnectionsCollection().Size(), connections);
    std::size_t listed = 0;
    for (const auto& node : battle.map->MapNodesCollection()) listed += node->ConnectionsIds().size();
    EXPECT_EQ(listed, connections * 2);
}

}  // namespace
