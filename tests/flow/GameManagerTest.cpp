/*
 * Checks how a game manager builds its managers from the setup lists, names the loaded scene and
 * chooses what to do on its first frame. The tests register probe templates through RegisterGame,
 * load a scene that holds a TestGameManager, and then read the list of managers, the probes'
 * journal, the raised labels or the log. The content setup, the journal pointer and the manager
 * instances are shared state, so the fixture puts the first two in place before a game starts.
 * Tests that loop over cases give each case an engine and a journal of its own.
 */
#include "flow/GameManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "flow/FlowTestSupport.h"
#include "flow/GameTestSupport.h"
#include "flow/SaveLoadManager.h"
#include "progression/PlayerManager.h"

namespace {

using gametest::DebugProbe;
using gametest::EventsProbe;
using gametest::ManagerProbe;

// PlainObject stands in the middle of the list on purpose: its template adds no manager, so the
// tests can see that the managers after it are still created and keep their order.
GameManagerSetup ProbeSetup() {
    GameManagerSetup setup;
    setup.eventsCollection = {"EventsProbe"};
    setup.managersCollection = {"SaveLoadManager", "PlainObject", "ManagerProbe", "PlayerManager"};
    setup.debugOnlyCollection = {"DebugProbe"};
    return setup;
}

class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() : content_(gametest::kContent) { gametest::journal = &journal_; }
    // The pointer is cleared before the members are destroyed, so nothing that runs while the
    // engine is torn down can write to the journal.
    ~GameManagerTest() override { gametest::journal = nullptr; }

    // Loads the start-up scene and returns its game manager without running a frame: the managers
    // are created and attached during the load itself. The first-frame work has not happened yet
    // when this returns.
    GameManager& Start(bool isDebugBuild, GameManagerSetup setup = ProbeSetup()) {
        gametest::RegisterGame(engine_, std::move(setup), isDebugBuild, false);
        engine_.GetScenes().LoadScene(0);
        GameManager* game = GameManager::Instance();
        EXPECT_NE(game, nullptr);
        return *game;
    }

    flowtest::ContentSetupScope content_;
    gametest::Journal journal_;
    engine::Engine engine_;
};

