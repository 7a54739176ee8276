/*
 * Tests how sides own nodes: the perks a side gives them, the order of its node list, the report
 * that it is out, and how sides are created, removed and loaded. Each test builds its own
 * BattleFixture and acts through its parents and map managers. Where StartBattle is called, the
 * battle is saved to JSON, unloaded and loaded again, so perks set before it must survive the
 * round trip. Nodes are named by their index in the map's list, which is not the same as their
 * NodeId.
 */
#include <vector>

#include <gtest/gtest.h>

#include "simulation/ParentsContentSettings.h"
#include "simulation/PlayerNodeParent.h"
#include "support/BattleFixture.h"

namespace {

// Adds up the entries tagged with this source over five separate value lists, so a side's perks
// left behind or applied twice in any of them change the total. The tests pass a side's id as the
// source.
int PerkModifiersOfSource(const MapNode& node, int source) {
    const auto& m = node.Values().ValuesModifiers();
    int count = 0;
    auto countIn = [&](const auto& value) {
        for (const auto& modifier : value.PerksModifiers()) count += modifier.SourceId() == source ? 1 : 0;
    };
    countIn(m.ChargeLimitModifier());
    countIn(m.ShieldsLimitModifier());
    countIn(m.ChargeRegenerationMsModifier());
    countIn(m.ShieldsRegenerationMsModifier());
    countIn(m.AttackChargeValueModifier());
    return count;
}

TEST(ParentsTest, PerksFollowTheNodeAndAreAppliedOnce) {
    BattleFixture battle;
    battle.Parent(2).ModifiersValues().ChargeCapacityPerksValue().SetNormalValue(10);
    battle.Parent(2).ModifiersValues().ChargeCapacityPerksValue().SetPercentValue(100);
    const int node = battle.AddNode(2, 0, 0);
    battle.StartBattle();
    // Must be fetched after StartBattle, which unloads the map and loads it again; the index stays
    // valid across that, a reference would not.
    MapNode& target = battle.Node(node);
    // The percentage applies to the base alone and the flat bonus comes on top: 50 + 100% of 50 +
    // 10 = 110, not (50 + 10) * 2 = 120.
    EXPECT_EQ(target.Values().GetChargeMaxValue(), 110);
    EXPECT_EQ(PerkModifiersOfSource(target, 2), 10);

    int added = 0;
    battle.Parent(2).OnNodeAdded.Subscribe([&](MapNode&) { ++added; });
    // The side already owns this node, so the call must neither raise OnNodeAdded nor stack the
    // perks again.
    battle.Parent(2).AddNode(target);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(target.Values().GetChargeMaxValue(), 110);

    // The old side's modifiers must leave with the node. Side 3 has no perks here, so the limit
    // falls back to the base of 50.
    battle.map->ChangeNodeParent(target, battle.Parent(3));
    EXPECT_EQ(PerkModifiersOfSource(target, 2), 0);
    EXPECT_EQ(target.Values().GetChargeMaxValue(), 50);
}

TEST(ParentsTest, ASideIsOutOnlyWhenItsLastNodeAndLastPacketAreGone) {
    BattleFixture battle;
    // Home's 40 charge is less than the 50 on either target, so its packets cannot win side 2 a
    // node on arrival.
    const int home = battle.AddNode(2, 0, 0, 40);
    const int far1 = battle.AddNode(3, 8, 0, 50);
    const int far2 = battle.AddNode(3, 0, 12, 50);
    battle.Connect(home, far1);
    battle.Connect(home, far2);
    battle.StartBattle();
    battle.map->SendChargeBetweenNodes(battle.Node(home), battle.Node(far1), 0.25f);
    battle.map->SendChargeBetweenNodes(battle.Node(home), battle.Node(far2), 0.5f);
    battle.map->ChangeNodeParent(battle.Node(home), battle.Parent(3));
    EXPECT_TRUE(battle.outReports.empty()) << "two packets still fly";
    // The lines are 8 and 12 long, so the packets end in different frames and there is a moment
    // with exactly one in flight.
    ASSERT_TRUE(battle.FramesUntil([&] { return battle.ChargesInFlight() == 1; }));
    EXPECT_TRUE(battle.outReports.empty());
    ASSERT_TRUE(battle.FramesUntil([&] { return battle.ChargesInFlight() == 0; }));
    EXPECT_EQ(battle.outReports, (std::vector<int>{2}));
    // A side with nodes is never out, whatever its packets do.
    EXPECT_EQ(battle.Parent(3).ActiveCharges(), 0);
    battle.Parent(3).CheckParentLoose();
    EXPECT_EQ(battle.outReports.size(), 1u);
}

// A side's list keeps its order through losses and gains, whenever it is read: a node lost
// leaves its first listing, one taken back goes to the end, and an id a damaged save listed
// twice leaves one listing per loss.
TEST(ParentsTest, TheNodeListKeepsItsOrderThroughLossesAndGains) {
    BattleFixture battle(2);
    std::vector<int> ids;
    // AddNode returns an index, while the side's list holds NodeIds, hence the lookup.
    for (int i = 0; i < 5; ++i) ids.push_back(battle.Node(battle.AddNode(2, i * 4.0f, 0, 5)).NodeId());
    NodeParent& side = battle.Parent(2);
    side.RemoveNode(battle.Node(1));
    side.RemoveNode(battle.Node(3));
    EXPECT_EQ(side.NodesIdCollection(), (std::vector<int>{ids[0], ids[2], ids[4]}));
    // From ids 0, 2, 4 the list becomes 2, 4, then 2, 4, 1, then 2, 1, and finally 2, 1, 0.
    side.RemoveNode(battle.Node(0));
    side.AddNode(battle.Node(1));
    side.RemoveNode(battle.Node(4));
    side.AddNode(battle.Node(0));
    side.AddNode(battle.Node(0));  // listed already: nothing
    EXPECT_EQ(side.NodesIdCollection(), (std::vector<int>{ids[2], ids[1], ids[0]}));

    side.SetNodesIdCollection({ids[0], ids[2], ids[0]});
    side.RemoveNode(battle.Node(0));
    EXPECT_EQ(side.NodesIdCollection(), (std::vector<int>{ids[2], ids[0]}));
    side.RemoveNode(battle.Node(2));
    side.RemoveNode(battle.Node(0));
    side.RemoveNode(battle.Node(0));  // no longer listed: nothing
    EXPECT_TRUE(side.NodesIdCollection().empty());
}

TEST(ParentsTest, FactoryAndEditorOperations) {
    BattleFixture battle(0);
    // Runs before the subscription below, so this try is not in the count.
    battle.parents->TryRemoveParent(0);  // neither may go, and each try is announced
    int changes = 0;
    battle.parents->OnParentsCollectionChanged.Subscribe([&] { ++changes; });
    battle.parents->TryRemoveParent(1);
    battle.parents->TryRemoveParent(0);
    EXPECT_EQ(battle.parents->GetParentsIds(), (std::vector<int>{0, 1}));
    EXPECT_EQ(changes, 2);
    // The new sides get ids 2 and 3, and after 2 is removed the next gets 4: a freed id is not
    // handed out again. These four calls raise the count from 2 to 6.
    battle.parents->CreateNewParent();
    battle.parents->CreateNewParent();
    battle.parents->TryRemoveParent(2);
    battle.parents->CreateNewParent();
    EXPECT_EQ(battle.parents->GetParentsIds(), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(changes, 6);

    const ParentsContentSettings& palette = ParentsContentSettings::Instance();
    EXPECT_EQ(battle.Parent(0).Settings().MainColor(), palette.GetNeutralParentColor()->ParentColor());
    EXPECT_EQ(battle.Parent(1).Settings().ShieldColor(), palette.GetPlayerParentColor()->ShieldsColor());
    EXPECT_EQ(battle.Parent(3).Settings(), ParentSettings());
    EXPECT_EQ(palette.GetColorLabelByColor(palette.GetPlayerParentColor()->ParentColor()),
              palette.PlayerParentColorLabel());
    engine::Color almost = palette.GetPlayerParentColor()->ParentColor();
    // Alpha takes part in the match, and a difference of 0.001 is already enough to miss.
    almost.a = 0.999f;
    EXPECT_EQ(palette.GetColorLabelByColor(almost), "NONE");
}

TEST(ParentsTest, LoadingMakesThePlayerAPlayerParentAndCountsNodesByOwner) {
    BattleFixture battle(2);
    // The owners get different counts, 5, 3 and 4, so a mix-up between sides shows in the totals;
    // side 3 has no nodes.
    for (int i = 0; i < 5; ++i) battle.AddNode(0, static_cast<float>(i), 0);
    for (int i = 0; i < 3; ++i) battle.AddNode(1, static_cast<float>(i), 3);
    for (int i = 0; i < 4; ++i) battle.AddNode(2, static_cast<float>(i), 6);
    battle.StartBattle();
    ASSERT_EQ(battle.parents->GetParentsIds(), (std::vector<int>{0, 1, 2, 3}));
    for (int id : {0, 1, 2, 3}) {
        EXPECT_EQ(dynamic_cast<PlayerNodeParent*>(&battle.Parent(id)) != nullptr, id == 1) << id;
    }
    // Leaves out the neutral side and the side passed in: without 0 and 2, the player's 3 nodes
    // and side 3's none remain.
    EXPECT_EQ(battle.parents->GetAllParentsNodesCountExceptNeutral(2), 3);
    EXPECT_EQ(battle.parents->GetAllParentsNodesExceptNeutral(1).size(), 4u);
}

TEST(ParentsTest, ThePlayerTakesItsOwnPerksAtBattleStartIncludingPacketSpeed) {
    auto playerValues = std::make_shared<ParentValues>();
    playerValues->ConnectionSpeedPerksValue().SetPercentValue(50.0f);
    playerValues->ChargeCapacityPerksValue().SetNormalValue(5);
    // The query is static and outlives the fixture, so it has to be in place before the battle
    // starts and cleared afterwards, or later tests in the same process would inherit these perks.
    PlayerNodeParent::SetPlayerValuesQuery([playerValues] { return playerValues; });
    BattleFixture battle;
    const int mine = battle.AddNode(1, 0, 0, 20);
    const int theirs = battle.AddNode(2, 8, 0, 10);
    battle.Connect(mine, theirs);
    battle.StartBattle();
    PlayerNodeParent::SetPlayerValuesQuery({});
    EXPECT_EQ(battle.Node(mine).Values().GetChargeMaxValue(), 55);
    const ConnectionValues& line = battle.map->MapConnectionsCollection()[0].Values();
    // Speed on one line depends on the side asking: the player gets 5 * 1.5 = 7.5, side 2 the
    // plain 5.
    EXPECT_FLOAT_EQ(line.GetSpeed(1), 7.5f);
    EXPECT_FLOAT_EQ(line.GetSpeed(2), 5.0f);
    battle.map->SendChargeBetweenNodes(battle.Node(mine), battle.Node(theirs), 0.5f);
    EXPECT_FLOAT_EQ(battle.map->MapConnectionsCollection()[0].ChargesCollection()[0].MoveSpeed(), 7.5f);
}

}  // namespace
