/*
 * Checks the shipped settings against the code that consumes them. The first two tests load the
 * manager lists directly and look at registered templates, content entries, save names and order.
 * The last one registers the real scenes, loads the start-up scene and ticks an engine until the
 * game manager reports the main menu. The content setup is shared by the whole process, so tests
 * that read it reset it first.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ManagersContentSetup.h"
#include "engine/core/Engine.h"
#include "engine/files/SettingsReader.h"
#include "flow/GameManager.h"
#include "flow/GameManagerSetup.h"
#include "gameroot/GameScenes.h"
#include "simulation/MapManager.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

TEST(GameContentTest, EveryShippedTemplateNameIsRegisteredAndTheListsReadCleanly) {
    ManagersContentSetup::ResetInstance();
    // The counter is shared by the process and may already be above zero, so only its change
    // across the load counts.
    const int warningsBefore = engine::SettingsReader::TotalWarnings();
    const GameManagerSetup setup = GameManagerSetup::Load();
    EXPECT_EQ(engine::SettingsReader::TotalWarnings(), warningsBefore);
    ASSERT_FALSE(setup.managersCollection.empty());

    engine::Engine engine;
    GameScenes::Register(engine);
    for (const std::string& name : setup.TemplatesToCreate(true)) {
        EXPECT_TRUE(engine.GetTemplates().Contains(name)) << name;
    }
    // Every shipped manager tells content where it lives and (when it saves) its file.
    const ManagersContentSetup* content = ManagersContentSetup::Instance();
    ASSERT_NE(content, nullptr);
    for (const std::string& name : setup.managersCollection) {
        bool listed = false;
        for (const auto& entry : content->ManagersCollection()) listed = listed || entry.ManagerType() == name;
        EXPECT_TRUE(listed) << name << " has no entry in " << ManagersContentSetup::kAssetName;
    }
    EXPECT_EQ(content->GetSaveFileNameByType("PlayerManager"), "PlayerManagerSave");
    for (int index : {0, 1, 2, 3}) EXPECT_TRUE(engine.GetScenes().HasScene(index)) << index;
}

// The loading sequence walks this list: the map's file looks its parents up while it is read,
// and the clock and the computer sides must be stopped before a reloaded map could tick.
TEST(GameContentTest, TheManagerListStopsTheBattleBeforeReadingParentsThenTheMap) {
    const std::vector<std::string> list = GameManagerSetup::Load().managersCollection;
    // A name that is not in the list gets the list's size as its position. The presence loop below
    // is therefore needed: without it, a missing MapManager would pass as coming after
    // ParentsManager.
    auto position = [&list](const char* name) { return std::find(list.begin(), list.end(), name) - list.begin(); };
    for (const char* name : {"TimeManager", "AIManager", "ParentsManager", "MapManager", "ScenariosManager"}) {
        EXPECT_LT(position(name), static_cast<long>(list.size())) << name << " is listed";
    }
    EXPECT_LT(position("TimeManager"), position("ParentsManager"));
    EXPECT_LT(position("AIManager"), position("ParentsManager"));
    EXPECT_LT(position("ParentsManager"), position("MapManager"));
}

TEST(GameContentTest, TheShippedStartReachesTheMenuWithTheBattleManagersFollowingTheSceneLabel) {
    ScratchFolder folder;
    // Locals are destroyed in reverse order, so the engine declared below goes away while the
    // scratch folders are still in place.
    ScopedEnvironment environment;
    environment.Set("CORVANE_DATA_HOME", (folder / "data").string());
    environment.Set("CORVANE_CONFIG_HOME", (folder / "config").string());
    ManagersContentSetup::ResetInstance();

    engine::Engine engine;
    GameScenes::Register(engine);
    engine.GetScenes().LoadScene(GameScenes::kStartupSceneIndex);
    GameManager* game = nullptr;
    // Start-up spans several frames, so the instance is fetched again after each tick. Running out
    // of the 600 frames fails nothing here; the assertions after the loop do.
    for (int frame = 0; frame < 600; ++frame) {
        engine.Tick();
        game = GameManager::Instance();
        if (game != nullptr && game->ActualSetScene() == SceneLabel::MAIN_MENU) break;
    }
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->ActualSetScene(), SceneLabel::MAIN_MENU);

    std::vector<std::string> names;
    for (IManager* manager : game->Managers()) names.emplace_back(manager->TypeName());
    const auto parents = std::find(names.begin(), names.end(), "ParentsManager");
    const auto map = std::find(names.begin(), names.end(), "MapManager");
    // Only the map needs this check: a missing ParentsManager would sit at the end and fail the
    // comparison below.
    ASSERT_NE(map, names.end());
    EXPECT_LT(parents, map) << "the map file looks parents up by id, so parents load first";

    ASSERT_NE(MapManager::Instance(), nullptr);
    EXPECT_EQ(MapManager::Instance()->ActualScene(), SceneLabel::MAIN_MENU);
}

}  // namespace
