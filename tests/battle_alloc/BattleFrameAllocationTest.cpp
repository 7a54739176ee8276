
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/BattleGrid.h"

namespace {

TEST(BattleFrameAllocationTest, BattleFramesAllocateNothingOnceTheMapIsBuilt) {
    BattleFixture battle;
    BattleGrid grid(battle, 400);
    ASSERT_GT(battle.ChargesInFlight(), 1500);
    // Let every list reach its working size.
    battle.Frames(30);
    const int chargeBefore = battle.Node(7).Values().ChargeValue();

    // 4 s: every node grows, every packet moves, the overlap step runs.
    const long allocations = allocationcounter::CountAllocations([&] { battle.Frames(240); });
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(battle.Node(7).Values().ChargeValue(), chargeBefore) << "the nodes grew";
    EXPECT_GT(battle.ChargesInFlight(), 1500) << "the frames were steady: nothing arrived";
}

}  // namespace
