/*
 * Saves a small battle as JSON, spoils the lists of node ids kept for the sides, loads it again
 * and plays on. The saved map is left alone, so the owner it gives for a node is what the load has
 * to bring the lists back to. The table-driven test applies one kind of damage per case, looks for
 * its log line, then lets side 1 capture both nodes of side 2 and checks who is reported out. A
 * second test mends two lists in one load and then moves the nodes between sides directly.
 */
#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "support/BattleFixture.h"

namespace {

// A side's saved node ids that disagree with the map: the player takes every real node of
// side 2, and side 2 is out, whatever its list named; each disagreement is one log line.
struct NodeListDamage {
    // Used as the end of the test's name, so it must be unique and free of spaces.
    const char* name;
    // Changes the saved sides (ids of the player's node and of side 2's two nodes given).
    std::function<void(nlohmann::json& parents, int player, int x, int y)> apply;
    // The line the load logs for it ({0} the player's node, {1} and {2} side 2's).
    const char* line;
};

void PrintTo(const NodeListDamage& damage, std::ostream* out) { *out << damage.name; }

// Returns a reference into the document, so a push_back or an assignment by the caller edits the
// save itself. The loop variable must stay a reference too, or the edit would land in a copy. A
// side that isn't in the save throws, which fails the test instead of leaving the damage out
// unnoticed.
nlohmann::json& NodeIds(nlohmann::json& parents, int side) {
    for (nlohmann::json& parent : parents["parentsCollectionSaved"]) {
        if (parent["parentId"] == side) return parent["nodesIdCollection"];
    }
    throw std::runtime_error("no such side");
}

class NodeListReconcileTest : public ::testing::TestWithParam<NodeListDamage> {};

TEST_P(NodeListReconcileTest, TheBattleEndsWhenThePlayerHoldsEveryRealNode) {
    BattleFixture battle(2);
    const int p = battle.AddNode(1, 0, 0, 50);
    const int x = battle.AddNode(2, 4, 0, 2);
    const int y = battle.AddNode(2, 0, 4, 2);
    battle.Connect(p, x);
    battle.Connect(p, y);
    // The saved lists and the log lines use NodeId values, not the handles AddNode returns, so the
    // ids are read here for the damage and the expected line.
    const int playerId = battle.Node(p).NodeId();
    const int xId = battle.Node(x).NodeId();
    const int yId = battle.Node(y).NodeId();
    nlohmann::json parents = battle.parents->CreateMemento().ToJson();
    const nlohmann::json map = battle.map->CreateMemento().ToJson();
    // Only the sides are changed; the map saved above still holds the true owners.
    GetParam().apply(parents, playerId, xId, yId);

    // Must exist before the reload, because the expected line is logged during the load.
    engine::LogCapture log;
    battle.ReloadFrom(parents, map);
    ASSERT_TRUE(battle.parentsLoaded && battle.mapLoaded) << battle.readFailure;
    // The pattern comes from the table at run time, hence fmt::runtime. A pattern may leave some
    // of the three ids unused, or all of them, as the one for unknown ids does.
    const std::string line = fmt::format(fmt::runtime(GetParam().line), playerId, xId, yId);
    EXPECT_EQ(log.Count(line), 1) << line;

    auto sideTwoOut = [&battle] {
        return std::find(battle.outReports.begin(), battle.outReports.end(), 2) != battle.outReports.end();
    };
    // A quarter of 50, about 12, is well over the 2 on the node, so one packet is enough to take
    // it.
    battle.map->SendChargeBetweenNodes(battle.Node(p), battle.Node(y), 0.25f);
    ASSERT_TRUE(battle.FramesUntil([&] { return battle.ChargesInFlight() == 0; }));
    EXPECT_EQ(battle.Node(y).ParentId(), 1);
    // Side 2 must stay in the battle here, even in the case where its saved list had left out the
    // node it still holds.
    EXPECT_FALSE(sideTwoOut()) << "side 2 still holds a node";
    battle.map->SendChargeBetweenNodes(battle.Node(p), battle.Node(x), 0.2f);
    ASSERT_TRUE(battle.FramesUntil([&] { return battle.ChargesInFlight() == 0; }));
    EXPECT_EQ(battle.Node(x).ParentId(), 1);
    EXPECT_EQ(battle.Node(y).ParentId(), 1);
    EXPECT_TRUE(sideTwoOut());
    // Side 3 never owned a node, so an id left over from the damage would show up in its list.
    for (int side : {2, 3}) EXPECT_TRUE(battle.Parent(side).NodesIdCollection().empty()) << "side " << side;
    std::vector<int> held = battle.Parent(1).NodesIdCollection();
    // Sorted on both sides, as the order of captures is not what is being checked.
    std::sort(held.begin(), held.end());
    std::vector<int> all = {playerId, xId, yId};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(held, all);
}

// A side whose saved list named a node it did not own, or missed one it did, takes and loses
// that node later like any other: the lists the load mended are the ones the sides go by.
TEST(NodeListReconcileMendTest, AMendedListTakesAndLosesNodesAsUsual) {
    BattleFixture battle(2);
    const int p = battle.AddNode(1, 0, 0, 50);
    const int x = battle.AddNode(2, 4, 0, 2);
    const int y = battle.AddNode(2, 0, 4, 2);
    const int pId = battle.Node(p).NodeId();
    const int xId = battle.Node(x).NodeId();
    nlohmann::json parents = battle.parents->CreateMemento().ToJson();
    const nlohmann::json map = battle.map->CreateMemento().ToJson();
    NodeIds(parents, 3).push_back(pId);                                      // dropped: it is side 1's
    NodeIds(parents, 2) = nlohmann::json::array({battle.Node(y).NodeId()});  // x added back
    battle.ReloadFrom(parents, map);
    ASSERT_TRUE(battle.parentsLoaded && battle.mapLoaded) << battle.readFailure;

    // Side 3 now really gets the node it had wrongly listed. If the load had kept the false entry,
    // the id could stand in the list twice.
    battle.map->ChangeNodeParent(battle.Node(p), battle.Parent(3));
    EXPECT_EQ(battle.Parent(3).NodesIdCollection(), std::vector<int>{pId});
    EXPECT_EQ(battle.Node(p).Values().ValuesModifiers().ChargeLimitModifier().PerksModifiers().size(), 2u)
        << "side 3's perks are on the node, and only those";
    // The load had put this node back in side 2's list. Losing it must remove that entry, so that
    // winning it back leaves one and not two.
    battle.map->ChangeNodeParent(battle.Node(x), battle.Parent(1));
    battle.map->ChangeNodeParent(battle.Node(x), battle.Parent(2));
    const std::vector<int>& sideTwo = battle.Parent(2).NodesIdCollection();
    EXPECT_EQ(std::count(sideTwo.begin(), sideTwo.end(), xId), 1) << "listed once";
}

// Each row pairs one damage with the line it must log. The unwanted entries are appended after the
// rightful ones, so for a node listed twice or by two sides it is the later entry that the log
// reports as dropped.
INSTANTIATE_TEST_SUITE_P(
    Damages, NodeListReconcileTest,
    ::testing::Values(NodeListDamage{"UnknownIds",
                                     [](nlohmann::json& parents, int, int, int) {
                                         NodeIds(parents, 2).push_back(424242);
                                         // A negative id is unknown too. The expected line names
                                         // only the other one, so this id is covered by the checks
                                         // on the lists after the battle.
                                         NodeIds(parents, 2).push_back(-7);
                                     },
                                     "[LOAD] Side 2 lists node 424242, which is dropped: the map has no such node"},
                      NodeListDamage{"ListedTwice",
                                     [](nlohmann::json& parents, int, int x, int) { NodeIds(parents, 2).push_back(x); },
                                     "[LOAD] Side 2 lists node {1}, which is dropped: it is listed twice"},
                      NodeListDamage{"ListedByAnotherSideToo",
                                     [](nlohmann::json& parents, int, int, int y) { NodeIds(parents, 3).push_back(y); },
                                     "[LOAD] Side 3 lists node {2}, which is dropped: side 2 lists it already"},
                      NodeListDamage{"ListedByTheWrongSide",
                                     [](nlohmann::json& parents, int player, int, int) {
                                         // Side 1's list is emptied as well, so the only side
                                         // naming the player's node is the wrong one. The final
                                         // check then needs the load to give the node back to side
                                         // 1.
                                         NodeIds(parents, 1) = nlohmann::json::array();
                                         NodeIds(parents, 3).push_back(player);
                                     },
                                     "[LOAD] Side 3 lists node {0}, which is dropped: the node belongs to side 1"},
                      NodeListDamage{"NotListedByItsSide",
                                     [](nlohmann::json& parents, int, int, int y) { NodeIds(parents, 2) = {y}; },
                                     "[LOAD] Node {1} is added to the nodes of side 2, which did not list it"}),
    [](const ::testing::TestParamInfo<NodeListDamage>& info) { return std::string(info.param.name); });

}  // namespace
