/*
 * Plays real battles frame by frame and checks what BattleTimelineRecorder writes down.
 * RecordedBattle puts the nodes, the event hubs, the clock and the recorder together; nodes are
 * added first, then Start() passes the scenario-loaded notice to the clock and after it to the
 * recorder. From then on samples follow the battle clock, at first every 250 ms, until the battle
 * ends and the last sample takes the settled counts. The tests also cover pause and speed-up, a
 * resumed battle, the next battle and a chart that follows the record.
 */
#include "flow/BattleTimelineRecorder.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "flow/GameEventsManager.h"
#include "flow/InGameEvents.h"
#include "flow/TimeManager.h"
#include "flow/TimeManagerMemento.h"
#include "support/AllocationCounter.h"
#include "support/BattleFixture.h"
#include "ui/popups/BattleSummaryChart.h"

namespace {

constexpr float kRecordedFrameMs = 1000.0f / 60.0f;

// A battle as the game scene holds it: the two event hubs and the clock attached, the real
// game-over check, and the recorder on an object of its own. Add nodes, then Start().
class RecordedBattle {
public:
    explicit RecordedBattle(int computerParents = 1) : battle(computerParents) {
        engine::Object* flow = battle.engine.CreateObject("Flow");
        events = flow->AddComponent<InGameEvents>();
        gameEvents = flow->AddComponent<GameEventsManager>();
        clock = flow->AddComponent<TimeManager>();
        clock->AttachEvents();
        gameEvents->AttachEvents();
        recorder = battle.engine.CreateObject("BattleTimeline")->AddComponent<BattleTimelineRecorder>();
    }
    ~RecordedBattle() {
        // In the reverse order of attaching, and while `battle` still lives, since members are
        // destroyed after this body.
        gameEvents->DetachEvents();
        clock->DetachEvents();
    }

    // The scenario-loaded notice, heard by the clock before the recorder.
    void Start() {
        battle.StartBattle();
        gameEvents->LoadContent();
        clock->OnGameScenarioLoadedHandler();
        // Last, because the record starts at the clock's time: a resumed battle must find the
        // saved time there already.
        recorder->OnGameScenarioLoadedHandler();
    }

    const BattleTimeline& Timeline() const { return recorder->Timeline(); }
    std::vector<int> LastCounts() const {
        std::vector<int> counts;
        for (std::size_t side = 0; side < Timeline().Sides().size(); ++side) {
            // Needs a record with at least one sample, since SampleCount() - 1 is unsigned and
            // would wrap round at 0.
            counts.push_back(Timeline().Count(Timeline().SampleCount() - 1, side));
        }
        return counts;
    }

