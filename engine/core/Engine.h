#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/IAudioBackend.h"
#include "engine/core/Event.h"
#include "engine/core/FramePhase.h"
#include "engine/core/IDesktopServices.h"
#include "engine/core/IFrameClock.h"
#include "engine/core/IInputBackend.h"
#include "engine/core/IWindowControl.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/drawing/IRenderer.h"
#include "engine/input/Input.h"
#include "engine/overlaps/OverlapWorld.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/Scheduler.h"
#include "engine/routines/Segment.h"
#include "engine/routines/TweenManager.h"

namespace engine {

// The engine: objects, templates, scenes, routines, tweens and the frame loop. The owner
// drives it one frame per Tick(); it never loops by itself, so a window's event loop, a
// browser's animation frames or a headless run can all drive it.
//
// One frame: the frame clock gives the elapsed time (capped at Time::maximumDeltaTime), then
//   scenes (pending loads switch) -> input -> overlap step -> Start and Update hooks ->
//   per-frame routines -> slow-segment routines (when their period has passed) -> tweens ->
//   drawing -> end-of-frame routines -> deferred destruction.
//
// A new engine is headless: fixed 1/60 s frames, an input backend and a renderer that only
// count their calls, an audio backend that only records, and an overlap step over
// GetOverlaps(). The engine made last is Current() until it is destroyed; the game's managers
// find each other through it. Destroying the engine is the
// application's shutdown: every object gets its OnDisable and OnDestroy first.
//
// An exception that leaves a hook, a routine, a tween, a backend or the overlap step is logged
// and the frame goes on.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void Tick();
    FramePhase CurrentPhase() const { return phase_; }

    // Objects.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    void Destroy(Object* object) { objects_.Destroy(object); }
    void DontDestroyOnLoad(Object* object) { objects_.DontDestroyOnLoad(object); }
    Object* Instantiate(std::string_view templateName, Object* parent = nullptr);
    template <class T>
    T* FindObjectOfType() const {
        return objects_.FindObjectOfType<T>();
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        return objects_.FindObjectsOfType<T>();
    }

    ObjectRegistry& GetObjects() { return objects_; }
    const ObjectRegistry& GetObjects() const { return objects_; }
    Templates& GetTemplates() { return templates_; }
    SceneManager& GetScenes() { return scenes_; }
    const SceneManager& GetScenes() const { return scenes_; }
    Scheduler& GetScheduler() { return scheduler_; }
    const Scheduler& GetScheduler() const { return scheduler_; }
    TweenManager& GetTweens() { return tweens_; }

    // Time.
    const Time& GetTime() const { return time_; }
    void SetTimeScale(float scale);
    void SetMaximumDeltaTime(float seconds);
    void SetFixedDeltaTime(float seconds);

    // Backends; none of them may be null.
    void SetFrameClock(std::unique_ptr<IFrameClock> clock);
    IFrameClock& GetFrameClock() { return *clock_; }
    void SetInputBackend(std::unique_ptr<IInputBackend> input);
    IInputBackend& GetInputBackend() { return *input_; }
    void SetRenderer(std::unique_ptr<IRenderer> renderer);
    IRenderer& GetRenderer() { return *renderer_; }
    void SetAudioBackend(std::unique_ptr<IAudioBackend> audio);
    IAudioBackend& GetAudio() { return *audio_; }
    // The circle shapes of drawings; stepped in the overlap phase unless another step replaces it.
    OverlapWorld& GetOverlaps() { return overlaps_; }
    void SetOverlapStep(std::function<void()> step) { overlapStep_ = std::move(step); }

    // The devices' state and notices, filled by the input backend.
    Input& GetInput() { return input_state_; }
    const Input& GetInput() const { return input_state_; }
    // The window's drawable size in pixels (1920 x 1080 until a backend says otherwise); screen
    // points of input and cameras are relative to it.
    Vector2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(const Vector2& size);
    // The window's settings, or none (headless). Set by the backend that owns the window, which
    // outlives the engine.
    IWindowControl* WindowControl() const { return windowControl_; }
    void SetWindowControl(IWindowControl* control) { windowControl_ = control; }
    // The clipboard, browser and screen pictures of the window system, or none (headless).
    // Set by the backend that owns the window, which outlives the engine.
    IDesktopServices* DesktopServices() const { return desktopServices_; }
    void SetDesktopServices(IDesktopServices* services) { desktopServices_ = services; }

    // Display settings, kept for the backend (a headless run ignores them). The target frame
    // rate is -1 for "as fast as the display allows".
    int VSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count) { vSyncCount_ = count; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // Application notices, raised by a backend (or a test): sent to the background (true) or
    // back (false), and asked to quit. After a quit request the driver stops ticking.
    Event<bool> OnApplicationPause;
    Event<> OnApplicationQuit;
    void RaiseApplicationPause(bool paused);
    bool IsApplicationPaused() const { return paused_; }
    void RequestQuit();
    bool QuitRequested() const { return quitRequested_; }
    // Whether the game offers the player a way to end it from its menu: a desktop window does;
    // a phone's system ends applications itself, and a headless run has nobody to offer it to.
    bool IsQuitOffered() const { return quitOffered_; }
    void SetQuitOffered(bool offered) { quitOffered_ = offered; }

private:
    void AdvanceTime();
    void RunGuarded(FramePhase phase, const char* what, const std::function<void()>& step);

    Time time_;
    // Before the objects: shapes held by components leave the world when they are destroyed.
    OverlapWorld overlaps_;
    ObjectRegistry objects_;
    Templates templates_;
    SceneManager scenes_;
    Scheduler scheduler_;
    TweenManager tweens_;
    Input input_state_;
    Vector2 screenSize_{1920.0f, 1080.0f};
    std::unique_ptr<IFrameClock> clock_;
    std::unique_ptr<IInputBackend> input_;
    std::unique_ptr<IRenderer> renderer_;
    IWindowControl* windowControl_ = nullptr;
    IDesktopServices* desktopServices_ = nullptr;
    std::unique_ptr<IAudioBackend> audio_;
    std::function<void()> overlapStep_;
    double fixedAccumulator_ = 0.0;
    FramePhase phase_ = FramePhase::None;
    int vSyncCount_ = 1;
    int targetFrameRate_ = -1;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quitOffered_ = false;
};

namespace detail {
// The current engine, or none after an error line naming the call that needed it.
Engine* CurrentEngineFor(std::string_view call);
}  // namespace detail

// Shortcuts through Engine::Current() for code without an engine at hand (the managers' static
// accessors). Without a current engine they log an error and return none.
template <class T>
T* FindObjectOfType() {
    Engine* engine = detail::CurrentEngineFor("FindObjectOfType");
    return engine != nullptr ? engine->FindObjectOfType<T>() : nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    Engine* engine = detail::CurrentEngineFor("FindObjectsOfType");
    return engine != nullptr ? engine->FindObjectsOfType<T>() : std::vector<T*>{};
}

void Destroy(Object* object);
void DontDestroyOnLoad(Object* object);
Object* Instantiate(std::string_view templateName, Object* parent = nullptr);
RoutineHandle StartRoutine(Routine routine, Segment segment = Segment::Update, const Object* owner = nullptr);
bool KillRoutine(RoutineHandle handle);
bool IsRoutineRunning(RoutineHandle handle);

}  // namespace engine
