/*
 * Checks when the preloader hands over to the main menu. It waits two seconds, initialises the
 * managers that can be initialised one per frame, and loads the menu once each has reported or
 * failed. Probe managers write to a shared journal and can report at once, later, never, or throw.
 * The journal is reached through a global pointer, which has to be set before the start scene is
 * loaded.
 */
#include "ui/menu/PreloaderSceneModel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "flow/FlowTestSupport.h"
#include "flow/GameManager.h"
#include "flow/GameTestSupport.h"

namespace {

using gametest::InitMode;
using gametest::InitProbeOne;
using gametest::InitProbeTwo;

// Given the start-up scene with the preloader and a game manager creating the listed managers.
class PreloaderTest : public ::testing::Test {
protected:
    PreloaderTest() : content_(gametest::kContent) { gametest::journal = &journal_; }
    // Runs before the members are destroyed, so the engine's teardown finds no journal instead of
    // one about to go.
    ~PreloaderTest() override { gametest::journal = nullptr; }

    // The probes exist once this returns but are not initialised until the wait is over, so a test
    // can still change their mode.
    void Start(std::vector<std::string> managers) {
        GameManagerSetup setup;
        setup.managersCollection = std::move(managers);
        // The menu is loaded through the scenario manager's loading sequence.
        setup.managersCollection.emplace_back("ScenariosManager");
        gametest::RegisterGame(engine_, setup, false, true);
        engine_.GetScenes().LoadScene(0);
    }
    bool InMenu() const { return GameManager::Instance()->ActualSetScene() == SceneLabel::MAIN_MENU; }
    // Frames of 1/60 s.
    void RunSeconds(float seconds) { gametest::Tick(engine_, static_cast<int>(seconds * 60.0f)); }

    flowtest::ContentSetupScope content_;
    gametest::Journal journal_;
    engine::Engine engine_;
};

TEST_F(PreloaderTest, WithNoInitialisableManagerTheMenuLoadsAfterTheWait) {
    Start({"SaveLoadManager", "PlayerManager"});
    RunSeconds(1.9f);
    EXPECT_FALSE(InMenu()) << "the preloader waits 2 s first";
    // The loading sequence takes its steps and a second before the switch.
    RunSeconds(2.0f);
    EXPECT_TRUE(InMenu());
}

TEST_F(PreloaderTest, TheManagersAreInitialisedOnePerFrameInListOrderAndTheMenuFollowsTheLastReport) {
    Start({"SaveLoadManager", "InitProbeOne", "InitProbeTwo"});
    RunSeconds(4.0f);
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"initialize InitProbeOne", "initialize InitProbeTwo"}));
    // Exactly one frame apart, so the second neither shares the first one's frame nor waits longer
    // than needed.
    EXPECT_EQ(InitProbeTwo::Instance()->initializedAtFrame, InitProbeOne::Instance()->initializedAtFrame + 1);
    EXPECT_TRUE(InMenu());
}

TEST_F(PreloaderTest, ReportsMayComeLateAndInAnyOrder) {
    Start({"InitProbeOne", "InitProbeTwo"});
    InitProbeOne::Instance()->mode = InitMode::ReportWhenTold;
    InitProbeTwo::Instance()->mode = InitMode::ReportWhenTold;
    // Covers the two-second wait and both initialisations, so only the missing reports hold the
    // menu back.
    RunSeconds(3.0f);
    EXPECT_FALSE(InMenu());
    // The second reports first, to show that the reports are counted and not expected in list
    // order.
    InitProbeTwo::Instance()->Report();
    RunSeconds(0.5f);
    EXPECT_FALSE(InMenu()) << "one of two has reported";
    InitProbeOne::Instance()->Report();
    RunSeconds(2.0f);
    EXPECT_TRUE(InMenu());
}

// A manager that throws counts as finished and leaves an error in the log, while one that stays
// silent blocks the menu for good.
TEST_F(PreloaderTest, AFailingOrSilentManagerDecidesWhetherTheMenuLoads) {
    struct Case {
        const char* name;
        InitMode first;
        InitMode second;
        bool menuLoads;
        bool initError;
    };
    const Case cases[] = {
        {"one throws, the other reports", InitMode::Throw, InitMode::ReportAtOnce, true, true},
        {"both throw", InitMode::Throw, InitMode::Throw, true, true},
        {"one never reports", InitMode::ReportAtOnce, InitMode::NeverReport, false, false},
        {"one throws, the other never reports", InitMode::Throw, InitMode::NeverReport, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture capture;
        gametest::Journal journal;
        gametest::journal = &journal;
        // Each case starts its own engine; the fixture's engine is never started in this test.
        engine::Engine engine;
        GameManagerSetup setup;
        setup.managersCollection = {"InitProbeOne", "InitProbeTwo", "ScenariosManager"};
        gametest::RegisterGame(engine, setup, false, true);
        engine.GetScenes().LoadScene(0);
        InitProbeOne::Instance()->mode = c.first;
        InitProbeTwo::Instance()->mode = c.second;
        // Ten seconds, far beyond the wait and the loading, so a menu that has not appeared is
        // blocked and not just slow.
        gametest::Tick(engine, 60 * 10);

        EXPECT_EQ(GameManager::Instance()->ActualSetScene() == SceneLabel::MAIN_MENU, c.menuLoads);
        EXPECT_EQ(capture.Contains("INIT ERROR! msg: no package"), c.initError);
        EXPECT_EQ(journal.lines.size(), 2u) << "a failure does not stop the next manager";
        // Points back to the fixture's journal before the local one goes out of scope at the end
        // of this pass.
        gametest::journal = &journal_;
    }
}

}  // namespace