TEST_F(GameManagerTest, ReleaseAndDebugBuildsCreateTheirListsInOrderAndAttachInThatOrder) {
    struct Case {
        bool isDebugBuild;
        std::vector<std::string> managers;
    };
    const Case cases[] = {
        {false, {"EventsProbe", "SaveLoadManager", "ManagerProbe", "PlayerManager"}},
        {true, {"EventsProbe", "SaveLoadManager", "ManagerProbe", "PlayerManager", "DebugProbe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isDebugBuild ? "debug build" : "release build");
        gametest::Journal journal;
        gametest::journal = &journal;
        engine::Engine engine;
        gametest::RegisterGame(engine, ProbeSetup(), c.isDebugBuild, false);
        engine.GetScenes().LoadScene(0);
        GameManager* game = GameManager::Instance();
        ASSERT_NE(game, nullptr);

        EXPECT_EQ(gametest::ManagerNames(*game), c.managers);
        // Only the probes write to the journal, so the expected lines are the manager list with
        // SaveLoadManager and PlayerManager left out. A release build gives "attach EventsProbe"
        // and "attach ManagerProbe"; a debug build adds "attach DebugProbe" at the end.
        std::vector<std::string> attached;
        for (const std::string& name : c.managers) {
            if (name == "EventsProbe" || name == "ManagerProbe" || name == "DebugProbe")
                attached.push_back("attach " + name);
        }
        EXPECT_EQ(journal.lines, attached);
        EXPECT_TRUE(journal.allReachableWhileAttaching) << "every manager exists before any attaches";
        EXPECT_EQ(DebugProbe::Instance() != nullptr, c.isDebugBuild);
        // The local journal ends with this pass of the loop, so the shared pointer goes back to
        // the fixture's one before that.
        gametest::journal = &journal_;
    }
}

TEST_F(GameManagerTest, ATemplateWithoutAManagerIsKeptUnderTheGameManagerButNotListed) {
    GameManager& game = Start(false);
    engine::Object* plain = game.GetObject().FindChild("PlainObject");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->ActiveInHierarchy());
    for (const IManager* manager : game.Managers()) EXPECT_NE(manager->TypeName(), "PlainObject");
    EXPECT_EQ(ManagerProbe::Instance()->GetObject().Parent(), &game.GetObject());
}

TEST_F(GameManagerTest, AnUnknownTemplateIsLoggedAndSkipped) {
    // Started before the game, because the unknown name is logged while the scene loads.
    engine::LogCapture capture;
    GameManagerSetup setup;
    setup.managersCollection = {"NoSuchTemplate", "ManagerProbe"};
    GameManager& game = Start(false, setup);
    EXPECT_TRUE(capture.Contains("Unknown template: NoSuchTemplate"));
    EXPECT_EQ(gametest::ManagerNames(game), std::vector<std::string>{"ManagerProbe"});
}

TEST_F(GameManagerTest, ASceneWithASecondGameManagerLeavesOneGameManagerAndOneSetOfManagers) {
    GameManager& first = Start(false);
    // Replaces the empty menu scene from RegisterGame with one that brings a game manager of its
    // own, as a scene that can also be started directly would.
    engine_.GetScenes().RegisterScene(1, "MainMenuWithItsOwnGameManager",
                                      [](engine::Engine& built) { built.Instantiate("TestGameManager"); });
    engine_.GetScenes().LoadScene(1);
    gametest::Tick(engine_, 2);

    const std::vector<GameManager*> games = engine_.FindObjectsOfType<GameManager>();
    ASSERT_EQ(games.size(), 1u);
    // Comparing addresses shows that the first manager is the one that stays. The label checked at
    // the end shows that it also followed the change of scene.
    EXPECT_EQ(games[0], &first);
    EXPECT_EQ(engine_.FindObjectsOfType<ManagerProbe>().size(), 1u);
    EXPECT_EQ(engine_.FindObjectsOfType<PlayerManager>().size(), 1u);
    EXPECT_EQ(first.ActualSetScene(), SceneLabel::MAIN_MENU);
}

TEST_F(GameManagerTest, EveryLoadedSceneSetsTheLabelAndRaisesTheChange) {
    GameManager& game = Start(false);
    std::vector<SceneLabel> raised;
    game.OnSceneLabelChanged.Subscribe(&raised, [&raised](SceneLabel label) { raised.push_back(label); });
    engine::LogCapture capture;
    for (int index : {2, 3, 1, 0, 9}) {
        engine_.GetScenes().RegisterScene(9, "Unlisted", [](engine::Engine&) {});
        engine_.GetScenes().LoadScene(index);
    }
    // Scenes 0 and 9 both give NO_SET, the first because the content says so and the second
    // because the content does not list it. Having both entries shows that the event is raised for
    // each load, even when the label stays the same.
    EXPECT_EQ(raised, (std::vector<SceneLabel>{SceneLabel::GAME, SceneLabel::SCENARIO_EDITOR, SceneLabel::MAIN_MENU,
                                               SceneLabel::NO_SET, SceneLabel::NO_SET}));
    EXPECT_EQ(game.ActualSetScene(), SceneLabel::NO_SET);
    EXPECT_TRUE(capture.Contains("Cant find scene of build index: [9] !"));
}

TEST_F(GameManagerTest, TheFirstFrameSetsTheDisplayAndTakesTheBranchOfItsScene) {
    struct Case {
        int startScene;
        bool menuLoaded;
        bool selectionSeam;
    };
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("start in scene " + std::to_string(c.startScene));
        gametest::Journal journal;
        gametest::journal = &journal;
        engine::Engine engine;
        GameManagerSetup setup = ProbeSetup();
        setup.managersCollection.emplace_back("ScenariosManager");
        gametest::RegisterGame(engine, setup, false, false);
        // The game manager comes with the scene the game starts in.
        engine.GetScenes().RegisterScene(c.startScene, "Start",
                                         [](engine::Engine& built) { built.Instantiate("TestGameManager"); });
        engine.GetScenes().LoadScene(c.startScene);
        int loads = 0;
        // Subscribed after the start scene was loaded, so that load is not counted. For a start in
        // scene 1, a count of 1 therefore means that the first frames loaded the menu once more.
        engine.GetScenes().OnSceneLoaded.Subscribe(&loads, [&loads](const engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.buildIndex == 1) ++loads;
        });
        engine::LogCapture capture;
        // Long enough for the menu's loading sequence.
        gametest::Tick(engine, 180);

        EXPECT_EQ(engine.VSyncCount(), 0);
        EXPECT_EQ(engine.TargetFrameRate(), 60);
        EXPECT_EQ(loads == 1, c.menuLoaded);
        // The message is expected for a start in scene 2 alone; the other starts must not log it,
        // so the comparison works in both directions.
        EXPECT_EQ(capture.Contains("started in the game scene without a scenario to play"), c.selectionSeam);
        gametest::journal = &journal_;
    }
}

}  // namespace
