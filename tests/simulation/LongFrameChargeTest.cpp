#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/headless/FixedFrameClock.h"
#include "support/BattleFixture.h"

namespace {

// Two sides, 2 and 3, on either end of one line a little longer than ten map units and set
// aslant, whose nodes never grow; frames of one length at one game speed, and a connection speed
// perk for side 2.
struct LongFrameCase {
    float frameS;
    float gameSpeed;
    float sideTwoSpeedPercent;
};

void PrintTo(const LongFrameCase& c, std::ostream* out) {
    *out << fmt::format("frame {} s at x{}, side 2 speed {:+}%", c.frameS, c.gameSpeed, c.sideTwoSpeedPercent);
}

class LongFrameLine {
public:
    explicit LongFrameLine(const LongFrameCase& c) {
        battle.Parent(2).ModifiersValues().ConnectionSpeedPerksValue().SetPercentValue(c.sideTwoSpeedPercent);
        for (int side : {2, 3}) {
            // A growth period of about eleven days: nothing grows while the packets fly.
            battle.Parent(side).ModifiersValues().ChargeRegenMsPerksValue().SetNormalValue(1e9f);
            battle.Parent(side).ModifiersValues().ShieldsRegenMsPerksValue().SetNormalValue(1e9f);
        }
        first = battle.AddNode(2, 0.0f, 0.0f, 30);
        second = battle.AddNode(3, 9.0f, 5.8f, 30);
        battle.Connect(first, second);
        battle.StartBattle();
        battle.engine.SetFrameClock(std::make_unique<engine::FixedFrameClock>(c.frameS));
        battle.engine.SetTimeScale(c.gameSpeed);
    }

    // Frames until no packet flies; at most two minutes of game time at the slowest speed.
    bool FlyAll() {
        return battle.FramesUntil([this] { return battle.ChargesInFlight() == 0; }, 60 * 60 * 2);
    }

    BattleFixture battle;
    int first = 0;
    int second = 0;
};

// However long a frame lasts and however fast the game or the packet runs, a packet ends on its
// target once, and two packets coming at each other on one line meet; a packet that stepped
// over its target or over the other one in a long frame used to fly on for good.
class LongFrameChargeTest : public ::testing::TestWithParam<LongFrameCase> {
protected:
    void SetUp() override { engine::Debug::SetConsoleEnabled(false); }
    void TearDown() override { engine::Debug::SetConsoleEnabled(true); }
};

TEST_P(LongFrameChargeTest, APacketArrivesExactlyOnce) {
    LongFrameLine line(GetParam());
    BattleFixture& battle = line.battle;
    battle.Node(line.second).Values().SetChargeValue(5);
    battle.map->SendChargeBetweenNodes(battle.Node(line.first), battle.Node(line.second), 0.4f);  // 12
    ASSERT_EQ(battle.ChargesInFlight(), 1);
    ASSERT_TRUE(line.FlyAll()) << "the packet never arrived";
    EXPECT_EQ(battle.Node(line.second).ParentId(), 2);
    EXPECT_EQ(battle.Node(line.second).Values().ChargeValue(), 12 - 5);
    EXPECT_EQ(battle.Parent(2).ActiveCharges(), 0);
    battle.Frames(10);
    EXPECT_EQ(battle.Node(line.second).Values().ChargeValue(), 12 - 5);
}

TEST_P(LongFrameChargeTest, TwoPacketsComingAtEachOtherMeet) {
    LongFrameLine line(GetParam());
    BattleFixture& battle = line.battle;
    battle.map->SendChargeBetweenNodes(battle.Node(line.first), battle.Node(line.second), 1.0f / 3.0f);  // 10
    battle.map->SendChargeBetweenNodes(battle.Node(line.second), battle.Node(line.first), 0.14f);        // 4
    ASSERT_EQ(battle.ChargesInFlight(), 2);
    ASSERT_TRUE(line.FlyAll()) << "a packet never arrived";
    // Met: what is left of side 2's packet, 6, reaches side 3's node and side 3's never lands.
    EXPECT_EQ(battle.Node(line.first).Values().ChargeValue(), 20);
    EXPECT_EQ(battle.Node(line.second).Values().ChargeValue(), 26 - 6);
    EXPECT_EQ(battle.Parent(2).ActiveCharges(), 0);
    EXPECT_EQ(battle.Parent(3).ActiveCharges(), 0);
}

std::vector<LongFrameCase> LongFrameCases() {
    std::vector<LongFrameCase> cases;
    for (float frameS : {1.0f / 60.0f, 0.05f, 0.15f, 1.0f / 3.0f}) {
        for (float gameSpeed : {1.0f, 2.0f, 3.0f}) {
            // Perks from none to the bounds, and past them (held to the bounds on reading).
            for (float percent : {0.0f, 40.0f, 900.0f, -90.0f, 5000.0f, -100.0f}) {
                cases.push_back({frameS, gameSpeed, percent});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(FramesSpeedsAndPerks, LongFrameChargeTest, ::testing::ValuesIn(LongFrameCases()),
                         [](const ::testing::TestParamInfo<LongFrameCase>& info) {
                             return std::to_string(info.index);
                         });

}  // namespace
