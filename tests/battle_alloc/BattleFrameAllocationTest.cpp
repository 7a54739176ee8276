
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/BattleGrid.h"
#include "support/SteadyBattle.h"

namespace {

TEST(BattleFrameAllocationTest, BattleFramesAllocateNothingOnceTheMapIsBuilt) {
    BattleFixture battle(2, BattleFixture::Drawings::BATTLE);
    BattleGrid grid(battle, 400);
    ASSERT_GT(battle.ChargesInFlight(), 1500);
    // Let every list reach its working size.
    battle.Frames(30);
    const int chargeBefore = battle.Node(7).Values().ChargeValue();

    // 4 s: every node grows and shows it, every packet moves.
    const long allocations = allocationcounter::CountAllocations([&] { battle.Frames(240); });
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(battle.Node(7).Values().ChargeValue(), chargeBefore) << "the nodes grew";
    EXPECT_GT(battle.ChargesInFlight(), 1500) << "the frames were steady: nothing arrived";
}

// Packets sent and arriving every frame, with and without drawings: the lists keep their
// room, so once they have grown to their working size nothing more is allocated.
TEST(BattleFrameAllocationTest, SendsAndArrivalsEveryFrameAllocateNothingOnceSteady) {
    for (BattleFixture::Drawings drawings : {BattleFixture::Drawings::NONE, BattleFixture::Drawings::BATTLE}) {
        SteadyBattle steady(400, 1800, drawings);
        for (int i = 0; i < 240; ++i) steady.Frame();
        const int inFlight = steady.battle.ChargesInFlight();
        ASSERT_GT(inFlight, 1200);
        std::vector<int> earlier;
        for (const ConnectionCharge& charge : steady.battle.map->MapConnectionsCollection()[0].ChargesCollection()) {
            earlier.push_back(charge.ID());
        }
        const long allocations = allocationcounter::CountAllocations([&] {
            for (int i = 0; i < 240; ++i) steady.Frame();
        });
        EXPECT_EQ(allocations, 0) << (drawings == BattleFixture::Drawings::NONE ? "headless" : "drawn");
        EXPECT_NEAR(steady.battle.ChargesInFlight(), inFlight, inFlight / 5) << "sends and arrivals kept pace";
        ASSERT_FALSE(earlier.empty());
        for (const ConnectionCharge& charge : steady.battle.map->MapConnectionsCollection()[0].ChargesCollection()) {
            EXPECT_EQ(std::count(earlier.begin(), earlier.end(), charge.ID()), 0) << "every packet of then has arrived";
        }
    }
}

}  // namespace
