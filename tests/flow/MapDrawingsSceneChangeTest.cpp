/*
 * Starts the game up to its menu, builds two joined nodes there, loads the game scene and counts
 * the drawings again. The game runs on scratch data and config folders, which have to be set
 * before the content setup and the engine are made. The node and connection drawings are found by
 * type across the engine, so the test needs no handle on the objects that carry them.
 */
#include <gtest/gtest.h>

#include "common/Constants.h"
#include "common/ManagersContentSetup.h"
#include "engine/core/Engine.h"
#include "flow/GameManager.h"
#include "gameroot/GameScenes.h"
#include "simulation/MapManager.h"
#include "simulation/ParentsManager.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "ui/battle/MapConnectionVisualization.h"
#include "ui/battle/MapNodeVisualization.h"

namespace {

// A scenario's drawings are made while its files are read, with the menu still the active
// scene; the switch to the game scene must not take them away.
TEST(MapDrawingsSceneChangeTest, DrawingsMadeBeforeTheGameSceneLoadsSurviveTheSwitch) {
    // Declared before the engine, so the folder and the environment outlast it during teardown.
    ScratchFolder folder;
    ScopedEnvironment environment;
    environment.Set("CORVANE_DATA_HOME", (folder / "data").string());
    environment.Set("CORVANE_CONFIG_HOME", (folder / "config").string());
    // Drops an instance left by an earlier test in the same process.
    ManagersContentSetup::ResetInstance();

    engine::Engine engine;
    GameScenes::Register(engine);
    engine.GetScenes().LoadScene(GameScenes::kStartupSceneIndex);
    // The game manager may not exist during the first frames, hence the null check. The bound of
    // 600 frames keeps a start-up that never reaches the menu from hanging the test.
    for (int frame = 0; frame < 600; ++frame) {
        const GameManager* game = GameManager::Instance();
        if (game != nullptr && game->ActualSetScene() == SceneLabel::MAIN_MENU) break;
        engine.Tick();
    }
    MapManager* map = MapManager::Instance();
    ParentsManager* parents = ParentsManager::Instance();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(parents, nullptr);
    parents->CreateNewScenario();
    NodeParent& player = *parents->GetParentByID(Constants::NODE_PLAYER_PARENT_ID);
    MapNode& first = map->CreateNode({0.0f, 0.0f, 0.0f}, player);
    MapNode& second = map->CreateNode({5.0f, 0.0f, 0.0f}, player);
    map->CreateNewMapConnection(first, second);
    // Checked before the switch, so that a later count of 2 means the drawings survived.
    ASSERT_EQ(engine.FindObjectsOfType<MapNodeVisualization>().size(), 2u);

    const int gameScene = ManagersContentSetup::Instance()->GetSceneIndexByLabel(SceneLabel::GAME);
    engine.GetScenes().LoadScene(gameScene);
    engine.Tick();
    EXPECT_EQ(engine.FindObjectsOfType<MapNodeVisualization>().size(), 2u);
    EXPECT_EQ(engine.FindObjectsOfType<MapConnectionVisualization>().size(), 1u);
}

}  // namespace
