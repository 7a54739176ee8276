/*
 * Plays a small authored scenario through start-up, battle and shutdown, and checks that a battle
 * left running comes back as it was. GameDataScope points the game at scratch folders and has to
 * outlive the GameRun blocks in a test, because the second run reads what the first one saved
 * there. A GameRun drives the engine frame by frame and takes a BattleState at the moment a
 * scenario reports itself loaded. The tests compare that snapshot with the map file, or with one
 * taken just before quitting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/ManagersContentSetup.h"
#include "content/TutorialManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "flow/GameManager.h"
#include "flow/TimeManager.h"
#include "gameroot/GameScenes.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenarioFilePath.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "simulation/MapManager.h"
#include "simulation/ParentsManager.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFixtureId = 501;

// The shipped settings with a catalogue of one scenario, "Fixture", and writable folders of
// its own, so the game runs as installed but on this test's files.
class GameDataScope {
public:
    GameDataScope() {
        fs::create_directories(folder_ / "assets");
        fs::copy(engine::Folders::DataPath() / "Settings", folder_ / "assets" / "Settings",
                 fs::copy_options::recursive);
        // Written after the copy because it replaces the copied catalogue; the id in it has to
        // equal kFixtureId, which the tests compare with the wallet and the loaded scenario.
        engine::AtomicFile::Write(folder_ / "assets" / "Settings" / "ScenariosContentSettings.json", R"({
          "scenariosOfficialRootFolderName": "Scenarios",
          "scenariosPackageName": "scenarios",
          "scenariosCollection": [
            {"orderNo": 1, "scenarioDirectoryName": "Fixture", "scenarioNameKey": "FIXTURE", "scenarioId": 501}
          ]
        })");
        environment_.Set("CORVANE_ASSETS_DIR", (folder_ / "assets").string());
        environment_.Set("CORVANE_DATA_HOME", (folder_ / "data-home").string());
        environment_.Set("CORVANE_CONFIG_HOME", (folder_ / "config-home").string());
        // The singletons are dropped after the variables are set, so settings loaded from another
        // folder earlier in the process are not used for this test.
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
    }
    // The body runs before the members go, so the settings read from the scratch folder are
    // dropped first; then environment_ and folder_ are destroyed in that order, the reverse of
    // their declaration.
    ~GameDataScope() {
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
    }

private:
    ScratchFolder folder_;
    ScopedEnvironment environment_;
};

// What the battle looked like at one moment: the map's saved form and the clock.
struct BattleState {
    nlohmann::json map;
    float clockMs = 0.0f;
    int packets = 0;
};

BattleState Capture() {
    BattleState state;
    const MapManager* map = MapManager::Instance();
    state.map = map->CreateMemento().ToJson();
    state.clockMs = TimeManager::Instance()->CurrentMilisecondsCounter();
    for (const auto& connection : map->MapConnectionsCollection()) {
        state.packets += static_cast<int>(connection->ChargesCollection().size());
    }
    return state;
}

// One run of the game, from the start-up scene, as one process would run it.
class GameRun {
public:
    GameRun() {
        engine::Random::Default().Seed(77u);
        GameScenes::Register(engine_);
        engine_.GetScenes().LoadScene(GameScenes::kStartupSceneIndex);
        // A returning player: the gameplay introduction would hold the battle's clock.
        TutorialManager::Instance()->SetIsGameplayIntroTutorialFinished(true);
        game = GameManager::Instance();
        scenarios = ScenariosManager::Instance();
        // The snapshot is taken inside the load event, not once RunUntil notices it, so later
        // frames cannot move the clock or the packets first; the exact comparisons in the tests
        // depend on this.
        scenarios->OnGameScenarioLoaded.Subscribe(this, [this] { atLoad = Capture(); });
    }
    ~GameRun() { engine_.RequestQuit(); }

    // The condition is tested before each tick and once more after the last, so a change made by
    // the final frame still counts. The default limit is 1800 frames, or 30 seconds at 60 frames a
    // second.
    bool RunUntil(const std::function<bool()>& done, int limit = 60 * 30) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            engine_.Tick();
        }
        return done();
    }
    bool ToMenu() {
        return RunUntil([this] { return game->ActualSetScene() == SceneLabel::MAIN_MENU; });
    }
    // The reset discards the snapshot of an earlier load, which would otherwise end the wait at
    // once. It also means the load must report during a later tick: call this right after asking
    // for the load, with no ticks between.
    bool UntilLoaded() {
        atLoad.reset();
        return RunUntil([this] { return atLoad.has_value(); });
    }
    // The frame count is cut to a whole number: 0.5 gives 30 ticks and 0.1 gives 6.
    void Seconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) engine_.Tick();
    }
    void Quit() { engine_.RequestQuit(); }

    engine::Engine engine_;
    GameManager* game = nullptr;
    ScenariosManager* scenarios = nullptr;
    std::optional<BattleState> atLoad;
};

// Three nodes in a row: the player's, a neutral one and the computer side's.
void AuthorFixture(GameRun& run) {
    run.scenarios->CreateNewEditorScenario();
    run.Seconds(0.5f);
    ParentsManager* parents = ParentsManager::Instance();
    MapManager* map = MapManager::Instance();
    parents->CreateNewParent();
    const struct {
        int parent;
        float x;
        int charge;
    } nodes[] = {{1, -4.0f, 40}, {0, 0.0f, 5}, {2, 4.0f, 10}};
    MapNode* previous = nullptr;
    for (const auto& laid : nodes) {
        MapNode& node = map->CreateNode({laid.x, 0.0f, 0.0f}, *parents->GetParentByID(laid.parent));
        parents->AddNodeToParent(laid.parent, node);
        node.Values().SetChargeValue(laid.charge);
        // Each node is joined to the one before it, which gives two connections for three nodes;
        // the player's and the computer side's nodes are linked only through the neutral one.
        if (previous != nullptr) map->CreateNewMapConnection(*previous, node);
        previous = &node;
    }
    ASSERT_TRUE(run.scenarios->SaveEditorScenario("Fixture", "FIXTURE", "501"));
    run.Seconds(0.5f);
}

// A file that cannot be read gives a null value, which the caller's is_object check turns into a
// test failure.
nlohmann::json MapFileData() {
    const std::optional<std::string> text = engine::AtomicFile::Read(
        fs::path(ScenarioFilePath::GetTargetScenarioPath("Fixture")) / "MapManagerSave.corVane");
    if (!text) return {};
    return nlohmann::json::parse(*text, nullptr, false)["data"];
}

// Picks nodes by position, relying on the loaded map keeping the order in which AuthorFixture made
// them. The six ticks afterwards are few enough to leave a packet on the way, which the first test
// confirms before it quits.
void SendFromThePlayer(GameRun& run) {
    MapManager* map = MapManager::Instance();
    MapNode& player = map->MapNodesCollection()[0];
    MapNode& neutral = map->MapNodesCollection()[1];
    map->SendChargeBetweenNodes(player, neutral, 0.5f);
    run.Seconds(0.1f);
}

TEST(BattleResumeTest, ARestartReadsTheScenarioAgainAndABattleLeftAtShutdownResumesExactly) {
    GameDataScope data;
    BattleState kept;
    {
        GameRun run;
        ASSERT_TRUE(run.ToMenu());
        AuthorFixture(run);
        const nlohmann::json fromFile = MapFileData();
        ASSERT_TRUE(fromFile.is_object()) << "the editor wrote the map";

        run.game->LoadGameScene("Fixture", false);
        ASSERT_TRUE(run.UntilLoaded());
        EXPECT_EQ(run.atLoad->map, fromFile) << "the battle starts as the file says";
        run.Seconds(3.0f);
        SendFromThePlayer(run);
        // Without a real difference here, the comparison after the restart would prove nothing.
        ASSERT_NE(Capture().map, fromFile);

        // Whatever the failed attempt changed is gone after a restart.
        run.scenarios->RestartCurrentLvl();
        ASSERT_TRUE(run.UntilLoaded());
        EXPECT_EQ(run.atLoad->map, fromFile);
        EXPECT_EQ(run.atLoad->clockMs, 0.0f);

        run.Seconds(2.0f);
        SendFromThePlayer(run);
        // No frame runs between this capture and the quit, so the saved battle should be the same
        // one down to the clock.
        kept = Capture();
        ASSERT_GT(kept.packets, 0) << "a packet is on its way when the game closes";
        ASSERT_GT(kept.clockMs, 0.0f);
        run.Quit();
        EXPECT_EQ(PlayerManager::Instance()->Wallet().CurrentSavedLvlId(), kFixtureId);
    }
    {
        GameRun run;
        ASSERT_TRUE(run.ToMenu());
        EXPECT_EQ(PlayerManager::Instance()->Wallet().CurrentSavedLvlId(), kFixtureId)
            << "the wallet names the battle to resume";
        run.game->LoadGame();
        ASSERT_TRUE(run.UntilLoaded());
        EXPECT_EQ(run.atLoad->map, kept.map);
        EXPECT_EQ(run.atLoad->clockMs, kept.clockMs);
        EXPECT_EQ(run.atLoad->packets, kept.packets);
        ASSERT_NE(run.scenarios->CurrentScenarioInfo(), nullptr);
        EXPECT_EQ(run.scenarios->CurrentScenarioInfo()->ScenarioId(), kFixtureId);
        EXPECT_TRUE(run.scenarios->IsBattleRunning());
    }
}

// A kill while the kept battle was being replaced: the kept folder had stepped aside, the new
// one was half-written, and the start after it made an empty folder in its place.
TEST(BattleResumeTest, ABattleKeptBeforeASaveCutShortResumesAsItWasKept) {
    namespace fs = std::filesystem;
    GameDataScope data;
    BattleState kept;
    {
        GameRun run;
        ASSERT_TRUE(run.ToMenu());
        AuthorFixture(run);
        run.game->LoadGameScene("Fixture", false);
        ASSERT_TRUE(run.UntilLoaded());
        run.Seconds(2.0f);
        SendFromThePlayer(run);
        kept = Capture();
        run.Quit();
    }
    {
        GameRun run;
        ASSERT_TRUE(run.ToMenu());
        const std::optional<std::string> path = ScenarioFilePath::GetScenarioPlayerSavePath();
        ASSERT_TRUE(path);
        const fs::path folder = *path;
        const fs::path aside = *path + std::string(ScenarioFilePath::OLD_SAVE_SUFFIX);
        const fs::path fresh = *path + std::string(ScenarioFilePath::NEW_SAVE_SUFFIX);
        EXPECT_FALSE(fs::exists(aside)) << "a whole save leaves nothing aside";
        EXPECT_FALSE(fs::exists(fresh));
        fs::rename(folder, aside);
        fs::create_directories(folder);
        fs::create_directories(fresh);
        // The text breaks off after a key, so it is not valid JSON; a load that chose this folder
        // could not produce the kept map.
        ASSERT_TRUE(engine::AtomicFile::Write(fresh / "MapManagerSave.corVane", "{\"half\": "));

        run.game->LoadGame();
        ASSERT_TRUE(run.UntilLoaded());
        EXPECT_EQ(run.atLoad->map, kept.map);
        EXPECT_EQ(run.atLoad->clockMs, kept.clockMs);
        EXPECT_FALSE(fs::exists(aside));

        // Keeping it again replaces it whole and leaves nothing beside it.
        run.Seconds(1.0f);
        run.Quit();
        EXPECT_FALSE(fs::exists(aside));
        EXPECT_FALSE(fs::exists(fresh));
        EXPECT_FALSE(fs::is_empty(folder));
    }
}

}  // namespace
