#include <gtest/gtest.h>

#include "ai/GraphController.h"
#include "support/BattleFixture.h"

namespace {

using AISystem::GraphController;

// The front search expands a node again when it was pushed twice before its expansion, so
// the connection it keeps is the last one seen over every expansion. Side 2 holds S and its
// four neighbours A, M, N and K, with P between K and M and Z between A and side 3's E; none is
// full. The walk goes S, K, P, M, N, then N and M again (each pushed twice), then A, whose first
// connection leads to Z on the front: the connection kept is S-M, seen last when M was expanded
// again. Skipping the second expansions kept S-N.
TEST(FrontSearchExpansionTest, ANodePushedTwiceIsExpandedAgainAndTheLastConnectionSeenIsKept) {
    BattleFixture battle(2);
    const int s = battle.AddNode(2, 0, 0, 5);
    const int a = battle.AddNode(2, -10, 0, 5);
    const int m = battle.AddNode(2, 0, 10, 5);
    const int n = battle.AddNode(2, 10, 10, 5);
    const int k = battle.AddNode(2, 0, -10, 5);
    const int p = battle.AddNode(2, 10, -10, 5);
    const int z = battle.AddNode(2, -20, 0, 5);
    const int e = battle.AddNode(3, -30, 0, 5);
    // Each node's connections are in the order they are made.
    battle.Connect(a, z);
    battle.Connect(s, a);
    const MapConnection& toM = battle.Connect(s, m);
    const MapConnection& toN = battle.Connect(s, n);
    battle.Connect(s, k);
    battle.Connect(k, p);
    battle.Connect(p, m);
    battle.Connect(m, n);
    battle.Connect(z, e);
    const int toMId = toM.ID();
    const int toNId = toN.ID();
    battle.StartBattle();

    MapConnection* first = nullptr;
    ASSERT_TRUE(GraphController::TryGetFirstConnectionToFrontNode(battle.Node(s), first));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ID(), toMId) << (first->ID() == toNId ? "S-N: the second expansions were skipped" : "");
}

}  // namespace
