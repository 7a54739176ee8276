/*
 * Owns the subsystems and moves them through one frame per Tick. AdvanceTime updates the shared
 * time_ first, so the steps that follow work with the same deltas. phase_ records where the frame
 * is and also blocks nested ticks. The setters refuse values the frame loop could not work with
 * and keep the previous ones. The free functions at the end forward to the engine made last.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/headless/FixedFrameClock.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/headless/HeadlessRenderer.h"

namespace engine {

namespace {

Engine* currentEngine = nullptr;

// Frame deltas are floats; a fixed step reached within this counts as reached.
constexpr double kStepTolerance = 1e-6;

}  // namespace

// Every backend starts with a headless implementation, so the engine can tick at once. The default
// overlap step captures this engine.
Engine::Engine()
    : objects_(*this),
      templates_(objects_),
      scenes_(*this),
      scheduler_(time_),
      clock_(std::make_unique<FixedFrameClock>()),
      input_(std::make_unique<HeadlessInputBackend>()),
      renderer_(std::make_unique<HeadlessRenderer>()),
      audio_(std::make_unique<HeadlessAudioBackend>()),
      overlapStep_([this] { overlaps_.Step(); }) {
    currentEngine = this;
}

Engine::~Engine() {
    // Hooks first, while routines, tweens and backends still exist for them; then the routine
    // frames, which may hold pointers into objects; then the objects' memory.
    objects_.DestroyAll();
    scheduler_.KillAll();
    tweens_.KillAll();
    // Cleared after DestroyAll, so OnDestroy hooks can still find the engine. If a newer engine
    // has taken the place, it stays current.
    if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::Current() { return currentEngine; }

void Engine::Tick() {
    // A hook or handler that calls Tick would otherwise run a second frame inside the unfinished
    // one.
    if (phase_ != FramePhase::None) {
        Debug::LogError("Engine::Tick called from inside a frame; ignored");
        return;
    }
    AdvanceTime();
    // Fed with unscaled time, so a time scale of 0 does not hold back slow routines. The answer is
    // kept until their turn after the per-frame routines.
    const bool slowTick = scheduler_.AdvanceSlowClock(time_.unscaledDeltaTime);
    RunGuarded(FramePhase::Scenes, "Scene loading", [this] { scenes_.Step(); });
    RunGuarded(FramePhase::Input, "Input", [this] { input_->Poll(*this); });
    RunGuarded(FramePhase::Overlap, "Overlap step", [this] {
        // SetOverlapStep accepts an empty function, which turns the step off; calling it unchecked
        // would throw.
        if (overlapStep_) overlapStep_();
    });
    phase_ = FramePhase::Update;
    objects_.RunStartAndUpdate();
    phase_ = FramePhase::Routines;
    scheduler_.RunSegment(Segment::Update);
    if (slowTick) {
        phase_ = FramePhase::SlowRoutines;
        scheduler_.RunSegment(Segment::SlowUpdate);
    }
    phase_ = FramePhase::Tweens;
    tweens_.Update(time_.deltaTime, time_.unscaledDeltaTime);
    RunGuarded(FramePhase::Draw, "Drawing", [this] { renderer_->Draw(*this); });
    phase_ = FramePhase::EndOfFrame;
    scheduler_.RunSegment(Segment::EndOfFrame);
    phase_ = FramePhase::Destroy;
    // Runs last, so objects whose destruction was deferred keep their memory through drawing and
    // the end-of-frame routines.
    objects_.FlushDestroyed();
    phase_ = FramePhase::None;
}

Object* Engine::CreateObject(std::string name, Object* parent) { return objects_.Create(std::move(name), parent); }

Object* Engine::Instantiate(std::string_view templateName, Object* parent) {
    return templates_.Instantiate(templateName, parent);
}

void Engine::SetTimeScale(float scale) {
    // Zero is allowed and freezes scaled time; negative, infinite and NaN scales are refused.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Debug::LogWarning(fmt::format("Time scale must be 0 or more, got {0}; keeping {1}", scale, time_.timeScale));
        return;
    }
    time_.timeScale = scale;
}

void Engine::SetScreenSize(const Vector2& size) {
    // A minimised window reports 0 x 0; conversions keep the last real size.
    if (!(size.x >= 1.0f && size.y >= 1.0f)) return;
    screenSize_ = size;
}

void Engine::SetMaximumDeltaTime(float seconds) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(seconds > 0.0f)) {
        Debug::LogWarning(
            fmt::format("Maximum frame time must be above 0, got {0}; keeping {1}", seconds, time_.maximumDeltaTime));
        return;
    }
    time_.maximumDeltaTime = seconds;
}

void Engine::SetFixedDeltaTime(float seconds) {
    // A step of 0 would keep the loop in AdvanceTime from ever ending, since subtracting it
    // changes nothing.
    if (!(seconds > 0.0f)) {
        Debug::LogWarning(
            fmt::format("Fixed step must be above 0, got {0}; keeping {1}", seconds, time_.fixedDeltaTime));
        return;
    }
    time_.fixedDeltaTime = seconds;
}

void Engine::SetFrameClock(std::unique_ptr<IFrameClock> clock) {
    // A null clock is ignored, because AdvanceTime uses clock_ without a check; the other backend
    // setters keep the same rule.
    if (clock) clock_ = std::move(clock);
}

void Engine::SetInputBackend(std::unique_ptr<IInputBackend> input) {
    if (input) input_ = std::move(input);
}

void Engine::SetRenderer(std::unique_ptr<IRenderer> renderer) {
    if (renderer) renderer_ = std::move(renderer);
}

void Engine::SetAudioBackend(std::unique_ptr<IAudioBackend> audio) {
    if (audio) audio_ = std::move(audio);
}

void Engine::RaiseApplicationPause(bool paused) {
    // Set before the event, so handlers that ask IsApplicationPaused see the new state.
    paused_ = paused;
    OnApplicationPause.Raise(paused);
}

void Engine::RequestQuit() {
    if (quitRequested_) return;
    // Set before raising, so a handler that requests quit again returns early and the event is
    // raised once.
    quitRequested_ = true;
    OnApplicationQuit.Raise();
}

void Engine::AdvanceTime() {
    float delta = clock_->NextDeltaTime();
    // An unusable clock reading counts as a frame in which no time passed.
    if (!std::isfinite(delta) || delta < 0.0f) delta = 0.0f;
    delta = std::min(delta, time_.maximumDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = delta;
    // Scaled after the cap, so deltaTime can exceed it: a reading of 0.5 with a maximum of 0.1 and
    // a scale of 2 gives 0.1 unscaled and 0.2 scaled.
    time_.deltaTime = delta * time_.timeScale;
    // The totals grow in double and are then narrowed; adding small deltas to a large float would
    // lose them in rounding.
    time_.unscaledTimeAsDouble += delta;
    time_.unscaledTime = static_cast<float>(time_.unscaledTimeAsDouble);
    time_.timeAsDouble += time_.deltaTime;
    time_.time = static_cast<float>(time_.timeAsDouble);
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // Whole steps are counted and the rest is carried over: with a step of 0.02, an accumulated
    // 0.05 counts two and leaves 0.01. The tolerance can leave the remainder slightly below zero,
    // which the next frame makes up.
    while (fixedAccumulator_ + kStepTolerance >= step) {
        fixedAccumulator_ -= step;
        ++time_.fixedStepCount;
    }
}

void Engine::RunGuarded(FramePhase phase, const char* what, const std::function<void()>& step) {
    // Set before the step so that CurrentPhase is right inside it; the caller moves on to the next
    // phase.
    phase_ = phase;
    // A backend or game handler that throws loses its phase of this frame, not the game.
    try {
        step();
    } catch (const std::exception& error) {
        Debug::LogError(fmt::format("{0} failed in frame {1}: {2}", what, time_.frameCount, error.what()));
    }
}

namespace detail {

Engine* CurrentEngineFor(std::string_view call) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) Debug::LogError(fmt::format("{0} needs an engine, but none exists", call));
    return engine;
}

}  // namespace detail

void Destroy(Object* object) {
    if (Engine* engine = detail::CurrentEngineFor("Destroy")) engine->Destroy(object);
}

void DontDestroyOnLoad(Object* object) {
    if (Engine* engine = detail::CurrentEngineFor("DontDestroyOnLoad")) engine->DontDestroyOnLoad(object);
}

Object* Instantiate(std::string_view templateName, Object* parent) {
    Engine* engine = detail::CurrentEngineFor("Instantiate");
    return engine != nullptr ? engine->Instantiate(templateName, parent) : nullptr;
}

RoutineHandle StartRoutine(Routine routine, Segment segment, const Object* owner) {
    Engine* engine = detail::CurrentEngineFor("StartRoutine");
    // Without an engine the routine is dropped and the caller gets a default handle.
    return engine != nullptr ? engine->GetScheduler().Start(std::move(routine), segment, owner) : RoutineHandle{};
}

bool KillRoutine(RoutineHandle handle) {
    Engine* engine = detail::CurrentEngineFor("KillRoutine");
    return engine != nullptr && engine->GetScheduler().Kill(handle);
}

// False also when no engine exists, after the error line.
bool IsRoutineRunning(RoutineHandle handle) {
    Engine* engine = detail::CurrentEngineFor("IsRoutineRunning");
    return engine != nullptr && engine->GetScheduler().IsRunning(handle);
}

}  // namespace engine
