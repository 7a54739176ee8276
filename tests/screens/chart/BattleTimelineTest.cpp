/*
 * Drives BattleTimeline directly, with times in milliseconds and no game running, and pins down
 * the rules of its record. Begin() stores the sides and the first sample; Offer() may be called
 * every frame but takes a sample only once the next grid time is reached; Finish() adds or
 * corrects the last sample and closes the record. When a full record needs room it drops every
 * second sample and doubles its interval. Begin() can be called again to start over.
 */
#include "flow/BattleTimeline.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Frames of 64 per second: their times are exact in floats.
constexpr float kTimelineFrameMs = 1000.0f / 64.0f;

// Two sides whose counts are a function of the time, so a sample's counts tell which time
// they were taken at.
std::vector<int> CountsAt(float ms) { return {static_cast<int>(ms / 1000.0f), 7}; }

// Side 0 is parent 1 and side 1 is parent 2. Begin() takes the first sample itself, at startMs.
BattleTimeline TwoSideTimeline(float startMs) {
    BattleTimeline timeline;
    timeline.Begin({{1, {0.2f, 0.4f, 1.0f, 1.0f}}, {2, {1.0f, 0.2f, 0.2f, 1.0f}}}, startMs, CountsAt(startMs));
    return timeline;
}

// Offers a sample every frame from startMs up to endMs.
void PlayFrames(BattleTimeline& timeline, float startMs, float endMs) {
    // Starts at frame 1 because Begin() has already sampled startMs. Each time comes from the
    // frame number instead of a running sum, and none past endMs is offered: up to 2010 ms the
    // last is frame 128, at 2000 ms.
    for (int frame = 1;; ++frame) {
        const float ms = startMs + kTimelineFrameMs * static_cast<float>(frame);
        if (ms > endMs) return;
        timeline.Offer(ms, CountsAt(ms));
    }
}

TEST(BattleTimelineTest, SamplesOnceEveryIntervalOfTheClockFromTheFirstSample) {
    BattleTimeline timeline = TwoSideTimeline(0.0f);
    PlayFrames(timeline, 0.0f, 2010.0f);
    ASSERT_EQ(timeline.SampleCount(), 9u) << "0 ms, then one every 250 ms up to 2000 ms";
    for (std::size_t sample = 1; sample < timeline.SampleCount(); ++sample) {
        const float due = BattleTimeline::kFirstIntervalMs * static_cast<float>(sample);
        EXPECT_GE(timeline.SampleTimeMs(sample), due) << "sample " << sample;
        EXPECT_LT(timeline.SampleTimeMs(sample), due + kTimelineFrameMs) << "taken on the first frame past its time";
    }
}

TEST(BattleTimelineTest, ALongFrameTakesOneSampleAndTheGridStays) {
    BattleTimeline timeline = TwoSideTimeline(0.0f);
    EXPECT_TRUE(timeline.Offer(900.0f, CountsAt(900.0f)));
    EXPECT_FALSE(timeline.Offer(990.0f, CountsAt(990.0f))) << "900 ms stood for 750 ms; 1000 ms is next";
    // The grid counts from the start, not from the last sample: 250 ms after the late sample would
    // be 1150 ms, and this offer would be refused.
    EXPECT_TRUE(timeline.Offer(1000.0f, CountsAt(1000.0f)));
    EXPECT_EQ(timeline.SampleCount(), 3u);
}

