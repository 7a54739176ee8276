/*
 * Checks when coroutine routines resume, in which segment and frame, and how they end: by running
 * out, by a kill, by the death of their owner or by an exception. Routines write stamps such as
 * "U@1:Routines", a name with frame and phase, into a log that is compared whole, so order counts
 * as much as content. Start runs a routine up to its first wait, and from then on Tick drives it.
 * The routines hold plain pointers to logs, flags and handles, which therefore have to live as
 * long as the routines may still run.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/routines/RoutineWaits.h"

namespace {

using enginetest::Stamp;
using Log = std::vector<std::string>;
using ::testing::ElementsAre;

void TickFrames(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick();
}

// Waiting for the end of the frame from the routine pass resumes in the same frame, and the
// NextFrame after it leads back to the routine's own segment: frame 1 in Routines, frame 1 in
// EndOfFrame, then frame 2 in Routines.
engine::Routine FrameThenEndOfFrame(Log* log, engine::Engine* engine) {
    log->push_back(Stamp(*engine, "U"));
    co_await engine::NextFrame();
    log->push_back(Stamp(*engine, "U"));
    co_await engine::EndOfFrame();
    log->push_back(Stamp(*engine, "U"));
    co_await engine::NextFrame();
    log->push_back(Stamp(*engine, "U"));
}

// Writes runs + 1 stamps with a wait between each two. The name is taken by value so that the
// coroutine frame owns a copy; a reference to the caller's temporary would dangle after the first
// wait.
engine::Routine EveryRun(Log* log, engine::Engine* engine, std::string name, int runs) {
    for (int i = 0; i < runs; ++i) {
        log->push_back(Stamp(*engine, name));
        co_await engine::NextFrame();
    }
    log->push_back(Stamp(*engine, name));
}

TEST(RoutineTest, RoutinesResumeInTheirSegmentsFrameByFrame) {
    Log log;
    engine::Engine engine;
    // A slow run every second frame.
    engine.GetScheduler().SetSlowUpdatePeriod(2.0f / 60.0f);
    auto& scheduler = engine.GetScheduler();
    scheduler.Start(FrameThenEndOfFrame(&log, &engine));
    scheduler.Start(EveryRun(&log, &engine, "S", 2), engine::Segment::SlowUpdate);
    scheduler.Start(EveryRun(&log, &engine, "E", 1), engine::Segment::EndOfFrame);

    TickFrames(engine, 5);

    // In the end-of-frame pass of frame 1, E, which belongs to that segment, comes before U, which
    // only waits in it once. S has a period of two frames and so resumes in frames 2 and 4.
    EXPECT_THAT(log, ElementsAre("U@0:None", "S@0:None", "E@0:None", "U@1:Routines", "E@1:EndOfFrame", "U@1:EndOfFrame",
                                 "U@2:Routines", "S@2:SlowRoutines", "S@4:SlowRoutines"));
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

TEST(RoutineTest, StartRunsAtOnceUpToTheFirstWaitWhereverItIsCalled) {
    struct Starter : engine::Behaviour {
        Log* log = nullptr;
        void Update() override {
            // The routine pass of frame 1 still lies ahead when this starts, yet the NextFrame
            // inside must not end in it: the second stamp is expected in frame 2.
            if (GetEngine().GetTime().frameCount == 1) StartRoutine(EveryRun(log, &GetEngine(), "fromUpdate", 1));
        }
    };
    Log log;
    engine::Engine engine;
    engine.CreateObject("starter")->AddComponent<Starter>()->log = &log;
    // A static function keeps its parameters in the coroutine frame. A capturing lambda would
    // leave its captures in the lambda object, which may be gone when the routine resumes.
    struct Nester {
        static engine::Routine Outer(Log* log, engine::Engine* engine) {
            co_await engine::NextFrame();
            // The nested start returns once the new routine has reached its first wait, so
            // "fromRoutine" is logged before "outer".
            engine->GetScheduler().Start(EveryRun(log, engine, "fromRoutine", 1));
            log->push_back(Stamp(*engine, "outer"));
        }
    };
    engine.GetScheduler().Start(Nester::Outer(&log, &engine));

    TickFrames(engine, 3);

    EXPECT_THAT(log, ElementsAre("fromUpdate@1:Update", "fromRoutine@1:Routines", "outer@1:Routines",
                                 "fromUpdate@2:Routines", "fromRoutine@2:Routines"));
}

// resumedAt stays empty until the wait is over, which lets the test loop tell a routine still
// waiting from one that resumed.
engine::Routine WaitThenMark(float seconds, engine::Engine* engine, std::optional<std::int64_t>* resumedAt) {
    co_await engine::WaitSeconds(seconds);
    *resumedAt = engine->GetTime().frameCount;
}

struct WaitCase {
    const char* name;
    float seconds;
    float timeScale;
    engine::Segment segment;
    // The routine starts in frame 0, so this is also the number of ticks the wait takes.
    std::int64_t expectedFrame;
};

class WaitSecondsTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitSecondsTest, ResumesInTheFirstFrameThatReachesTheWait) {
    const WaitCase& test = GetParam();
    engine::Engine engine;  // fixed 1/60 s frames; the slow segment runs every 9 frames (0.15 s)
    engine.SetTimeScale(test.timeScale);
    std::optional<std::int64_t> resumedAt;
    engine.GetScheduler().Start(WaitThenMark(test.seconds, &engine, &resumedAt), test.segment);
    // The limit keeps a wait that never ends from hanging the test; the longest case needs 120
    // frames.
    for (int frame = 0; frame < 300 && !resumedAt; ++frame) engine.Tick();
    ASSERT_TRUE(resumedAt.has_value());
    EXPECT_EQ(*resumedAt, test.expectedFrame);
}

// Scaled time grows by timeScale / 60 s a frame, so one second at half speed takes 120 frames. A
// wait of 0.02 s lies between one frame (0.0167 s) and two (0.0333 s) and ends in frame 2. The
// slow segment looks only in frames 9, 18 and so on, and counts real time: 0.3 s ends in frame 18
// even at half speed.
INSTANTIATE_TEST_SUITE_P(Cases, WaitSecondsTest,
                         ::testing::Values(WaitCase{"ZeroWaitsOneFrame", 0.0f, 1.0f, engine::Segment::Update, 1},
                                           WaitCase{"OneFrameLong", 1.0f / 60.0f, 1.0f, engine::Segment::Update, 1},
                                           WaitCase{"JustOverOneFrame", 0.02f, 1.0f, engine::Segment::Update, 2},
                                           WaitCase{"HalfSecond", 0.5f, 1.0f, engine::Segment::Update, 30},
                                           WaitCase{"OneSecond", 1.0f, 1.0f, engine::Segment::Update, 60},
                                           WaitCase{"DoubleSpeed", 1.0f, 2.0f, engine::Segment::Update, 30},
                                           WaitCase{"HalfSpeed", 1.0f, 0.5f, engine::Segment::Update, 120},
                                           WaitCase{"EndOfFrameSegment", 0.5f, 1.0f, engine::Segment::EndOfFrame, 30},
                                           WaitCase{"SlowZeroWaitsOneTick", 0.0f, 1.0f, engine::Segment::SlowUpdate, 9},
                                           WaitCase{"SlowTwoTicks", 0.3f, 1.0f, engine::Segment::SlowUpdate, 18},
                                           WaitCase{"SlowIgnoresTimeScale", 0.3f, 0.5f, engine::Segment::SlowUpdate,
                                                    18}),
                         [](const auto& info) { return std::string(info.param.name); });

engine::Routine RepeatedWaits(Log* log, engine::Engine* engine) {
    for (int i = 0; i < 3; ++i) {
        co_await engine::WaitSeconds(0.5f);
        log->push_back(std::to_string(engine->GetTime().frameCount));
    }
}

// Half a second is 30 frames. If each wait cost one frame too many, the error would add up to 31,
// 62 and 93.
TEST(RoutineTest, RepeatedWaitsDoNotDrift) {
    Log log;
    engine::Engine engine;
    engine.GetScheduler().Start(RepeatedWaits(&log, &engine));
    TickFrames(engine, 100);
    EXPECT_THAT(log, ElementsAre("30", "60", "90"));
}

// Has no end of its own, so it stops only when something outside ends it while it is suspended at
// the wait.
engine::Routine Forever(Log* log, engine::Engine* engine, std::string name) {
    while (true) {
        log->push_back(Stamp(*engine, name));
        co_await engine::NextFrame();
    }
}

TEST(RoutineTest, KillByHandleStopsTheRoutineForGood) {
    Log log;
    engine::Engine engine;
    auto& scheduler = engine.GetScheduler();
    const engine::RoutineHandle handle = scheduler.Start(Forever(&log, &engine, "r"));
    TickFrames(engine, 2);
    ASSERT_TRUE(scheduler.IsRunning(handle));

    EXPECT_TRUE(scheduler.Kill(handle));
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_FALSE(scheduler.Kill(handle)) << "a second kill finds nothing";
    TickFrames(engine, 2);
    EXPECT_THAT(log, ElementsAre("r@0:None", "r@1:Routines", "r@2:Routines"));

    // The freed slot is reused; the old handle must not reach the new routine.
    const engine::RoutineHandle next = scheduler.Start(Forever(&log, &engine, "next"));
    EXPECT_EQ(next.slot, handle.slot);
    // Both handles name the same slot, so the slot alone cannot decide whether a handle still
    // refers to the routine living there.
    EXPECT_FALSE(scheduler.Kill(handle));
    EXPECT_TRUE(scheduler.IsRunning(next));
    EXPECT_FALSE(scheduler.IsRunning(engine::RoutineHandle{}));
}

// The victim is passed by pointer and read only at the moment of the kill, so a killer can be
// started before the handle of its victim exists. If the frame has already been reached the loop
// does not wait, and the kill happens inside Start.
engine::Routine KillAt(Log* log, engine::Engine* engine, std::int64_t frame, const engine::RoutineHandle* victim) {
    while (engine->GetTime().frameCount < frame) co_await engine::NextFrame();
    log->push_back(Stamp(*engine, "kill"));
    engine->GetScheduler().Kill(*victim);
    log->push_back(Stamp(*engine, "after kill"));
    co_await engine::NextFrame();
    log->push_back(Stamp(*engine, "killer goes on"));
}

TEST(RoutineTest, KillFromAnotherRoutineTakesEffectAtOnce) {
    Log log;
    engine::Engine engine;
    auto& scheduler = engine.GetScheduler();
    engine::RoutineHandle early;
    engine::RoutineHandle late;
    early = scheduler.Start(Forever(&log, &engine, "early"));
    // The pass follows the order of starting: early, the killer of late, the killer of early,
    // late. In frame 2 early still gets its turn before its killer, whereas late is gone before
    // its own.
    scheduler.Start(KillAt(&log, &engine, 2, &late));
    scheduler.Start(KillAt(&log, &engine, 2, &early));
    late = scheduler.Start(Forever(&log, &engine, "late"));
    // Drops the stamps of frame 0, which the starts wrote.
    log.clear();

    TickFrames(engine, 3);

    EXPECT_THAT(log, ElementsAre("early@1:Routines", "late@1:Routines", "early@2:Routines", "kill@2:Routines",
                                 "after kill@2:Routines", "kill@2:Routines", "after kill@2:Routines",
                                 "killer goes on@3:Routines", "killer goes on@3:Routines"))
        << "the later routine is killed before its turn in the same pass";
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

TEST(RoutineTest, RoutineThatKillsItselfRunsOnToItsNextWaitAndEndsThere) {
    Log log;
    engine::Engine engine;
    auto& scheduler = engine.GetScheduler();
    engine::RoutineHandle self;
    // self is filled only when Start returns. KillAt spends frame 0 waiting, so by frame 1 it
    // reads the finished handle.
    self = scheduler.Start(KillAt(&log, &engine, 1, &self));
    TickFrames(engine, 3);
    EXPECT_THAT(log, ElementsAre("kill@1:Routines", "after kill@1:Routines"));
    EXPECT_FALSE(scheduler.IsRunning(self));
}

// Start has not yet returned the handle when the first step needs it, so the routine asks for it
// itself. That await does not cost a frame: the kill and the first count still happen inside
// Start.
engine::Routine KillSelfInFirstStep(engine::Scheduler* scheduler, engine::RoutineHandle* seen, int* steps) {
    *seen = co_await engine::ThisRoutine();
    scheduler->Kill(*seen);
    for (;;) {
        ++*steps;
        co_await engine::NextFrame();
    }
}

TEST(RoutineTest, ARoutineKnowsItsHandleInItsFirstStep) {
    engine::Engine engine;
    auto& scheduler = engine.GetScheduler();
    engine::RoutineHandle seen;
    int steps = 0;
    const engine::RoutineHandle started = scheduler.Start(KillSelfInFirstStep(&scheduler, &seen, &steps));
    // No tick has run yet, so seen can only have been filled during Start.
    EXPECT_TRUE(seen.IsValid());
    EXPECT_EQ(seen, started);
    TickFrames(engine, 3);
    EXPECT_EQ(steps, 1) << "killed in its first step, it ends at its first wait";
    EXPECT_FALSE(scheduler.IsRunning(started));
}

TEST(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    struct Owner : engine::Behaviour {};
    Log log;
    engine::Engine engine;
    engine::Object* object = engine.CreateObject("owner");
    const engine::RoutineHandle owned =
        object->AddComponent<Owner>()->StartRoutine(Forever(&log, &engine, "owned"), engine::Segment::EndOfFrame);
    // Started without an owner, so destroying the object must leave it running.
    const engine::RoutineHandle free = engine::StartRoutine(Forever(&log, &engine, "free"));
    engine.Tick();
    engine.Destroy(object);
    EXPECT_FALSE(engine::IsRoutineRunning(owned)) << "the owner is dead at once";
    EXPECT_TRUE(engine::IsRoutineRunning(free));
    EXPECT_EQ(engine::StartRoutine(Forever(&log, &engine, "late"), engine::Segment::Update, object),
              engine::RoutineHandle{})
        << "a dead owner starts nothing";
    log.clear();
    engine.Tick();
    EXPECT_THAT(log, ElementsAre("free@2:Routines"));
}

// The failure comes after a wait, when the call that started the routine has long returned. The
// exception therefore has to pass from the child's coroutine to whoever awaits it.
engine::Routine Child(Log* log, engine::Engine* engine, bool fail) {
    log->push_back(Stamp(*engine, "child starts"));
    co_await engine::NextFrame();
    if (fail) throw std::runtime_error("child failed");
    co_await engine::NextFrame();
    log->push_back(Stamp(*engine, "child ends"));
}

engine::Routine Parent(Log* log, engine::Engine* engine, bool childFails, bool catchIt) {
    log->push_back(Stamp(*engine, "parent starts"));
    // The log call is the only thing in the handler: co_await is not allowed inside a catch block,
    // so the parent's next wait comes after it.
    if (catchIt) {
        try {
            co_await Child(log, engine, childFails);
        } catch (const std::exception& error) {
            log->push_back(Stamp(*engine, std::string("caught ") + error.what()));
        }
    } else {
        co_await Child(log, engine, childFails);
    }
    log->push_back(Stamp(*engine, "parent goes on"));
    co_await engine::NextFrame();
    log->push_back(Stamp(*engine, "parent ends"));
}

TEST(RoutineTest, AwaitedRoutineRunsAsAStepAndTheParentGoesOnInTheSameFrame) {
    Log log;
    engine::Engine engine;
    engine.GetScheduler().Start(Parent(&log, &engine, false, false));
    TickFrames(engine, 4);
    // The child waits twice and ends in frame 2. The parent goes on in that same frame, not in
    // frame 3, so awaiting a routine adds no delay of its own.
    EXPECT_THAT(log, ElementsAre("parent starts@0:None", "child starts@0:None", "child ends@2:Routines",
                                 "parent goes on@2:Routines", "parent ends@3:Routines"));
}

TEST(RoutineTest, ExceptionFromAnAwaitedRoutineReachesTheParent) {
    Log log;
    engine::Engine engine;
    engine::LogCapture capture;
    engine.GetScheduler().Start(Parent(&log, &engine, true, true));
    const engine::RoutineHandle uncaught = engine.GetScheduler().Start(Parent(&log, &engine, true, false));
    TickFrames(engine, 3);
    // Both parents get the exception in frame 1. The one without a handler writes nothing more and
    // is stopped with a log line, while the other runs on to its end and Tick itself does not
    // throw.
    EXPECT_THAT(
        log, ElementsAre("parent starts@0:None", "child starts@0:None", "parent starts@0:None", "child starts@0:None",
                         "caught child failed@1:Routines", "parent goes on@1:Routines", "parent ends@2:Routines"));
    EXPECT_TRUE(capture.Contains("Routine stopped by an exception: child failed"));
    EXPECT_FALSE(engine.GetScheduler().IsRunning(uncaught));
}

TEST(RoutineTest, KillingAParentAlsoEndsTheRoutineItAwaits) {
    Log log;
    engine::Engine engine;
    const engine::RoutineHandle parent = engine.GetScheduler().Start(Parent(&log, &engine, false, false));
    // Takes the child past its first wait. Left alone, it would write "child ends" in frame 2.
    engine.Tick();
    EXPECT_TRUE(engine::KillRoutine(parent));
    TickFrames(engine, 3);
    EXPECT_THAT(log, ElementsAre("parent starts@0:None", "child starts@0:None"));
}

engine::Routine UntilFlag(Log* log, engine::Engine* engine, const bool* flag) {
    // The lambda holds the pointer, not the value, so each check sees what the flag is at that
    // time.
    co_await engine::WaitUntil([flag] { return *flag; });
    log->push_back(Stamp(*engine, "flag"));
}

TEST(RoutineTest, WaitUntilChecksFromTheNextFrameOn) {
    Log log;
    engine::Engine engine;
    bool alreadyTrue = true;
    bool later = false;
    engine.GetScheduler().Start(UntilFlag(&log, &engine, &alreadyTrue));
    engine.GetScheduler().Start(UntilFlag(&log, &engine, &later));
    EXPECT_TRUE(log.empty()) << "even a true condition waits for the next frame";
    TickFrames(engine, 3);
    // Set between frames 3 and 4, so the check in frame 4 is the first to see it.
    later = true;
    TickFrames(engine, 2);
    EXPECT_THAT(log, ElementsAre("flag@1:Routines", "flag@4:Routines"));
}

// The condition kills the routine waiting on it and then reports true. The condition is part of
// that suspended wait, so the kill must not destroy it while it is still executing, and the true
// result must not resume the routine.
engine::Routine KilledByOwnCondition(Log* log, engine::Engine* engine, const engine::RoutineHandle* self) {
    co_await engine::WaitUntil([engine, self] {
        engine->GetScheduler().Kill(*self);
        return true;
    });
    log->push_back("resumed after its own kill");
}

TEST(RoutineTest, ConditionThatKillsItsOwnRoutineIsSafe) {
    Log log;
    engine::Engine engine;
    engine::RoutineHandle self;
    self = engine.GetScheduler().Start(KilledByOwnCondition(&log, &engine, &self));
    TickFrames(engine, 2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(engine.GetScheduler().IsRunning(self));
}

engine::Routine FixedSteps(Log* log, engine::Engine* engine, int steps) {
    for (int i = 0; i < steps; ++i) {
        co_await engine::NextFixedStep();
        log->push_back(std::to_string(engine->GetTime().frameCount));
    }
}

TEST(RoutineTest, NextFixedStepResumesInTheFrameThatCrossesAStepBoundary) {
    Log log;
    engine::Engine engine;  // 1/60 s frames, 0.02 s steps: frame 7 crosses no boundary
    engine.GetScheduler().Start(FixedSteps(&log, &engine, 6));
    TickFrames(engine, 10);
    // Frame n ends at n / 60 s. Frame 1 (0.0167 s) has not reached 0.02 s, and frame 2 (0.0333 s)
    // has. Frame 7 (0.1167 s) falls short of 0.12 s, which frame 8 passes. Frame 6 ends exactly on
    // 0.1 s, so a small rounding error there would turn the 6 into a 7.
    EXPECT_THAT(log, ElementsAre("2", "3", "4", "5", "6", "8"));
}

engine::Routine EndOfFrames(Log* log, engine::Engine* engine) {
    co_await engine::EndOfFrame();
    log->push_back(Stamp(*engine, "first"));
    co_await engine::EndOfFrame();
    log->push_back(Stamp(*engine, "second"));
}

TEST(RoutineTest, EndOfFrameFromTheEndOfAFrameOrBetweenFramesMeansTheNextOne) {
    Log log;
    engine::Engine engine;
    // Moves the start to after the end of frame 1, so the first wait can end in frame 2 at the
    // earliest. The second wait begins inside an end-of-frame pass and must not be resumed again
    // by that same pass.
    engine.Tick();
    engine.GetScheduler().Start(EndOfFrames(&log, &engine));
    TickFrames(engine, 3);
    EXPECT_THAT(log, ElementsAre("first@2:EndOfFrame", "second@3:EndOfFrame"));
}

TEST(RoutineTest, SlowSegmentReportsTheRealTimeBetweenItsRuns) {
    struct Probe {
        static engine::Routine Run(std::vector<float>* deltas, Log* log, engine::Engine* engine) {
            for (int i = 0; i < 3; ++i) {
                co_await engine::NextFrame();
                // Read inside the resumed step, while the slow segment is the one being run.
                deltas->push_back(engine->GetScheduler().SegmentDeltaTime());
                log->push_back(std::to_string(engine->GetTime().frameCount));
            }
        }
    };
    Log log;
    std::vector<float> deltas;
    engine::Engine engine;
    engine.SetTimeScale(0.25f);
    engine.GetScheduler().Start(Probe::Run(&deltas, &log, &engine), engine::Segment::SlowUpdate);
    TickFrames(engine, 30);
    EXPECT_THAT(log, ElementsAre("9", "18", "27")) << "1/7 s needs 9 frames of 1/60 s";
    // The value is the time that really passed, 9 frames or 0.15 s, not the period of 1/7 s.
    // Scaled by 0.25 it would be 0.0375 s.
    for (float delta : deltas) EXPECT_NEAR(delta, 9.0f / 60.0f, 1e-5f);
}

}  // namespace