    BattleFixture battle;
    InGameEvents* events = nullptr;
    GameEventsManager* gameEvents = nullptr;
    TimeManager* clock = nullptr;
    BattleTimelineRecorder* recorder = nullptr;
};

TEST(BattleTimelineRecorderTest, RecordsTheSidesHoldingNodesNeutralFirstAndThePlayerLast) {
    RecordedBattle recorded(2);
    // The nodes are added with side 2 first, so the expected order neutral, enemy, player cannot
    // come from the order of adding.
    recorded.battle.AddNode(2, -4, 0);
    recorded.battle.AddNode(0, 0, 0);
    recorded.battle.AddNode(1, 4, 0);
    recorded.battle.AddNode(2, 8, 0);
    recorded.battle.AddNode(0, 0, 4);
    recorded.battle.AddNode(0, 0, 8);
    recorded.Start();
    const auto& sides = recorded.Timeline().Sides();
    ASSERT_EQ(sides.size(), 3u) << "side 3 holds no node";
    const int ids[] = {0, 2, 1};
    for (std::size_t side = 0; side < 3; ++side) {
        EXPECT_EQ(sides[side].parentId, ids[side]);
        EXPECT_EQ(sides[side].color, recorded.battle.Parent(ids[side]).Settings().MainColor());
    }
    EXPECT_EQ(recorded.LastCounts(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(recorded.Timeline().StartMs(), 0.0f);
}

TEST(BattleTimelineRecorderTest, SamplesOnTheClockSoPausesAddNothingAndTheSpeedUpCountsInBattleTime) {
    RecordedBattle recorded;
    recorded.battle.AddNode(1, -4, 0);
    recorded.battle.AddNode(2, 4, 0);
    recorded.Start();
    // 61 frames are about 1017 ms: one frame more than a second, so that rounding cannot leave the
    // sample at 1000 ms out.
    recorded.battle.Frames(61);
    const std::size_t running = recorded.Timeline().SampleCount();
    EXPECT_EQ(running, 5u) << "0, 250, 500, 750 and 1000 ms";
    EXPECT_LE(recorded.Timeline().EndMs(), recorded.clock->CurrentMilisecondsCounter());
    EXPECT_GT(recorded.Timeline().EndMs(), recorded.clock->CurrentMilisecondsCounter() - 250.0f);

    recorded.events->NotifyPauseTime(true);
    // Ten seconds, which would bring 40 samples if the clock ran.
    recorded.battle.Frames(600);
    EXPECT_EQ(recorded.Timeline().SampleCount(), running) << "a paused clock takes no sample";

    recorded.events->NotifyPauseTime(false);
    recorded.battle.engine.SetTimeScale(3.0f);
    const float resumedAt = recorded.clock->CurrentMilisecondsCounter();
    recorded.battle.Frames(60);
    const float counted = recorded.clock->CurrentMilisecondsCounter() - resumedAt;
    // 60 frames at three times the speed count 3000 ms; two sped-up frames, 100 ms, are allowed
    // either way.
    EXPECT_NEAR(counted, 3000.0f, 2.0f * 3.0f * kRecordedFrameMs);
    // 3000 / 250 makes 12 samples, give or take one because the stretch need not begin on a
    // sample.
    EXPECT_NEAR(static_cast<float>(recorded.Timeline().SampleCount() - running), counted / 250.0f, 1.0f)
        << "three times the samples in a second of the sped-up clock";
}

TEST(BattleTimelineRecorderTest, ABattleResumedFromASaveStartsItsRecordAtTheSavedTime) {
    RecordedBattle recorded;
    recorded.battle.AddNode(1, -4, 0);
    recorded.battle.AddNode(2, 4, 0);
    recorded.Start();
    recorded.battle.Frames(300);
    TimeManagerMemento saved;
    saved.CreateMemento(*recorded.clock);
    ASSERT_GT(saved.CurrentMsCounterSave(), 4000.0f);

    recorded.clock->UnloadContent();
    // UnloadContent, LoadManager and Start stand for loading the save. The recorder is the one
    // used before, so the single sample also shows that the old record was dropped.
    recorded.clock->LoadManager(saved);
    recorded.Start();
    EXPECT_EQ(recorded.Timeline().SampleCount(), 1u);
    EXPECT_EQ(recorded.Timeline().StartMs(), saved.CurrentMsCounterSave());
    // 16 frames are about 267 ms, just over one interval; 15 would be 250 ms and open to rounding.
    recorded.battle.Frames(16);
    EXPECT_EQ(recorded.Timeline().SampleCount(), 2u);
    EXPECT_GE(recorded.Timeline().EndMs(), saved.CurrentMsCounterSave() + 250.0f);
}

// The player takes the enemy's one node: the enemy is out in the middle of the takeover, before
// the node is the player's, and the battle ends there.
class EndedBattle : public ::testing::Test {
protected:
    void SetUp() override {
        // 60 against 1 decides the takeover. The player's second node brings the settled count to
        // 3, which tells it from the 2 held when the enemy goes out.
        const int home = recorded.battle.AddNode(1, -3, 0, 60);
        recorded.battle.AddNode(1, -3, 4, 5);
        const int enemy = recorded.battle.AddNode(2, 3, 0, 1);
        recorded.battle.Connect(home, enemy);
        recorded.Start();
        recorded.battle.Frames(30);
        recorded.battle.map->SendChargeBetweenNodes(recorded.battle.Node(home), recorded.battle.Node(enemy), 1.0f);
    }
    bool PlayToTheEnd() {
        // Gives up after 1800 frames, half a minute, and returns false, so a battle that never
        // ends fails the test instead of hanging it.
        return recorded.battle.FramesUntil([this] { return recorded.Timeline().HasEnded(); }, 60 * 30);
    }

    RecordedBattle recorded;
};

TEST_F(EndedBattle, TheLastSampleIsTheEndTimeWithTheTakeoverSettled) {
    ASSERT_TRUE(PlayToTheEnd());
    // The end comes in the middle of the takeover, so the settled counts are read one frame later.
    recorded.battle.Frames(1);
    EXPECT_EQ(recorded.Timeline().EndMs(), recorded.clock->CurrentMilisecondsCounter());
    EXPECT_EQ(recorded.LastCounts(), (std::vector<int>{0, 3})) << "the enemy has none, the player all three";
    const std::size_t samples = recorded.Timeline().SampleCount();
    const std::uint32_t revision = recorded.recorder->Revision();
    // The clock is told to run and two seconds pass. An unchanged Revision() as well as the sample
    // count shows that the closed record is left alone.
    recorded.events->NotifyPauseTime(false);
    recorded.battle.Frames(120);
    EXPECT_EQ(recorded.Timeline().SampleCount(), samples) << "nothing is recorded after the end";
    EXPECT_EQ(recorded.recorder->Revision(), revision);
}

TEST_F(EndedBattle, AChartAttachedWhenTheResultShowsEndsWithTheSettledCounts) {
    engine::Engine& engine = recorded.battle.engine;
    engine::Object* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    engine::Object* area = engine.CreateObject("SummaryChart", canvas);
    area->AddComponent<engine::RectTransform>()->sizeDelta = {640.0f, 220.0f};
    BattleSummaryChart* chart = nullptr;
    // As the result pop-up is shown: inside the end of the battle, after the recorder heard it.
    recorded.events->OnBattleEnded.Subscribe([&] { chart = BattleSummaryChart::AttachTo(*area); });
    ASSERT_TRUE(PlayToTheEnd());
    ASSERT_NE(chart, nullptr);
    // The chart was attached before the counts were settled, so it has to pick up the change by
    // itself: one frame for the recorder, one for the chart.
    recorded.battle.Frames(2);
    const BattleTimeline& shown = chart->Timeline();
    ASSERT_EQ(shown.SampleCount(), recorded.Timeline().SampleCount());
    EXPECT_EQ(shown.EndMs(), recorded.clock->CurrentMilisecondsCounter());
    // Side 1 is the player here, as no neutral node puts a side in front of the enemy.
    EXPECT_EQ(shown.Count(shown.SampleCount() - 1, 1), 3);
    EXPECT_EQ(chart->largestCountText->GetText(), "3");
    EXPECT_EQ(BattleSummaryChart::AttachTo(*area), chart) << "the same area keeps its one chart";
    EXPECT_EQ(area->Children().size(), 3u) << "and its three labels";
}

TEST_F(EndedBattle, TheNextBattleStartsAFreshRecord) {
    ASSERT_TRUE(PlayToTheEnd());
    recorded.clock->UnloadContent();
    recorded.Start();
    EXPECT_FALSE(recorded.Timeline().HasEnded());
    EXPECT_EQ(recorded.Timeline().SampleCount(), 1u);
    EXPECT_EQ(recorded.Timeline().StartMs(), 0.0f);
    recorded.battle.Frames(16);
    EXPECT_EQ(recorded.Timeline().SampleCount(), 2u);
}

// A minute and more of a running battle, across the first halving of the record, with a chart
// following it.
TEST(BattleTimelineRecorderTest, RecordingAndAFollowingChartAllocateNothingPerFrame) {
    RecordedBattle recorded;
    const int home = recorded.battle.AddNode(1, -4, 0, 40);
    const int enemy = recorded.battle.AddNode(2, 4, 0, 40);
    recorded.battle.AddNode(0, 0, 4, 3);
    recorded.battle.Connect(home, enemy);
    recorded.Start();
    engine::Engine& engine = recorded.battle.engine;
    engine::Object* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    engine::Object* area = engine.CreateObject("SummaryChart", canvas);
    area->AddComponent<engine::RectTransform>()->sizeDelta = {640.0f, 220.0f};
    BattleSummaryChart* chart = BattleSummaryChart::AttachTo(*area);
    // Half a second before the counting starts, so that allocations made once at the start are not
    // counted.
    recorded.battle.Frames(30);
    const std::size_t before = recorded.Timeline().SampleCount();

    // 4200 frames are 70 seconds, or 280 intervals of 250 ms, enough to make the record thin
    // itself out at least once.
    const long allocations = allocationcounter::CountAllocations([&] { recorded.battle.Frames(60 * 70); });
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(recorded.Timeline().IntervalMs(), BattleTimeline::kFirstIntervalMs) << "the record was halved";
    EXPECT_GT(recorded.Timeline().SampleCount(), before);
    // The clock samples after the every-frame hooks, so the chart reads a sample a frame later.
    recorded.battle.Frames(1);
    EXPECT_EQ(chart->Timeline().SampleCount(), recorded.Timeline().SampleCount()) << "the chart kept up";
}

}  // namespace
