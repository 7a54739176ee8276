/*
 * Checks what a single node does when packets reach it and what it reports about its
 * neighbourhood. CheckChargeCollide delivers a packet directly, given its size and the sender's
 * owner id, and the tests then read charge, shields, owner, mode and effect from the node. Where
 * the journey itself matters, a packet is sent through the map and frames run until none is in
 * flight. Ownership is kept on both sides, so a takeover has to change the node's parent id and
 * the id lists of the old and new parent.
 */
#include <gtest/gtest.h>

#include "common/Constants.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/modes/NodeSecondChanceModeEffect.h"
#include "support/BattleFixture.h"

namespace {

// A friendly packet adds up to the limit: 40 + 30 stops at 50. A hostile one eats shields, then
// charge: with 10 and 4, a packet of 6 leaves 8 and one of 13 leaves 1. From 14 upwards the node
// changes hands and keeps the rest, so 14 leaves 0 and 20 leaves 6. A takeover also moves the mode
// from DEFAULT to NORMAL.
TEST(MapNodeTest, ArrivingPacketsReinforceAbsorbOrTakeTheNode) {
    struct Case {
        const char* name;
        int charge, shields, packet, sender;
        int wantCharge, wantShields, wantParent;
        NodeModeType wantMode;
        int wantRetakes;
    };
    const Case cases[] = {
        {"own packet is clamped at the limit", 40, 0, 30, 2, 50, 0, 2, NodeModeType::DEFAULT, 0},
        {"hostile packet takes shields first", 10, 4, 6, 3, 8, 0, 2, NodeModeType::DEFAULT, 0},
        {"hostile packet below the total", 10, 4, 13, 3, 1, 0, 2, NodeModeType::DEFAULT, 0},
        {"hostile packet equal to the total takes it", 10, 4, 14, 3, 0, 0, 3, NodeModeType::NORMAL, 1},
        {"hostile packet above the total keeps the rest", 10, 4, 20, 3, 6, 0, 3, NodeModeType::NORMAL, 1},
    };
    for (const Case& c : cases) {
        BattleFixture battle;
        const int node = battle.AddNode(2, 0, 0, c.charge, c.shields);
        // Gives parent 3 a node of its own, so the later check on the last id shows that a taken
        // node is appended behind those already owned.
        battle.AddNode(3, 5, 0, 10);
        battle.StartBattle();
        int retakes = 0;
        // Starts at an id that no parent has, so a callback that never ran cannot pass for one
        // that saw the right owner.
        int ownerSeenByRetake = -1;
        battle.Node(node).OnRetake.Subscribe([&](MapNode& taken) {
            ++retakes;
            ownerSeenByRetake = taken.ParentId();
        });
        battle.Node(node).CheckChargeCollide(c.packet, c.sender);
        const MapNode& result = battle.Node(node);
        EXPECT_EQ(result.Values().ChargeValue(), c.wantCharge) << c.name;
        EXPECT_EQ(result.Values().CurrentShields(), c.wantShields) << c.name;
        EXPECT_EQ(result.ParentId(), c.wantParent) << c.name;
        EXPECT_EQ(result.Values().ProfileModeType(), c.wantMode) << c.name;
        EXPECT_EQ(retakes, c.wantRetakes) << c.name;
        if (c.wantRetakes > 0) {
            EXPECT_EQ(ownerSeenByRetake, c.wantParent) << "OnRetake sees the new owner";
            EXPECT_EQ(battle.Parent(c.wantParent).NodesIdCollection().back(), result.NodeId());
            EXPECT_TRUE(battle.Parent(2).NodesIdCollection().empty());
        }
    }
}

// The hit of 1000 is far above the 13 the node can absorb, yet the effect decides the outcome: the
// owner stays, charge becomes 5, and the 3 shields are not used up. The effect is then spent and
// the node falls back to NORMAL with the plain base effect.
TEST(MapNodeTest, AnEffectThatRefusesTakeoverLeavesChargeAndShieldsToIt) {
    BattleFixture battle;
    const int node = battle.AddNode(2, 0, 0, 10, 3);
    battle.StartBattle();
    auto effect = std::make_unique<NodeSecondChanceModeEffect>();
    effect->SetChargeAfterRespawn(5);
    battle.Node(node).ChangeModeEffect(std::move(effect));
    battle.Node(node).CheckChargeCollide(1000, 3);
    EXPECT_EQ(battle.Node(node).ParentId(), 2);
    EXPECT_EQ(battle.Node(node).Values().ChargeValue(), 5);
    EXPECT_EQ(battle.Node(node).Values().CurrentShields(), 3);
    EXPECT_EQ(battle.Node(node).Values().ProfileModeType(), NodeModeType::NORMAL);
    EXPECT_EQ(battle.Node(node).CurrentEffect().TypeName(), NodeModeEffectBase::TYPE_NAME);
}

TEST(MapNodeTest, NeighbourhoodQueriesFollowTheConnectionsInOrder) {
    BattleFixture battle;
    const int centre = battle.AddNode(2, 0, 0);
    const int ally = battle.AddNode(2, 3, 0);
    const int neutral = battle.AddNode(0, 0, 3);
    const int enemy = battle.AddNode(3, -3, 0);
    const int lonely = battle.AddNode(1, 9, 9);
    battle.Connect(centre, ally);
    // The centre is the second end here and the first end above, so the queries must work from
    // either side of a line.
    battle.Connect(neutral, centre);
    battle.StartBattle();
    MapNode& node = battle.Node(centre);

    std::vector<MapNode*> neighbours = node.GetNeighborsNodes();
    ASSERT_EQ(neighbours.size(), 2u);
    EXPECT_EQ(neighbours[0], &battle.Node(ally));
    EXPECT_EQ(neighbours[1], &battle.Node(neutral));
    EXPECT_TRUE(battle.Node(lonely).GetNeighborsNodes().empty());
    // With no connections at all the answer is true, since there is no line that could break the
    // condition.
    EXPECT_TRUE(battle.Node(lonely).HasOnlyAllyConnections());
    EXPECT_EQ(node.GetConnectionsWithAlly().size(), 1u);
    // The enemy node is not connected yet, so the one line counted here is the neutral one: a
    // neutral end counts as enemy in this query, though HasOnlyAllyOrNeutralConnections accepts
    // it.
    EXPECT_EQ(node.GetConnectionsWithEnemy().size(), 1u);
    EXPECT_TRUE(node.HasOnlyAllyOrNeutralConnections());
    EXPECT_FALSE(node.HasOnlyAllyConnections());

    battle.map->CreateNewMapConnection(node, battle.Node(enemy));
    node.Initialize();  // the editor resolves references again; the list is appended to
    EXPECT_FALSE(node.HasOnlyAllyOrNeutralConnections());
}

TEST(MapNodeTest, APacketSentBeforeAnOwnerChangeIsJudgedByTheOwnerAtArrival) {
    BattleFixture battle;
    const int sender = battle.AddNode(2, 0, 0, 20);
    const int target = battle.AddNode(2, 4, 0, 10);
    battle.Connect(sender, target);
    battle.StartBattle();
    battle.map->SendChargeBetweenNodes(battle.Node(sender), battle.Node(target), 0.5f);
    battle.map->ChangeNodeParent(battle.Node(target), battle.Parent(3));
    // Sets the charge after the change of owner, so the result rests on a known 4 whatever the
    // change itself leaves in the node.
    battle.Node(target).Values().SetChargeValue(4);
    ASSERT_TRUE(battle.FramesUntil([&] { return battle.ChargesInFlight() == 0; }));
    // Sent between allies, so unscaled: 10 against 4 takes it back with 6.
    EXPECT_EQ(battle.Node(target).ParentId(), 2);
    EXPECT_EQ(battle.Node(target).Values().ChargeValue(), 6);
}

TEST(MapNodeTest, TextShowsOwnerAndValues) {
    BattleFixture battle;
    const int node = battle.AddNode(3, 0, 0);
    // Matches just the beginning of the text; the values after the owner are free to change.
    EXPECT_EQ(battle.Node(node).ToString().rfind("Parent ID: 3 \n ", 0), 0u);
}

}  // namespace
