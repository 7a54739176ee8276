/*
 * Checks scene loading, both at once and in the background: what is destroyed, what survives, when
 * new objects wake and when listeners hear of it. The fixture registers scenes as build functions
 * that fill one engine, and gathers hook calls in one log and load notices in another. LoadScene
 * switches inside the call, whereas LoadSceneAsync queues a request that later ticks carry out, so
 * the notices record the frame of each switch.
 */
#include <memory>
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

using enginetest::HookRecorder;
using enginetest::Marker;
using enginetest::Stamp;
using Log = std::vector<std::string>;
using ::testing::ElementsAre;

// Keeps itself alive across scenes; a later copy that finds an earlier one removes itself.
class Keeper : public engine::Behaviour {
protected:
    void Awake() override {
        // The search finds this keeper too, so only a count above 1 means that another one is
        // alive.
        if (GetEngine().FindObjectsOfType<Keeper>().size() > 1) {
            GetObject().SetActive(false);
            GetEngine().Destroy(&GetObject());
            // Without this return the copy would go on to mark itself as a survivor.
            return;
        }
        GetEngine().DontDestroyOnLoad(&GetObject());
    }
};

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        // The function runs again at each load of the scene, so loading it twice makes a second
        // keeper.
        scenes().RegisterScene(0, "Startup", [this](engine::Engine& e) {
            e.CreateObject("keeper")->AddComponent<Keeper>();
            e.CreateObject("preloader")->AddComponent<HookRecorder>(log, "preloader");
        });
        scenes().RegisterScene(1, "MainMenu", [this](engine::Engine& e) {
            engine::Object* menu = e.CreateObject("menu");
            menu->AddComponent<HookRecorder>(log, "menu");
            // A child of the menu and the only Marker in these three scenes, so searching for a
            // Marker tells whether the menu's children are still there.
            e.CreateObject("button", menu)->AddComponent<Marker>(1);
        });
        scenes().RegisterScene(
            2, "Game", [this](engine::Engine& e) { e.CreateObject("map")->AddComponent<HookRecorder>(log, "map"); });
        scenes().OnSceneLoaded.Subscribe([this](const engine::Scene& scene, engine::LoadSceneMode) {
            // Written as name, build index and frame, for example "Game#2@6".
            notices.push_back(scene.name + "#" + std::to_string(scene.buildIndex) + "@" +
                              std::to_string(engine.GetTime().frameCount));
        });
    }

    engine::SceneManager& scenes() { return engine.GetScenes(); }

    Log log;
    Log notices;
    // Declared after the logs and so destroyed before them, because its hooks and listeners write
    // into them.
    engine::Engine engine;
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneButKeepsSurvivors) {
    scenes().LoadScene(0);
    engine.Tick();
    scenes().LoadScene(1);
    engine.Tick();
    Keeper* keeper = engine.FindObjectOfType<Keeper>();
    ASSERT_NE(keeper, nullptr);
    log.clear();

    scenes().LoadScene(2);

    // The old scene is taken down completely before the first object of the new one wakes. No
    // Start appears, since that waits for a tick.
    EXPECT_THAT(log, ElementsAre("menu.OnDisable", "menu.OnDestroy", "map.Awake", "map.OnEnable"));
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr) << "the menu's children went with it";
    EXPECT_EQ(engine.FindObjectOfType<Keeper>(), keeper);
    EXPECT_EQ(scenes().GetActiveScene().buildIndex, 2);
    EXPECT_EQ(scenes().GetActiveScene().name, "Game");
    EXPECT_THAT(notices, ElementsAre("Startup#0@0", "MainMenu#1@1", "Game#2@2"));
    engine.Tick();
    EXPECT_EQ(engine.GetObjects().LiveCount(), 2) << "keeper and map";
}

TEST_F(SceneManagerTest, SceneObjectsWakeAfterTheWholeBuildAndBeforeTheNotice) {
    scenes().RegisterScene(4, "Pair", [this](engine::Engine& e) {
        auto* first = e.CreateObject("first")->AddComponent<HookRecorder>(log, "first");
        // Set after AddComponent has returned, so it can only take effect because Awake is held
        // back until the build function is done. The Marker is created later still, which makes
        // finding it proof that the whole scene stood.
        first->onAwake = [this, &e] {
            log.push_back(e.FindObjectOfType<Marker>() != nullptr ? "sees second" : "alone");
        };
        e.CreateObject("second")->AddComponent<Marker>();
    });
    scenes().OnSceneLoaded.Subscribe([this](const engine::Scene&, engine::LoadSceneMode) { log.push_back("notice"); });

    scenes().LoadScene(4);
    engine.Tick();

    EXPECT_THAT(log,
                ElementsAre("first.Awake", "sees second", "first.OnEnable", "notice", "first.Start", "first.Update"));
}

TEST_F(SceneManagerTest, ReloadingTheStartSceneLeavesOneSurvivor) {
    scenes().LoadScene(0);
    // The second keeper finds the first, which outlived the switch, and removes itself, while the
    // first preloader goes with its scene. Of four objects made, two remain.
    scenes().LoadScene(0);
    engine.Tick();
    EXPECT_EQ(engine.FindObjectsOfType<Keeper>().size(), 1u);
    EXPECT_EQ(engine.GetObjects().LiveCount(), 2) << "the first keeper and the second preloader";
}

