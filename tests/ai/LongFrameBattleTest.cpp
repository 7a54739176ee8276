#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/IFrameClock.h"
#include "tests/ai/AITestSupport.h"

namespace {

using aitest::AIBattle;

// Frames of 1/60 s, with every n-th one lasting as long as the engine lets a frame last.
class SlowEveryNthFrameClock : public engine::IFrameClock {
public:
    explicit SlowEveryNthFrameClock(int every) : every_(every) {}
    float NextDeltaTime() override { return ++frame_ % every_ == 0 ? 1.0f / 3.0f : 1.0f / 60.0f; }

private:
    int every_;
    std::int64_t frame_ = 0;
};

struct LongFrameBattleCase {
    // Every how many frames one lasts 1/3 s (1: all of them).
    int slowEvery;
    float gameSpeed;
};

void PrintTo(const LongFrameBattleCase& c, std::ostream* out) {
    *out << "one frame in " << c.slowEvery << " of 1/3 s at x" << c.gameSpeed;
}

class LongFrameBattleTest : public ::testing::TestWithParam<LongFrameBattleCase> {};

// Two computer sides play a small map on slow frames at triple speed: the battle still ends
// (one side is out) within twenty minutes of game time. When packets stepped over their targets
// on a long frame, they flew on for good and kept their sides in the battle.
TEST_P(LongFrameBattleTest, TheBattleStillEnds) {
    engine::Debug::SetConsoleEnabled(false);
    AIBattle ai(2, 20240611u);
    BattleFixture& b = ai.battle;
    const int a1 = b.AddNode(2, 0, 0, 40);
    const int a2 = b.AddNode(2, 0, 20, 40);
    const int n1 = b.AddNode(0, 21, 9, 5);
    const int n2 = b.AddNode(0, 21, 31, 5);
    const int c1 = b.AddNode(3, 43, 10, 6);
    const int c2 = b.AddNode(3, 43, 30, 6);
    for (auto [x, y] : {std::pair{a1, a2}, {a1, n1}, {a2, n2}, {n1, c1}, {n2, c2}, {c1, c2}, {n1, n2}}) b.Connect(x, y);
    ai.Start();
    b.engine.SetFrameClock(std::make_unique<SlowEveryNthFrameClock>(GetParam().slowEvery));
    b.engine.SetTimeScale(GetParam().gameSpeed);
    auto over = [&b] {
        for (int id : b.outReports) {
            if (id == 2 || id == 3) return true;
        }
        return false;
    };
    while (!over() && ai.clock->CurrentMilisecondsCounter() < 20.0f * 60'000.0f) b.engine.Tick();
    engine::Debug::SetConsoleEnabled(true);
    EXPECT_TRUE(over()) << b.ChargesInFlight() << " packets still in flight";
}

INSTANTIATE_TEST_SUITE_P(SlowFrames, LongFrameBattleTest,
                         ::testing::Values(LongFrameBattleCase{1, 3.0f}, LongFrameBattleCase{10, 3.0f},
                                           LongFrameBattleCase{1, 1.0f}),
                         [](const ::testing::TestParamInfo<LongFrameBattleCase>& info) {
                             return "every" + std::to_string(info.param.slowEvery) + "_speed" +
                                    std::to_string(static_cast<int>(info.param.gameSpeed));
                         });

}  // namespace
