// The census the battle benchmark counts the game's frames with: told from outside, it must
// count each arrival, meeting and capture once, as the rules have them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/BattleCensus.h"
#include "support/BattleFixture.h"

namespace {

// One battle on two joined nodes: who holds each, with what charge, what is sent at the start, and
// the totals the census must reach once no packet is left.
struct CensusCase {
    std::string name;
    int firstOwner;
    int firstCharge;
    int secondOwner;
    int secondCharge;
    // Sends at the start: first to second, then second to first (share of the charge, 0 for none).
    float firstShare;
    float secondShare;
    // A packet that reaches a node counts whether it reinforces, is held off or captures, so a
    // capture raises this count as well as its own.
    int arrivals;
    // One meeting covers both packets: two equal ones that end each other give 1, not 2.
    int meetings;
    int captures;
};

class BattleCensusTest : public ::testing::TestWithParam<CensusCase> {};

TEST_P(BattleCensusTest, CountsWhatTheFramesDid) {
    const CensusCase& c = GetParam();
    BattleFixture battle;
    const int first = battle.AddNode(c.firstOwner, 0.0f, 0.0f, c.firstCharge);
    const int second = battle.AddNode(c.secondOwner, 4.0f, 0.0f, c.secondCharge);
    battle.Connect(first, second);
    battle.StartBattle();
    if (c.firstShare > 0.0f) battle.map->SendChargeBetweenNodes(battle.Node(first), battle.Node(second), c.firstShare);
    if (c.secondShare > 0.0f) {
        battle.map->SendChargeBetweenNodes(battle.Node(second), battle.Node(first), c.secondShare);
    }
    ASSERT_GT(battle.ChargesInFlight(), 0);

    BattleCensus census;
    BattleCensus::Counts total;
    // The frame limit ends the loop even if a packet never lands; the check after it then fails.
    for (int frame = 0; frame < 120 && battle.ChargesInFlight() > 0; ++frame) {
        // The census compares the map on both sides of one tick, so these calls must enclose it,
        // and the delta time is read after the tick.
        census.Before(*battle.map);
        battle.engine.Tick();
        const BattleCensus::Counts counts = census.After(*battle.map, battle.engine.GetTime().deltaTime);
        total.arrivals += counts.arrivals;
        total.meetings += counts.meetings;
        total.captures += counts.captures;
    }
    EXPECT_EQ(battle.ChargesInFlight(), 0);
    EXPECT_EQ(total.arrivals, c.arrivals);
    EXPECT_EQ(total.meetings, c.meetings);
    EXPECT_EQ(total.captures, c.captures);
}

// In the larger-packet case 20 of 40 meets 6 of 12, and the 14 left outweigh what the second node
// kept: one meeting, one arrival, one capture.
INSTANTIATE_TEST_SUITE_P(
    Frames, BattleCensusTest,
    ::testing::Values(CensusCase{"AFriendlyArrival", 1, 20, 1, 5, 0.5f, 0.0f, 1, 0, 0},
                      CensusCase{"AHostileArrivalTheNodeHolds", 1, 10, 2, 40, 0.5f, 0.0f, 1, 0, 0},
                      CensusCase{"ACapture", 1, 40, 2, 5, 0.5f, 0.0f, 1, 0, 1},
                      CensusCase{"EqualPacketsMeetAndBothGo", 1, 20, 2, 20, 0.5f, 0.5f, 0, 1, 0},
                      CensusCase{"TheLargerPacketMeetsThenArrivesAndCaptures", 1, 40, 2, 12, 0.5f, 0.5f, 1, 1, 1},
                      CensusCase{"PacketsOfOneSidePassEachOther", 1, 20, 1, 20, 0.5f, 0.5f, 2, 0, 0}),
    [](const ::testing::TestParamInfo<CensusCase>& info) { return info.param.name; });

}  // namespace
