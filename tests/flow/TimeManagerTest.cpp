/*
 * Drives the game clock frame by frame and checks when its millisecond counter grows. Counting
 * needs two things at once: a routine, started by the scenario-loaded notice, and a flag, switched
 * by pause notices from the events hub or set directly. The tests change one or the other and then
 * run frames to see whether the counter and its announcements move. Unloading takes both away,
 * while a saved counter can be put back before the next scenario starts.
 */
#include "flow/TimeManager.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/routines/Scheduler.h"
#include "flow/InGameEvents.h"

namespace {

// One frame at 60 a second, about 16.67 ms; the expectations count in multiples of it.
constexpr float kFrameMs = 1000.0f / 60.0f;

// Runs an action from inside the next frame's every-frame hooks, as the scene loader's
// notices arrive in the middle of a frame.
class InFrame : public engine::Behaviour {
public:
    std::function<void()> action;

protected:
    void Update() override {
        // The action is taken out of the member before it is called, so it runs once and may set a
        // new action for a later frame.
        if (action) std::exchange(action, nullptr)();
    }
};

// Given the in-game events hub and the clock, attached as the game manager attaches them.
class TimeManagerTest : public ::testing::Test {
protected:
    TimeManagerTest() {
        engine::Object* managers = engine_.CreateObject("Managers");
        events_ = managers->AddComponent<InGameEvents>();
        clock_ = managers->AddComponent<TimeManager>();
        inFrame_ = managers->AddComponent<InFrame>();
        // The hub has to exist by now, because attaching is when the clock looks for it; without
        // one it only logs a warning.
        clock_->AttachEvents();
        clock_->OnGameTimeUpdate.Subscribe([this](float ms) { announced_.push_back(ms); });
    }

    // The scenario-loaded notice, raised during a frame (that frame is run).
    void LoadScenarioInFrame() {
        // Raised inside the frame and not between two ticks, because the routine then starts in
        // mid-frame and its first counted frame is the next one.
        inFrame_->action = [this] { clock_->OnGameScenarioLoadedHandler(); };
        engine_.Tick();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_.Tick();
    }
    // Asks about the handle the clock holds now; a routine that was replaced has to be checked
    // through a handle kept from before.
    bool RoutineRunning() const { return engine_.GetScheduler().IsRunning(clock_->TimeRoutine()); }

