/*
 * Checks when the game saves itself as the application is paused, resumed, shut down or has its
 * lifecycle manager switched off. Each fixture test starts a game in a chosen scene and counts the
 * save manager's completion events. The rule under test is one save for each time the game goes
 * away, and only in the menu and game scenes.
 */
#include "flow/AppLifecycleManager.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "flow/FlowTestSupport.h"
#include "flow/GameManager.h"
#include "flow/GameTestSupport.h"
#include "flow/SaveLoadManager.h"

namespace {

// Given a running game in one scene, counting the whole-game saves.
class AppLifecycleManagerTest : public ::testing::Test {
protected:
    AppLifecycleManagerTest() : content_(gametest::kContent) {}

    void StartIn(int sceneIndex) {
        engine_ = std::make_unique<engine::Engine>();
        GameManagerSetup setup;
        setup.managersCollection = {"SaveLoadManager", "AppLifecycleManager", "PlayerManager"};
        gametest::RegisterGame(*engine_, setup, false, false);
        engine_->GetScenes().LoadScene(0);
        engine_->GetScenes().LoadScene(sceneIndex);
        // Subscribed after both scenes are loaded, so a save made during start-up is not counted.
        SaveLoadManager::Instance()->OnSaveCompleted.Subscribe(&saves_, [this] { ++saves_; });
    }

    // Members are destroyed in reverse order, so the engine goes first, while the counter its
    // shutdown may still raise and the content setup are alive.
    flowtest::ContentSetupScope content_;
    int saves_ = 0;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(AppLifecycleManagerTest, APauseSavesOnlyInTheMenuAndGameScenes) {
    struct Case {
        int scene;
        int saves;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{3, 0}}) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        // Clears whatever the previous case counted, including a save made while its engine shut
        // down.
        saves_ = 0;
        StartIn(c.scene);
        engine_->RaiseApplicationPause(true);
        EXPECT_EQ(saves_, c.saves);
        engine_->RaiseApplicationPause(false);
        EXPECT_EQ(saves_, c.saves) << "a resume saves nothing";
        engine_.reset();
    }
}

TEST_F(AppLifecycleManagerTest, EachPauseAndEachShutdownSavesOnce) {
    StartIn(1);
    engine_->RaiseApplicationPause(true);
    engine_->RaiseApplicationPause(true);
    EXPECT_EQ(saves_, 1) << "a second report of the same pause";
    engine_->RaiseApplicationPause(false);
    engine_->RaiseApplicationPause(true);
    EXPECT_EQ(saves_, 2) << "a new pause after a resume";

    // Quitting is a new event even though the last pause was never resumed, so it saves once more.
    engine_->RequestQuit();
    EXPECT_EQ(saves_, 3);
    int* saves = &saves_;
    engine_.reset();  // the shutdown's deactivation is the same event
    EXPECT_EQ(*saves, 3);
}

TEST_F(AppLifecycleManagerTest, DeactivatingTheLifecycleManagerSavesInAValidScene) {
    StartIn(2);
    // Switching the manager off counts as the game going away, so this alone saves in the game
    // scene.
    AppLifecycleManager::Instance()->GetObject().SetActive(false);
    EXPECT_EQ(saves_, 1);
    engine_->RaiseApplicationPause(true);
    EXPECT_EQ(saves_, 1) << "a deactivated manager no longer listens";
}

TEST(AppLifecycleManagerSceneTest, OnlyTheMenuAndGameScenesAreValid) {
    EXPECT_TRUE(AppLifecycleManager::CheckValidScene(SceneLabel::MAIN_MENU));
    EXPECT_TRUE(AppLifecycleManager::CheckValidScene(SceneLabel::GAME));
    EXPECT_FALSE(AppLifecycleManager::CheckValidScene(SceneLabel::NO_SET));
    EXPECT_FALSE(AppLifecycleManager::CheckValidScene(SceneLabel::SCENARIO_EDITOR));
}

}  // namespace
