/*
 * Plays one whole battle between two computer sides twice from the same seed and demands that both
 * runs agree frame for frame. PlayBattle builds the map, ticks the engine until side 2 or side 3
 * is reported out or the frame limit is reached, and reduces the state after each tick to one hash
 * in a BattleRecord. The test first checks that somebody lost and that modes were bought, so two
 * battles in which nothing happened cannot pass as equal.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "tests/ai/AITestSupport.h"

namespace {

using aitest::AIBattle;

constexpr int kFrameLimit = 60 * 60 * 20;  // twenty minutes of game time

// The decision log would flood the console over a whole battle.
struct QuietConsole {
    QuietConsole() { engine::Debug::SetConsoleEnabled(false); }
    ~QuietConsole() { engine::Debug::SetConsoleEnabled(true); }
};

struct BattleRecord {
    std::vector<std::uint64_t> frames;
    std::vector<int> outReports;
    int boughtModes = 0;
};

// Side 2 (three nodes) and side 3 (two nodes) at either end of a small map with neutral nodes
// between them; both may buy the attack and defence modes.
BattleRecord PlayBattle(std::uint32_t seed) {
    // Declared before the battle and so destroyed after it: the console comes back on only once
    // the battle is torn down.
    QuietConsole quiet;
    AIBattle ai(2, seed);
    BattleFixture& b = ai.battle;
    const int a1 = b.AddNode(2, 0, 0, 20);
    const int a2 = b.AddNode(2, 0, 20, 20);
    const int a3 = b.AddNode(2, 0, 40, 20);
    const int n1 = b.AddNode(0, 20, 10, 8);
    const int n2 = b.AddNode(0, 20, 30, 8);
    const int n3 = b.AddNode(0, 40, 20, 12);
    const int n4 = b.AddNode(0, 60, 10, 8);
    const int n5 = b.AddNode(0, 60, 30, 8);
    const int c1 = b.AddNode(3, 80, 10, 20);
    const int c2 = b.AddNode(3, 80, 30, 20);
    for (auto [x, y] : {std::pair{a1, a2},
                        {a2, a3},
                        {a1, n1},
                        {a2, n1},
                        {a2, n2},
                        {a3, n2},
                        {n1, n3},
                        {n2, n3},
                        {n3, n4},
                        {n3, n5},
                        {n4, c1},
                        {n5, c2},
                        {c1, c2},
                        {n4, n5}}) {
        b.Connect(x, y);
    }
    for (int side : {2, 3}) {
        b.Parent(side).ModifiersValues().AvailableModes() = {NodeModeType::ATTACK, NodeModeType::DEFEND};
    }
    ai.Start();

    BattleRecord record;
    // The neutral side going out is no end of the battle.
    auto over = [&b] {
        for (int id : b.outReports) {
            if (id == 2 || id == 3) return true;
        }
        return false;
    };
    for (int frame = 0; frame < kFrameLimit && !over(); ++frame) {
        b.engine.Tick();
        // Each frame starts from the same value, so its hash depends on that frame's state alone
        // and the first unequal index is the frame where two runs part.
        std::uint64_t hash = 1469598103934665603ull;
        auto mix = [&hash](std::int64_t value) {
            // Going through unsigned keeps negative values and the overflowing product well
            // defined: both wrap modulo 2^64.
            hash = (hash ^ static_cast<std::uint64_t>(value)) * 1099511628211ull;
        };
        for (const auto& node : b.map->MapNodesCollection()) {
            mix(node->ParentId());
            mix(node->Values().ChargeValue());
            mix(static_cast<int>(node->Values().ProfileModeType()));
        }
        // Packets enter the hash only as a count. A packet that differs in position or charge
        // shows up later, when it changes a node.
        mix(b.ChargesInFlight());
        record.frames.push_back(hash);
    }
    for (const auto& node : b.map->MapNodesCollection()) {
        // This counts nodes that hold a mode when the battle stops, whoever owns them then, and
        // not the purchases made on the way.
        const NodeModeType mode = node->Values().ProfileModeType();
        if (mode == NodeModeType::ATTACK || mode == NodeModeType::DEFEND) ++record.boughtModes;
    }
    for (int id : b.outReports) {
        if (id == 2 || id == 3) record.outReports.push_back(id);
    }
    return record;
}

TEST(ComputerBattleTest, TwoComputerSidesPlayToAWinnerTheSameWayEveryTime) {
    const BattleRecord first = PlayBattle(1u);
    // This has to be an ASSERT, because front() on an empty vector is undefined.
    ASSERT_FALSE(first.outReports.empty()) << "no side won within " << kFrameLimit << " frames";
    const int loser = first.outReports.front();
    EXPECT_TRUE(loser == 2 || loser == 3) << loser;
    EXPECT_GT(first.boughtModes, 0) << "the sides bought no mode";

    const BattleRecord second = PlayBattle(1u);
    EXPECT_EQ(second.outReports, first.outReports);
    // Equal lengths keep the indexing below in range. The ASSERT in the loop stops at the first
    // difference instead of reporting up to 72000 frames.
    ASSERT_EQ(second.frames.size(), first.frames.size());
    for (std::size_t frame = 0; frame < first.frames.size(); ++frame) {
        ASSERT_EQ(second.frames[frame], first.frames[frame]) << "the battles part at frame " << frame;
    }
}

}  // namespace