    // Declared before the engine and so destroyed after it: the clock's subscriber writes here for
    // as long as the engine lives.
    std::vector<float> announced_;
    engine::Engine engine_;
    InGameEvents* events_ = nullptr;
    TimeManager* clock_ = nullptr;
    InFrame* inFrame_ = nullptr;
};

TEST_F(TimeManagerTest, IsStoppedAfterConstructionAndCountsNothing) {
    EXPECT_FALSE(clock_->IsTimeCounting());
    // No routine has been started yet, so the handle is empty and ten frames leave no trace.
    EXPECT_FALSE(clock_->TimeRoutine().IsValid());
    Frames(10);
    EXPECT_EQ(clock_->CurrentMilisecondsCounter(), 0.0f);
    EXPECT_TRUE(announced_.empty());
}

TEST_F(TimeManagerTest, TheFirstCountedFrameIsTheOneAfterTheScenarioLoadedAndEachLaterFrameAddsItsTime) {
    LoadScenarioInFrame();
    EXPECT_TRUE(clock_->IsTimeCounting());
    EXPECT_TRUE(RoutineRunning());
    EXPECT_EQ(clock_->CurrentMilisecondsCounter(), 0.0f) << "the frame of the notice adds nothing";
    EXPECT_TRUE(announced_.empty());

    Frames(1);
    EXPECT_FLOAT_EQ(clock_->CurrentMilisecondsCounter(), kFrameMs);
    Frames(59);
    // Sixty additions of 16.67 in single precision gather a small rounding error, hence the
    // tolerance.
    EXPECT_NEAR(clock_->CurrentMilisecondsCounter(), 1000.0f, 1e-3f);
    ASSERT_EQ(announced_.size(), 60u) << "one announcement per counted frame";
    EXPECT_EQ(announced_.back(), clock_->CurrentMilisecondsCounter());
    // Each announcement is the counter after single-precision addition of one frame.
    float expected = 0.0f;
    for (float ms : announced_) {
        // Compared exactly, so the clock has to multiply first and then add, in float; summing in
        // another order or precision could differ in the last bits.
        expected = expected + engine_.GetTime().deltaTime * 1000.0f;
        EXPECT_EQ(ms, expected);
    }
}

TEST_F(TimeManagerTest, PauseAndResumeNoticesAreNotCountedTheLastOneWins) {
    LoadScenarioInFrame();
    Frames(3);
    const float beforePause = clock_->CurrentMilisecondsCounter();

    // Two pop-ups pause the game; closing one restarts the clock.
    events_->NotifyPauseTime(true);
    // Two pauses and one resume: a clock that counted them would still have one pause open and
    // stay stopped.
    events_->NotifyPauseTime(true);
    EXPECT_FALSE(clock_->IsTimeCounting());
    Frames(5);
    EXPECT_EQ(clock_->CurrentMilisecondsCounter(), beforePause) << "paused";
    EXPECT_TRUE(RoutineRunning()) << "a pause keeps the routine";
    // Taken after the paused frames, so the later check covers just the two resumed frames, one
    // announcement for each.
    const std::size_t announcedWhilePaused = announced_.size();

    events_->NotifyPauseTime(false);
    EXPECT_TRUE(clock_->IsTimeCounting());
    Frames(2);
    EXPECT_FLOAT_EQ(clock_->CurrentMilisecondsCounter(), beforePause + 2 * kFrameMs);
    EXPECT_EQ(announced_.size(), announcedWhilePaused + 2);

    // The direct switch stops the clock without any notice from the hub.
    clock_->SetIsTimeCounting(false);
    Frames(2);
    EXPECT_FLOAT_EQ(clock_->CurrentMilisecondsCounter(), beforePause + 2 * kFrameMs) << "the cheat's switch";
}

// Unlike a pause, unloading ends the routine, so setting the flag again is not enough; only a new
// scenario-loaded notice brings the counting back.
TEST_F(TimeManagerTest, UnloadingContentKillsTheRoutineResetsTheCounterAndStops) {
    LoadScenarioInFrame();
    Frames(4);
    clock_->LoadContent();
    EXPECT_GT(clock_->CurrentMilisecondsCounter(), 0.0f) << "loading content does nothing";

    clock_->UnloadContent();
    EXPECT_FALSE(clock_->IsTimeCounting());
    EXPECT_EQ(clock_->CurrentMilisecondsCounter(), 0.0f);
    EXPECT_FALSE(RoutineRunning());
    // A resume notice now sets the flag but nothing counts without the routine.
    events_->NotifyPauseTime(false);
    Frames(3);
    EXPECT_EQ(clock_->CurrentMilisecondsCounter(), 0.0f);
}

TEST_F(TimeManagerTest, TheMementoRestoresTheCounterAndTheScenarioLoadedNoticeResumesFromIt) {
    LoadScenarioInFrame();
    Frames(30);
    // Saved before the unload, which zeroes the counter. Thirty frames are about 500 ms, so the
    // restored clock goes on from 500 to about 516.67 after one more counted frame.
    const TimeManagerMemento saved = [this] {
        TimeManagerMemento memento;
        memento.CreateMemento(static_cast<IManager&>(*clock_));
        return memento;
    }();
    EXPECT_EQ(saved.CurrentMsCounterSave(), clock_->CurrentMilisecondsCounter());

    clock_->UnloadContent();
    // Loading works on a copy, so the saved value stays untouched for the comparisons.
    TimeManagerMemento loaded = saved;
    clock_->LoadManager(loaded);
    EXPECT_EQ(clock_->CurrentMilisecondsCounter(), saved.CurrentMsCounterSave());
    EXPECT_FALSE(clock_->IsTimeCounting()) << "loading leaves the flag alone";

    LoadScenarioInFrame();
    EXPECT_EQ(clock_->CurrentMilisecondsCounter(), saved.CurrentMsCounterSave()) << "not reset by the notice";
    Frames(1);
    EXPECT_FLOAT_EQ(clock_->CurrentMilisecondsCounter(), saved.CurrentMsCounterSave() + kFrameMs);
}

TEST_F(TimeManagerTest, ASecondScenarioLoadedNoticeReplacesTheRoutineInsteadOfCountingTwice) {
    LoadScenarioInFrame();
    const engine::RoutineHandle first = clock_->TimeRoutine();
    LoadScenarioInFrame();
    EXPECT_FALSE(engine_.GetScheduler().IsRunning(first));
    // Read after the second notice's own frame. One more frame must then add 16.67 ms; two
    // routines side by side would add 33.33.
    const float before = clock_->CurrentMilisecondsCounter();
    Frames(1);
    EXPECT_FLOAT_EQ(clock_->CurrentMilisecondsCounter(), before + kFrameMs);
}

TEST_F(TimeManagerTest, ANewScenarioClearsTheFlagAndTheCounterButLeavesTheRoutine) {
    LoadScenarioInFrame();
    Frames(2);
    // The routine goes on running but adds nothing while the flag is off, which differs from
    // UnloadContent, where the routine ends too.
    clock_->CreateNewScenario();
    EXPECT_FALSE(clock_->IsTimeCounting());
    EXPECT_EQ(clock_->CurrentMilisecondsCounter(), 0.0f);
    EXPECT_TRUE(RoutineRunning());
}

TEST_F(TimeManagerTest, AnEndedBattleStaysStoppedUntilTheNextScenarioStarts) {
    LoadScenarioInFrame();
    Frames(3);
    events_->NotifyPauseTime(true);
    // From here on resume notices must be refused, although a plain pause would give way to the
    // first of them.
    events_->NotifyBattleEnded();
    const float endedAt = clock_->CurrentMilisecondsCounter();
    // A pop-up refused after the end: shown (pause), hidden (resume), closed (resume).
    events_->NotifyPauseTime(true);
    events_->NotifyPauseTime(false);
    events_->NotifyPauseTime(false);
    EXPECT_FALSE(clock_->IsTimeCounting());
    Frames(5);
    EXPECT_EQ(clock_->CurrentMilisecondsCounter(), endedAt);

    // The next battle counts again, and pauses as before.
    clock_->UnloadContent();
    // The new start lifts the hold. The notice's frame adds nothing and no frame passes between
    // the pause and the resume, so two frames from zero give 33.33 ms.
    LoadScenarioInFrame();
    EXPECT_TRUE(clock_->IsTimeCounting());
    events_->NotifyPauseTime(true);
    events_->NotifyPauseTime(false);
    EXPECT_TRUE(clock_->IsTimeCounting());
    Frames(2);
    EXPECT_FLOAT_EQ(clock_->CurrentMilisecondsCounter(), 2 * kFrameMs);
}

TEST_F(TimeManagerTest, DetachingStopsHearingPauseNotices) {
    LoadScenarioInFrame();
    clock_->DetachEvents();
    events_->NotifyPauseTime(true);
    EXPECT_TRUE(clock_->IsTimeCounting());
}

TEST(TimeManagerAloneTest, WithoutTheEventsHubAttachingWarnsAndTheClockStillRuns) {
    engine::Engine engine;
    auto* clock = engine.CreateObject("Managers")->AddComponent<TimeManager>();
    // The capture has to be in place before attaching, or the warning would be missed.
    engine::LogCapture log;
    clock->AttachEvents();
    EXPECT_TRUE(log.Contains("there is no InGameEvents"));
    // Called between frames here, so the very next tick already counts.
    clock->OnGameScenarioLoadedHandler();
    engine.Tick();
    EXPECT_GT(clock->CurrentMilisecondsCounter(), 0.0f);
}

}  // namespace
