#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "support/BattleGrid.h"

// Counts heap allocations while the test asks for it; replacing the global operators is the
// one way to see those inside the standard containers too.
namespace {
std::atomic<bool> countAllocations{false};
std::atomic<long> allocationCount{0};
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (countAllocations.load(std::memory_order_relaxed)) allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

#pragma GCC diagnostic pop

namespace {

TEST(BattleFrameAllocationTest, BattleFramesAllocateNothingOnceTheMapIsBuilt) {
    BattleFixture battle;
    BattleGrid grid(battle, 400);
    ASSERT_GT(battle.ChargesInFlight(), 1500);
    // Let every list reach its working size.
    battle.Frames(30);
    const int chargeBefore = battle.Node(7).Values().ChargeValue();

    allocationCount = 0;
    countAllocations = true;
    battle.Frames(240);  // 4 s: every node grows, every packet moves, the overlap step runs
    countAllocations = false;

    EXPECT_EQ(allocationCount.load(), 0);
    EXPECT_GT(battle.Node(7).Values().ChargeValue(), chargeBefore) << "the nodes grew";
    EXPECT_GT(battle.ChargesInFlight(), 1500) << "the frames were steady: nothing arrived";
}

}  // namespace
