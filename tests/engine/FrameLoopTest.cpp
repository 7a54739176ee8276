/*
 * Drives a headless engine and checks what its frames do: the order of the phases, the time each
 * frame adds, and how bad settings, nested ticks and exceptions are met. A test first plugs in its
 * parts, such as a scene, a clock or a backend, then calls Tick and reads the results. For the
 * phase order, a behaviour, several hooks and some routines write the engine's current phase into
 * one shared log, so a single list proves both order and phase.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/headless/FixedFrameClock.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/headless/HeadlessRenderer.h"
#include "engine/routines/RoutineWaits.h"

namespace {

using enginetest::PhaseName;
using Log = std::vector<std::string>;
using ::testing::ElementsAre;

// Reads the frame length through a pointer on each call. The test owns the float, which must
// outlive the engine that holds the clock.
class ScriptedClock : public engine::IFrameClock {
public:
    explicit ScriptedClock(float* next) : next_(next) {}
    float NextDeltaTime() override { return *next_; }

private:
    float* next_;
};

// Logs the phase it is called in from each of its hooks.
class PhaseProbe : public engine::Behaviour {
public:
    explicit PhaseProbe(Log& log) : log_(&log) {}

protected:
    void Awake() override { log_->push_back(std::string("awake:") + PhaseName(GetEngine().CurrentPhase())); }
    void Update() override {
        log_->push_back(std::string("update:") + PhaseName(GetEngine().CurrentPhase()));
        // OnDestroy does not follow at once: the expected log has its entry last, in the Destroy
        // phase, after the draw and the end-of-frame routines.
        GetEngine().Destroy(&GetObject());
    }
    void OnDestroy() override { log_->push_back(std::string("destroy:") + PhaseName(GetEngine().CurrentPhase())); }

private:
    Log* log_;
};

// Waits before it logs, so starting it outside a frame writes no entry with the phase None. The
// name is taken by value because the coroutine keeps its own copy across the waits; a reference to
// the caller's temporary would dangle. The engine and the log are plain pointers and must outlive
// the routine.
engine::Routine LogPhase(engine::Engine* engine, Log* log, std::string name, bool endOfFrame) {
    co_await engine::NextFrame();
    if (endOfFrame) co_await engine::EndOfFrame();
    log->push_back(name + ":" + PhaseName(engine->CurrentPhase()));
}

TEST(FrameLoopTest, OneFrameRunsItsPhasesInOrder) {
    Log log;
    engine::Engine engine;
    // A headless frame lasts 1/60 s, so with this period the slow pass falls due in the first
    // Tick. The default of 1/7 s would leave the slow entry out of the log.
    engine.GetScheduler().SetSlowUpdatePeriod(1.0f / 60.0f);
    engine.GetScenes().RegisterScene(
        0, "Start", [&log](engine::Engine& e) { e.CreateObject("probe")->AddComponent<PhaseProbe>(log); });
    engine.GetScenes().LoadSceneAsync(0);
    auto input = std::make_unique<engine::HeadlessInputBackend>();
    input->SetPollHook(
        [&log](engine::Engine& e) { log.push_back(std::string("input:") + PhaseName(e.CurrentPhase())); });
    engine.SetInputBackend(std::move(input));
    engine.SetOverlapStep([&] { log.push_back(std::string("overlap:") + PhaseName(engine.CurrentPhase())); });
    auto renderer = std::make_unique<engine::HeadlessRenderer>();
    renderer->SetDrawHook(
        [&log](const engine::Engine& e) { log.push_back(std::string("draw:") + PhaseName(e.CurrentPhase())); });
    engine.SetRenderer(std::move(renderer));
    auto& scheduler = engine.GetScheduler();
    // Started in the opposite order of their phases, so only the phases can order them.
    scheduler.Start(LogPhase(&engine, &log, "endOfFrame", false), engine::Segment::EndOfFrame);
    scheduler.Start(LogPhase(&engine, &log, "slow", false), engine::Segment::SlowUpdate);
    scheduler.Start(LogPhase(&engine, &log, "toEndOfFrame", true), engine::Segment::Update);
    scheduler.Start(LogPhase(&engine, &log, "routine", false), engine::Segment::Update);
    float tweened = 0.0f;
    engine.GetTweens().To<float>(
        &tweened, [&tweened] { return tweened; },
        [&](float v) {
            // Logs while the value is still 0, so later setter calls add no second entry once the
            // tween has moved it.
            if (tweened == 0.0f) log.push_back(std::string("tween:") + PhaseName(engine.CurrentPhase()));
            tweened = v;
        },
        1.0f, 1.0f);
    EXPECT_EQ(engine.CurrentPhase(), engine::FramePhase::None);

    engine.Tick();

    EXPECT_THAT(log, ElementsAre("awake:Scenes", "input:Input", "overlap:Overlap", "update:Update", "routine:Routines",
                                 "slow:SlowRoutines", "tween:Tweens", "draw:Draw", "endOfFrame:EndOfFrame",
                                 "toEndOfFrame:EndOfFrame", "destroy:Destroy"));
    EXPECT_EQ(engine.CurrentPhase(), engine::FramePhase::None);
}

// One row of clock input and expected times. The clock's delta is held between 0 and 1/3 s, giving
// unscaledDeltaTime, and then multiplied by timeScale. CappedBeforeScaling fixes that order: 2 s
// becomes 1/3, and times 2 gives 2/3, where scaling first would end at 1/3.
struct TimeCase {
    const char* name;
    float clockDelta;
    float timeScale;
    float deltaTime;
    float unscaledDeltaTime;
};

class FrameTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FrameTimeTest, FrameTimeIsCappedAndScaled) {
    const TimeCase& test = GetParam();
    float next = test.clockDelta;
    engine::Engine engine;
    engine.SetFrameClock(std::make_unique<ScriptedClock>(&next));
    engine.SetTimeScale(test.timeScale);
    engine.Tick();
    engine.Tick();
    const engine::Time& time = engine.GetTime();
    EXPECT_EQ(time.frameCount, 2);
    EXPECT_FLOAT_EQ(time.deltaTime, test.deltaTime);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime, test.unscaledDeltaTime);
    EXPECT_FLOAT_EQ(time.time, 2.0f * test.deltaTime);
    EXPECT_FLOAT_EQ(time.unscaledTime, 2.0f * test.unscaledDeltaTime);
}

// NaN has its own row because every ordered comparison with it is false, so a plain test for below
// zero would let it through.
INSTANTIATE_TEST_SUITE_P(Cases, FrameTimeTest,
                         ::testing::Values(TimeCase{"Plain", 1.0f / 60.0f, 1.0f, 1.0f / 60.0f, 1.0f / 60.0f},
                                           TimeCase{"HalfSpeed", 1.0f / 60.0f, 0.5f, 1.0f / 120.0f, 1.0f / 60.0f},
                                           TimeCase{"Stopped", 0.1f, 0.0f, 0.0f, 0.1f},
                                           TimeCase{"LongFrameIsCapped", 2.0f, 1.0f, 1.0f / 3.0f, 1.0f / 3.0f},
                                           TimeCase{"CappedBeforeScaling", 2.0f, 2.0f, 2.0f / 3.0f, 1.0f / 3.0f},
                                           TimeCase{"NegativeClockCountsAsZero", -1.0f, 1.0f, 0.0f, 0.0f},
                                           TimeCase{"BrokenClockCountsAsZero", std::numeric_limits<float>::quiet_NaN(),
                                                    1.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameLoopTest, HeadlessFramesLastASixtiethUnlessToldOtherwise) {
    engine::Engine engine;
    // Sixty frames of 1/60 s make one second, which holds 50 fixed steps of 0.02 s. Since 1/60 has
    // no exact binary form, rounding must not cost the last step.
    for (int i = 0; i < 60; ++i) engine.Tick();
    EXPECT_NEAR(engine.GetTime().timeAsDouble, 1.0, 1e-6);
    EXPECT_EQ(engine.GetTime().fixedStepCount, 50);
    engine.SetFrameClock(std::make_unique<engine::FixedFrameClock>(0.25f));
    engine.Tick();
    EXPECT_EQ(engine.GetTime().deltaTime, 0.25f);
}

// Work timed by slow passes keeps time with its own start once the slow clock is restarted: the
// first pass comes a whole period later however long the frames before it ran.
TEST(FrameLoopTest, ARestartedSlowClockRunsItsFirstPassAWholePeriodLater) {
    // A pass takes six frames here, as 6/60 is 0.1 s. Counts 1 and 5 stop within the first period,
    // 7 and 8 within the second. Without the restart, five frames before would bring the pass on
    // the first frame counted.
    for (const int framesBefore : {0, 1, 5, 7, 8}) {
        SCOPED_TRACE(framesBefore);
        engine::Engine engine;
        engine.GetScheduler().SetSlowUpdatePeriod(0.1f);
        const float frame = 1.0f / 60.0f;
        for (int i = 0; i < framesBefore; ++i) engine.GetScheduler().AdvanceSlowClock(frame);
        engine.GetScheduler().RestartSlowClock();
        int framesToPass = 0;
        do {
            ++framesToPass;
        } while (!engine.GetScheduler().AdvanceSlowClock(frame) && framesToPass < 100);
        EXPECT_EQ(framesToPass, 6);
    }
}

TEST(FrameLoopTest, BadSettingsAreRefusedWithAWarning) {
    engine::Engine engine;
    engine::LogCapture capture;
    engine.SetTimeScale(-1.0f);
    engine.SetMaximumDeltaTime(0.0f);
    engine.SetFixedDeltaTime(-0.02f);
    engine.GetScheduler().SetSlowUpdatePeriod(0.0f);
    engine::FixedFrameClock clock;
    clock.SetStep(-1.0f);
    EXPECT_EQ(capture.Lines().size(), 5u);
    // A refused value leaves the old one standing, here the defaults. Zero is refused for the
    // maximum delta and the slow period, but is a valid time scale, as the Stopped case shows.
    EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(engine.GetTime().maximumDeltaTime, 1.0f / 3.0f);
    EXPECT_EQ(engine.GetTime().fixedDeltaTime, 0.02f);
    EXPECT_FLOAT_EQ(engine.GetScheduler().SlowUpdatePeriod(), 1.0f / 7.0f);
    EXPECT_FLOAT_EQ(clock.Step(), 1.0f / 60.0f);
}

TEST(FrameLoopTest, ApplicationNoticesAndDisplaySettings) {
    engine::Engine engine;
    std::vector<bool> pauses;
    int quits = 0;
    engine.OnApplicationPause.Subscribe([&pauses](bool paused) { pauses.push_back(paused); });
    engine.OnApplicationQuit.Subscribe([&quits] { ++quits; });
    engine.RaiseApplicationPause(true);
    EXPECT_TRUE(engine.IsApplicationPaused());
    engine.RaiseApplicationPause(false);
    engine.RequestQuit();
    engine.RequestQuit();
    EXPECT_THAT(pauses, ElementsAre(true, false));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(engine.QuitRequested());

    engine.SetVSyncCount(0);
    engine.SetTargetFrameRate(60);
    EXPECT_EQ(engine.VSyncCount(), 0);
    EXPECT_EQ(engine.TargetFrameRate(), 60);
}

TEST(FrameLoopTest, TickFromInsideAFrameIsRefused) {
    engine::Engine engine;
    engine::LogCapture capture;
    // The overlap step runs inside Tick, so this asks for a frame within a frame. Carrying it out
    // would reach this step again and recurse without end.
    engine.SetOverlapStep([&engine] { engine.Tick(); });
    engine.Tick();
    EXPECT_EQ(engine.GetTime().frameCount, 1);
    EXPECT_TRUE(capture.Contains("Tick called from inside a frame"));
}

TEST(FrameLoopTest, ThrowingBackendLosesItsPhaseNotTheFrame) {
    engine::Engine engine;
    auto input = std::make_unique<engine::HeadlessInputBackend>();
    // The exception is caught around the Input phase and logged with the phase, the frame number
    // and its text. The phases after it still run, which the one draw below shows.
    input->SetPollHook([](engine::Engine&) { throw std::runtime_error("device lost"); });
    engine.SetInputBackend(std::move(input));
    engine::LogCapture capture;
    engine.Tick();
    EXPECT_TRUE(capture.Contains("Input failed in frame 1: device lost"));
    // No renderer was set, so this relies on the engine's default being a HeadlessRenderer; the
    // reference cast throws std::bad_cast otherwise.
    EXPECT_EQ(dynamic_cast<engine::HeadlessRenderer&>(engine.GetRenderer()).DrawCount(), 1);
}

TEST(FrameLoopTest, CurrentEngineServesTheShortcutsWhileItLives) {
    struct Found : engine::Component {};
    {
        // The inner scope ends the engine's life before the second half, where the lookup must log
        // and return null.
        engine::Engine engine;
        EXPECT_EQ(engine::Engine::Current(), &engine);
        engine.CreateObject("a")->AddComponent<Found>();
        EXPECT_NE(engine::FindObjectOfType<Found>(), nullptr);
    }
    EXPECT_EQ(engine::Engine::Current(), nullptr);
    engine::LogCapture capture;
    EXPECT_EQ(engine::FindObjectOfType<Found>(), nullptr);
    EXPECT_TRUE(capture.Contains("FindObjectOfType needs an engine, but none exists"));
}

}  // namespace
