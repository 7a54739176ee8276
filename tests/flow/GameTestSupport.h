/*
 * Builds small games out of probe managers and records what happens to them. RegisterGame puts the
 * probes' templates and four scenes into an engine; loading scene 0 then creates a game manager
 * with the lists the test chose. As that manager drives the probes, they write lines through Note
 * into the journal the test has pointed at, and the test compares their order. The scenario probe
 * adds a value that can travel through a memento.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/IInitializable.h"
#include "common/ManagerSingletonBase.h"
#include "common/MementoBase.h"
#include "common/SingletonScenarioSaveableManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "flow/GameManager.h"
#include "flow/GameManagerSetup.h"
#include "gameroot/GameTemplates.h"

namespace gametest {

// What the probes saw, in order; each test owns one and points the probes at it.
struct Journal {
    std::vector<std::string> lines;
    // Whether every probe could reach the others through their accessors while attaching.
    bool allReachableWhileAttaching = true;
};
// Not owned. While it is null, notes are dropped; a test that sets it must clear it before its
// Journal goes out of scope.
inline Journal* journal = nullptr;

inline void Note(std::string line) {
    if (journal != nullptr) journal->lines.push_back(std::move(line));
}

class EventsProbe;
class ManagerProbe;
class DebugProbe;

template <class T>
class Probe : public ManagerSingletonBase<T> {
public:
    void AttachEvents() override;
};

class EventsProbe : public Probe<EventsProbe> {
public:
    static constexpr std::string_view kTypeName = "EventsProbe";
};
class ManagerProbe : public Probe<ManagerProbe> {
public:
    static constexpr std::string_view kTypeName = "ManagerProbe";
};
class DebugProbe : public Probe<DebugProbe> {
public:
    static constexpr std::string_view kTypeName = "DebugProbe";
};

// Defined after the probe classes because the body calls Instance() on two of them, which needs
// their complete types.
template <class T>
void Probe<T>::AttachEvents() {
    Note(std::string("attach ") + std::string(T::kTypeName));
    // Each attaching probe checks both, itself included, and one failure leaves the flag false for
    // good. DebugProbe is not looked up, so a game without it still passes.
    if (journal != nullptr && (EventsProbe::Instance() == nullptr || ManagerProbe::Instance() == nullptr)) {
        journal->allReachableWhileAttaching = false;
    }
}

// An initialisable manager that reports at once, only when told, never, or throws.
enum class InitMode { ReportAtOnce, ReportWhenTold, NeverReport, Throw };

// Each N has its own singleton base, so the two probes are separate instances with their own mode
// and frame.
template <int N>
class InitProbe : public ManagerSingletonBase<InitProbe<N>>, public IInitializable {
public:
    static constexpr std::string_view kTypeName = N == 1 ? "InitProbeOne" : "InitProbeTwo";

    InitMode mode = InitMode::ReportAtOnce;
    // Stays -1 until Initialize runs, which tells a probe that was not reached from one started at
    // frame 0.
    std::int64_t initializedAtFrame = -1;

    void Initialize() override {
        initializedAtFrame = this->GetEngine().GetTime().frameCount;
        Note(std::string("initialize ") + std::string(kTypeName));
        // The frame and the journal line are already written here, so a throwing probe still shows
        // that it was started, but it raises no report.
        if (mode == InitMode::Throw) throw std::runtime_error("no package");
        if (mode == InitMode::ReportAtOnce) OnInitialized.Raise();
    }
    // Raises the event whatever the mode is, and again on each call; meant for ReportWhenTold,
    // where Initialize stays silent.
    void Report() { OnInitialized.Raise(); }
};
using InitProbeOne = InitProbe<1>;
using InitProbeTwo = InitProbe<2>;

class ScenarioProbe;

// A scenario-state manager with a little state of its own.
class ScenarioProbeMemento : public SaveLoadSystem::MementoBase {
public:
    static constexpr std::string_view kTypeName = "ScenarioProbeMemento";
    int value = 0;

    void CreateMemento(IManager& sourceManager) override;
    nlohmann::json ToJson() const override { return {{"value", value}}; }
    bool FromJson(SaveLoadSystem::MementoReader& data) override { return data.Read("value", value); }
};

class ScenarioProbe : public SingletonScenarioSaveableManager<ScenarioProbe, ScenarioProbeMemento> {
public:
    static constexpr std::string_view kTypeName = "ScenarioProbe";
    // Differs from the memento's default of 0, so a saved 7 shows that the value was really taken
    // from the manager.
    int value = 7;
    void LoadManager(ScenarioProbeMemento& memento) override { value = memento.value; }
};

// Placed after ScenarioProbe because the cast needs the complete type. Being a cast to a
// reference, it throws std::bad_cast for another kind of manager.
inline void ScenarioProbeMemento::CreateMemento(IManager& sourceManager) {
    value = dynamic_cast<ScenarioProbe&>(sourceManager).value;
}

template <class T>
void RegisterTemplate(engine::Engine& engine) {
    engine.GetTemplates().Register(std::string(T::kTypeName), [](engine::Object& root) { root.AddComponent<T>(); });
}

// Registers the game's templates, the probes, and the four scenes: the start-up scene (0)
// holds a game manager with the given lists (and the preloader when asked), 1 to 3 are empty.
inline void RegisterGame(engine::Engine& engine, GameManagerSetup setup, bool isDebugBuild, bool withPreloader) {
    GameTemplates::Register(engine.GetTemplates());
    RegisterTemplate<EventsProbe>(engine);
    RegisterTemplate<ManagerProbe>(engine);
    RegisterTemplate<DebugProbe>(engine);
    RegisterTemplate<InitProbeOne>(engine);
    RegisterTemplate<InitProbeTwo>(engine);
    RegisterTemplate<ScenarioProbe>(engine);
    // A template that adds no component, so the object made from it carries no manager.
    engine.GetTemplates().Register("PlainObject", [](engine::Object&) {});
    // Setup and flag are captured by value because the template runs only when the scene is built,
    // after this function has returned.
    engine.GetTemplates().Register("TestGameManager", [setup, isDebugBuild](engine::Object& root) {
        auto* game = root.AddComponent<GameManager>();
        game->setup = setup;
        game->isDebugBuild = isDebugBuild;
    });
    engine.GetScenes().RegisterScene(0, "Startup", [withPreloader](engine::Engine& built) {
        built.Instantiate("TestGameManager");
        if (withPreloader) built.Instantiate(GameTemplates::kPreloader);
    });
    engine.GetScenes().RegisterScene(1, "MainMenu", [](engine::Engine&) {});
    engine.GetScenes().RegisterScene(2, "Game", [](engine::Engine&) {});
    engine.GetScenes().RegisterScene(3, "ScenarioEditor", [](engine::Engine&) {});
}

// Keeps the order in which the game manager holds its managers, so tests can compare the creation
// sequence as plain names.
inline std::vector<std::string> ManagerNames(const GameManager& game) {
    std::vector<std::string> names;
    for (const IManager* manager : game.Managers()) names.emplace_back(manager->TypeName());
    return names;
}

inline void Tick(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick();
}

// The content the game tests use: the four scenes, and where each manager has content.
inline constexpr std::string_view kContent = R"({
    "managersCollection": [
        {"managerType": "SaveLoadManager", "sceneExist": "NO_SET"},
        {"managerType": "AppLifecycleManager", "sceneExist": "NO_SET"},
        {"managerType": "PlayerManager", "sceneExist": ["MAIN_MENU", "GAME"], "saveFileName": "PlayerManagerSave"},
        {"managerType": "ScenarioProbe", "sceneExist": ["GAME", "SCENARIO_EDITOR"], "saveFileName": "ScenarioProbeSave"}
    ],
    "scenesInfoCollection": [
        {"sceneIndex": 0, "label": "NO_SET"},
        {"sceneIndex": 1, "label": "MAIN_MENU"},
        {"sceneIndex": 2, "label": "GAME"},
        {"sceneIndex": 3, "label": "SCENARIO_EDITOR"}
    ]
})";

}  // namespace gametest