TEST_F(SceneManagerTest, UnknownBuildIndexLogsAndChangesNothing) {
    scenes().LoadScene(1);
    engine::LogCapture capture;
    scenes().LoadScene(9);
    // A refused background load gives a null pointer, so a caller has to check it before using the
    // operation.
    EXPECT_EQ(scenes().LoadSceneAsync(-1), nullptr);
    engine.Tick();
    EXPECT_EQ(capture.Count("is not registered"), 2);
    EXPECT_EQ(scenes().GetActiveScene().buildIndex, 1);
    EXPECT_THAT(notices, ElementsAre("MainMenu#1@0"));
}

TEST_F(SceneManagerTest, HeldLoadStaysAtNinetyPercentUntilAllowedThenSwitchesNextFrame) {
    scenes().LoadScene(1);
    notices.clear();
    const std::shared_ptr<engine::AsyncOperation> load = scenes().LoadSceneAsync(2);
    ASSERT_NE(load, nullptr);
    // Has to come before the next tick, which would otherwise make the switch.
    load->SetAllowSceneActivation(false);
    int completed = 0;
    load->OnCompleted.Subscribe([&completed] { ++completed; });
    EXPECT_EQ(load->Progress(), 0.0f) << "nothing happens inside the call";

    for (int frame = 0; frame < 5; ++frame) {
        engine.Tick();
        EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
        EXPECT_FALSE(load->IsDone());
    }
    EXPECT_EQ(scenes().GetActiveScene().buildIndex, 1);
    EXPECT_NE(engine.FindObjectOfType<Marker>(), nullptr) << "the menu is still there";

    load->SetAllowSceneActivation(true);
    EXPECT_EQ(scenes().GetActiveScene().buildIndex, 1) << "allowing does not switch inside the call";
    engine.Tick();

    EXPECT_EQ(scenes().GetActiveScene().buildIndex, 2);
    // Five held ticks came first, so the sixth is the one that switches.
    EXPECT_THAT(notices, ElementsAre("Game#2@6"));
    EXPECT_EQ(load->Progress(), 1.0f);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
}

TEST_F(SceneManagerTest, AllowedLoadSwitchesOnTheNextFrameAndRequestsQueue) {
    const auto first = scenes().LoadSceneAsync(1);
    const auto second = scenes().LoadSceneAsync(2);
    EXPECT_TRUE(notices.empty());
    // One tick completes one request: the first switches in frame 1, and the second in frame 2.
    engine.Tick();
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(second->Progress(), 0.0f) << "the second waits for the first";
    engine.Tick();
    EXPECT_TRUE(second->IsDone());
    EXPECT_THAT(notices, ElementsAre("MainMenu#1@1", "Game#2@2"));
}

// The loading sequence's wait: hold the switch, wait for 90 %, a pause, allow, a physics step.
engine::Routine LoadSequence(engine::Engine* engine, Log* log) {
    const auto load = engine->GetScenes().LoadSceneAsync(2);
    // No tick can run before the first co_await, so the load is held in time.
    load->SetAllowSceneActivation(false);
    // Named: the lambda owns a shared_ptr (see WaitUntil).
    engine::WaitUntil ready([load] { return load->IsDone() || load->Progress() >= 0.9f; });
    co_await ready;
    log->push_back(Stamp(*engine, "ready"));
    // 0.1 s is six frames, which leads from frame 1 to frame 7.
    co_await engine::WaitSeconds(0.1f);
    load->SetAllowSceneActivation(true);
    log->push_back(Stamp(*engine, "allowed"));
    // Frame 8 reaches 0.1333 s and crosses the step at 0.12 s. The switch comes earlier in that
    // frame than the routine pass, so the active scene is already the new one on resuming.
    co_await engine::NextFixedStep();
    log->push_back(Stamp(*engine, "loaded " + engine->GetScenes().GetActiveScene().name));
}

TEST_F(SceneManagerTest, RoutineOfASurvivorDrivesAHeldLoadAcrossTheSwitch) {
    scenes().LoadScene(0);
    Keeper* keeper = engine.FindObjectOfType<Keeper>();
    // The owner is the keeper's object, which outlives the switch. Owned by the preloader, the
    // routine would end along with it halfway through the sequence.
    engine.GetScheduler().Start(LoadSequence(&engine, &log), engine::Segment::Update, &keeper->GetObject());
    log.clear();
    notices.clear();
    for (int frame = 0; frame < 12; ++frame) engine.Tick();
    EXPECT_THAT(log, ElementsAre("preloader.Start", "preloader.Update", "ready@1:Routines", "preloader.Update",
                                 "preloader.Update", "preloader.Update", "preloader.Update", "preloader.Update",
                                 "preloader.Update", "allowed@7:Routines", "preloader.OnDisable", "preloader.OnDestroy",
                                 "map.Awake", "map.OnEnable", "map.Start", "map.Update", "loaded Game@8:Routines",
                                 "map.Update", "map.Update", "map.Update", "map.Update"));
    EXPECT_THAT(notices, ElementsAre("Game#2@8"));
}

}  // namespace