// Full at 241 samples (0 to 60 s every 250 ms): the next due sample halves the record.
TEST(BattleTimelineTest, AFullRecordKeepsEverySecondSampleWithBothEndsAndDoublesTheInterval) {
    BattleTimeline timeline = TwoSideTimeline(0.0f);
    // Begin() took sample 0, so 240 offers fill the record, the last at 240 * 250 = 60000 ms.
    for (std::size_t sample = 1; sample < BattleTimeline::kMaxSamples; ++sample) {
        const float ms = BattleTimeline::kFirstIntervalMs * static_cast<float>(sample);
        ASSERT_TRUE(timeline.Offer(ms, CountsAt(ms)));
    }
    ASSERT_EQ(timeline.SampleCount(), BattleTimeline::kMaxSamples);
    // This offer triggers the halving and is still refused. Of indices 0 to 240 the even ones
    // stay, which makes 121. Both ends survive because the cap is odd; with 240 samples the last
    // index, 239, would be dropped.
    EXPECT_FALSE(timeline.Offer(60250.0f, CountsAt(60250.0f))) << "at the new interval the next is 60.5 s";
    EXPECT_EQ(timeline.SampleCount(), 121u);
    EXPECT_EQ(timeline.IntervalMs(), 500.0f);
    EXPECT_EQ(timeline.StartMs(), 0.0f);
    EXPECT_EQ(timeline.EndMs(), 60000.0f) << "the last sample is kept";
    for (std::size_t sample = 0; sample < timeline.SampleCount(); ++sample) {
        const float ms = 500.0f * static_cast<float>(sample);
        ASSERT_EQ(timeline.SampleTimeMs(sample), ms);
        // Side 0 counts whole seconds, so a count left behind shows: sample 3 is now at 1500 ms
        // with count 1, while the old sample 3, at 750 ms, had count 0.
        ASSERT_EQ(timeline.Count(sample, 0), CountsAt(ms)[0]) << "counts move with their samples";
        ASSERT_EQ(timeline.Count(sample, 1), 7);
    }
    EXPECT_TRUE(timeline.Offer(60500.0f, CountsAt(60500.0f)));
    EXPECT_EQ(timeline.SampleCount(), 122u);
}

// A battle's start on the clock and its length. A start other than 0 stands for a resumed battle,
// whose grid counts from that start.
struct LengthCase {
    const char* name;
    float startMs;
    float lengthMs;
};

class BattleTimelineLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(BattleTimelineLengthTest, AnyBattleStaysWithinTheCapWithAnEvenSpreadFromStartToEnd) {
    const LengthCase& length = GetParam();
    BattleTimeline timeline = TwoSideTimeline(length.startMs);
    const float endMs = length.startMs + length.lengthMs;
    PlayFrames(timeline, length.startMs, endMs);
    timeline.Finish(endMs, CountsAt(endMs));
    ASSERT_LE(timeline.SampleCount(), BattleTimeline::kMaxSamples);
    // Three minutes, for example: within the cap, 250 and 500 ms reach only 60 and 120 s, so the
    // interval ends at 1000 ms with 181 samples.
    EXPECT_GE(timeline.SampleCount(), BattleTimeline::kMaxSamples / 2) << "halved only when it had to be";
    EXPECT_EQ(timeline.StartMs(), length.startMs);
    EXPECT_EQ(timeline.EndMs(), endMs);
    const float interval = timeline.IntervalMs();
    // Rounding the logarithm leaves only powers of two unchanged: 1000 / 250 = 4 gives 4 back,
    // while a ratio of 3 would also give 4 and fail.
    EXPECT_EQ(std::exp2(std::round(std::log2(interval / BattleTimeline::kFirstIntervalMs))),
              interval / BattleTimeline::kFirstIntervalMs)
        << "the interval only doubles";
    // Every gap but the last (to the end) is the interval, give or take a frame.
    for (std::size_t sample = 1; sample + 1 < timeline.SampleCount(); ++sample) {
        const float gap = timeline.SampleTimeMs(sample) - timeline.SampleTimeMs(sample - 1);
        ASSERT_NEAR(gap, interval, kTimelineFrameMs + 0.5f) << "sample " << sample;
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, BattleTimelineLengthTest,
                         ::testing::Values(LengthCase{"ThreeMinutes", 0.0f, 180000.0f},
                                           LengthCase{"HalfAnHour", 0.0f, 1800000.0f},
                                           LengthCase{"ResumedAtNinetySeconds", 90000.0f, 400000.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BattleTimelineTest, TheEndIsTheLastSampleAndNothingFollowsIt) {
    BattleTimeline timeline = TwoSideTimeline(0.0f);
    PlayFrames(timeline, 0.0f, 1100.0f);
    const std::size_t before = timeline.SampleCount();
    // 1130 ms is short of the next grid time, 1250 ms, but the end is sampled whatever the grid
    // says.
    timeline.Finish(1130.0f, std::vector<int>{9, 0});
    EXPECT_TRUE(timeline.HasEnded());
    ASSERT_EQ(timeline.SampleCount(), before + 1);
    EXPECT_EQ(timeline.EndMs(), 1130.0f);
    EXPECT_EQ(timeline.Count(before, 0), 9);
    EXPECT_FALSE(timeline.Offer(5000.0f, CountsAt(5000.0f)));
    timeline.Finish(6000.0f, std::vector<int>{1, 1});
    EXPECT_EQ(timeline.SampleCount(), before + 1) << "a battle ends once";
    EXPECT_EQ(timeline.EndMs(), 1130.0f);
}

TEST(BattleTimelineTest, AnEndAtTheLastSampleTimeCorrectsThatSample) {
    BattleTimeline timeline = TwoSideTimeline(0.0f);
    ASSERT_TRUE(timeline.Offer(250.0f, CountsAt(250.0f)));
    // The end falls on the time of the last sample, so its counts 0 and 7 are replaced by 4 and 0,
    // and no second sample is added for the same moment.
    timeline.Finish(250.0f, std::vector<int>{4, 0});
    EXPECT_EQ(timeline.SampleCount(), 2u);
    EXPECT_EQ(timeline.Count(1, 0), 4);
    EXPECT_EQ(timeline.Count(1, 1), 0);
}

TEST(BattleTimelineTest, AnEndOfAFullRecordHalvesItAndKeepsTheEnd) {
    BattleTimeline timeline = TwoSideTimeline(0.0f);
    for (std::size_t sample = 1; sample < BattleTimeline::kMaxSamples; ++sample) {
        const float ms = BattleTimeline::kFirstIntervalMs * static_cast<float>(sample);
        timeline.Offer(ms, CountsAt(ms));
    }
    // The end needs room in a full record: 241 samples shrink to 121, and the end becomes number
    // 122, at index 121.
    timeline.Finish(60100.0f, std::vector<int>{3, 3});
    EXPECT_EQ(timeline.SampleCount(), 122u);
    EXPECT_EQ(timeline.StartMs(), 0.0f);
    EXPECT_EQ(timeline.SampleTimeMs(120), 60000.0f);
    EXPECT_EQ(timeline.EndMs(), 60100.0f);
}

TEST(BattleTimelineTest, BeginningAgainStartsAFreshRecord) {
    BattleTimeline timeline = TwoSideTimeline(0.0f);
    PlayFrames(timeline, 0.0f, 200000.0f);
    timeline.Finish(200000.0f, std::vector<int>{50, 50});
    // Makes sure the old record had grown its interval, or the check that Begin() restores the
    // first one would prove nothing.
    ASSERT_GT(timeline.IntervalMs(), BattleTimeline::kFirstIntervalMs);
    // One side instead of two, a later start and a smaller count than the old 50, so anything kept
    // from the old record would show below.
    timeline.Begin({{1, {}}}, 5000.0f, std::vector<int>{3});
    EXPECT_FALSE(timeline.HasEnded());
    EXPECT_EQ(timeline.SampleCount(), 1u);
    EXPECT_EQ(timeline.Sides().size(), 1u);
    EXPECT_EQ(timeline.StartMs(), 5000.0f);
    EXPECT_EQ(timeline.IntervalMs(), BattleTimeline::kFirstIntervalMs);
    EXPECT_EQ(timeline.LargestCount(), 3);
    EXPECT_FALSE(timeline.Offer(5100.0f, std::vector<int>{4}));
    EXPECT_TRUE(timeline.Offer(5250.0f, std::vector<int>{4}));
}

TEST(BattleTimelineTest, TheLargestCountIsOverEverySideAndSample) {
    // No Begin() yet: a new timeline must already answer LargestCount() and refuse an offer.
    BattleTimeline timeline;
    EXPECT_EQ(timeline.LargestCount(), 0);
    EXPECT_FALSE(timeline.Offer(1000.0f, std::vector<int>{1})) << "nothing is recorded before Begin";
    timeline.Begin({{0, {}}, {1, {}}}, 0.0f, std::vector<int>{4, 1});
    timeline.Offer(250.0f, std::vector<int>{3, 6});
    timeline.Offer(500.0f, std::vector<int>{0, 5});
    // The 6 is on the second side in the middle sample; looking at the first side alone would give
    // 4, and at the last sample alone 5.
    EXPECT_EQ(timeline.LargestCount(), 6);
}

}  // namespace
