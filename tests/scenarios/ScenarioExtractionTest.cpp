#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "flow/GameManager.h"
#include "gameroot/GameScenes.h"
#include "ui/PreloaderSceneModel.h"
#include "scenarios/AssetsScenariosAndroidController.h"
#include "scenarios/AssetsScenariosDefaultController.h"
#include "scenarios/ScenarioPackageTestSupport.h"
#include "scenarios/StreamingAssetsManager.h"

namespace {

namespace fs = std::filesystem;
using packagetest::kMarkerFile;
using packagetest::kPackageFiles;
using ScenariosSystem::ScenariosAssetsController::AssetsScenariosAndroidController;
using ScenariosSystem::ScenariosAssetsController::AssetsScenariosDefaultController;

const std::map<std::string, std::string> kMarkerOnly = {{kMarkerFile, "saved by the editor"}};
const std::map<std::string, std::string> kNothing;

// What one simulated start of the scenario-package manager showed.
struct StartRun {
    int reports = 0;
    bool reportedAtOnce = false;
    bool packageInRootAtReport = false;
    std::pair<std::string, std::string> versionsRightAfterInitialize;
    std::vector<std::string> log;

    bool Logged(const std::string& line) const {
        for (const std::string& entry : log) {
            if (entry == line) return true;
        }
        return false;
    }
};

class ScenarioExtractionTest : public packagetest::ScenarioPackageTest {
protected:
    // A start of the game as far as this manager goes: a new process (preferences read again),
    // the manager's object created, Initialize called as the preloader does, frames run.
    StartRun SimulateStart() {
        Restart();
        engine::LogCapture capture;
        StartRun run;
        {
            engine::Engine engine;
            engine::Object* object = engine.CreateObject("StreamingAssetsManager");
            auto* manager = object->AddComponent<StreamingAssetsManager>();
            manager->OnInitialized.Subscribe(&run, [&run] {
                ++run.reports;
                run.packageInRootAtReport = fs::exists(Root() / "Nebula" / "MapManagerSave.corVane");
            });
            manager->Initialize();
            run.reportedAtOnce = run.reports > 0;
            run.versionsRightAfterInitialize = StoredVersions();
            for (int frame = 0; frame < 120 && run.reports == 0; ++frame) engine.Tick();
            // A second report would show in these.
            for (int frame = 0; frame < 10; ++frame) engine.Tick();
        }
        run.log = capture.Lines();
        return run;
    }

    // Back to a machine the game never ran on.
    void ForgetEverything() {
        fs::remove_all(home_.Path());
        fs::remove_all(assets_ / "StreamingAssets");
        fs::create_directories(assets_ / "StreamingAssets");
        Restart();
    }

    std::string RequestErrorLine() const { return "Loading request error for: " + PackageFile().string(); }
    std::string CopiedLine() const { return "Copied scenarios to path: " + CopyFile().string(); }
};

TEST_F(ScenarioExtractionTest, TheVersionsAndTheRootDecideWhetherTheShippedScenariosAreExtracted) {
    enum class Stored { Nothing, Current, OlderBuild, OlderApp };
    struct Case {
        const char* name;
        Stored stored;
        bool editorScenarioInRoot;
        bool packageShipped;
        bool extracts;
    };
    const Case cases[] = {
        {"first start on an empty root", Stored::Nothing, false, true, true},
        {"first start over a root with an editor scenario", Stored::Nothing, true, true, true},
        {"same versions and a filled root", Stored::Current, true, true, false},
        {"only the build version changed", Stored::OlderBuild, true, true, true},
        {"only the app version changed", Stored::OlderApp, true, true, true},
        {"an emptied root with matching versions", Stored::Current, false, true, true},
        {"no package keeps the player's scenarios", Stored::Nothing, true, false, true},
        {"no package and an empty root", Stored::Nothing, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetEverything();
        if (c.packageShipped) ShipPackage();
        if (c.editorScenarioInRoot) PutMarker();
        switch (c.stored) {
            case Stored::Nothing: break;
            case Stored::Current: StoreVersions(AppVersion(), BuildVersion()); break;
            case Stored::OlderBuild: StoreVersions(AppVersion(), BuildVersion() + "-older"); break;
            case Stored::OlderApp: StoreVersions(AppVersion() + "-older", BuildVersion()); break;
        }

        const StartRun run = SimulateStart();

        EXPECT_EQ(run.reports, 1);
        EXPECT_EQ(run.reportedAtOnce, !c.extracts) << "an extraction reports when it has finished";
        EXPECT_EQ(run.Logged("Extract scenarios Android..."), c.extracts);
        EXPECT_EQ(run.Logged(RequestErrorLine()), c.extracts && !c.packageShipped);
        if (c.extracts && c.packageShipped) {
            EXPECT_EQ(RootFiles(), kPackageFiles) << "the package replaces the whole root";
            EXPECT_TRUE(run.packageInRootAtReport);
            EXPECT_TRUE(run.Logged(CopiedLine()));
        } else {
            EXPECT_EQ(RootFiles(), c.editorScenarioInRoot ? kMarkerOnly : kNothing);
        }
        EXPECT_FALSE(fs::exists(CopyFile())) << "the temporary copy is deleted";
        const std::pair<std::string, std::string> current{AppVersion(), BuildVersion()};
        EXPECT_EQ(StoredVersions(), current);
        // Stored as the extraction starts, before it is done.
        if (c.extracts) {
            EXPECT_EQ(run.versionsRightAfterInitialize, current);
        }
    }
}

TEST_F(ScenarioExtractionTest, TheSecondStartWithTheSameVersionsLeavesTheScenariosAlone) {
    ShipPackage();
    const StartRun first = SimulateStart();
    ASSERT_TRUE(first.Logged("Extract scenarios Android..."));
    ASSERT_EQ(RootFiles(), kPackageFiles);
    PutMarker();

    const StartRun second = SimulateStart();
    EXPECT_FALSE(second.Logged("Extract scenarios Android..."));
    EXPECT_TRUE(second.Logged("APP_V: " + AppVersion()));
    EXPECT_TRUE(second.Logged("BUID_V: " + BuildVersion()));
    EXPECT_TRUE(second.reportedAtOnce);
    EXPECT_EQ(second.reports, 1);
    EXPECT_TRUE(MarkerSurvives());
    std::map<std::string, std::string> expected = kPackageFiles;
    expected.insert(kMarkerOnly.begin(), kMarkerOnly.end());
    EXPECT_EQ(RootFiles(), expected);
}

// Writes cut short in an earlier run left their temporary files in every folder the game
// writes: the preferences folder, the game-save folder and its in-progress battle folder, the
// scenarios root and a scenario the editor saved. A start removes those and nothing else.
TEST_F(ScenarioExtractionTest, AStartRemovesWhatInterruptedWritesLeftInTheFoldersTheGameWrites) {
    StoreVersions(AppVersion(), BuildVersion());
    PutMarker();
    const fs::path folders[] = {
        engine::Folders::ConfigPath(),
        engine::Folders::PersistentDataPath() / "GameSave",
        engine::Folders::PersistentDataPath() / "GameSave" / "ScenarioSave",
        Root(),
        (Root() / kMarkerFile).parent_path(),
    };
    // Beyond any pid: that writer is gone. The test runner is alive: its write may be going on.
    const std::string stale = ".MapManagerSave.corVane.tmp-2147483647-4";
    const std::vector<std::string> kept = {
        fmt::format(".MapManagerSave.corVane.tmp-{}-0", ::getppid()),
        "PlayerManagerSave.corVane.bak",
        "PlayerManagerSave.corVane.damaged-2026-12-23",
        ".PlayerManagerSave.corVane.tmp-2147483647-4.bak",
    };
    std::map<fs::path, std::vector<std::string>> before;
    for (const fs::path& folder : folders) {
        archivetest::WriteFile(folder / stale, "half a file");
        for (const std::string& name : kept) archivetest::WriteFile(folder / name, "kept");
    }
    for (const fs::path& folder : folders) {
        for (const auto& entry : fs::directory_iterator(folder)) before[folder].push_back(entry.path().filename());
    }

    const StartRun run = SimulateStart();
    ASSERT_FALSE(run.Logged("Extract scenarios Android...")) << "the root is kept, so its leftovers are seen";

    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.string());
        EXPECT_FALSE(fs::exists(folder / stale));
        std::vector<std::string> after;
        for (const auto& entry : fs::directory_iterator(folder)) after.push_back(entry.path().filename());
        std::vector<std::string> expected = before[folder];
        std::erase(expected, stale);
        std::sort(after.begin(), after.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(after, expected);
    }
    EXPECT_TRUE(MarkerSurvives());
}

TEST_F(ScenarioExtractionTest, ADamagedPackageIsReportedAndStartUpGoesOn) {
    ShipBytes("PK\x03\x04 this was a zip once");
    const StartRun run = SimulateStart();
    EXPECT_EQ(run.reports, 1);
    EXPECT_TRUE(run.Logged(CopiedLine()));
    EXPECT_TRUE(run.Logged("The scenario package " + CopyFile().string() + " was not extracted whole"));
    EXPECT_FALSE(fs::exists(CopyFile()));
}

// Extraction that breaks with an exception half-way.
class ThrowingExtraction : public AssetsScenariosAndroidController {
public:
    using AssetsScenariosAndroidController::AssetsScenariosAndroidController;

protected:
    bool ExtractPackage(const std::string&, const std::string&) override { throw std::runtime_error("disk on fire"); }
};

TEST_F(ScenarioExtractionTest, AnExceptionDuringExtractionIsLoggedAndTheScenariosStillReportReady) {
    ShipPackage();
    engine::LogCapture capture;
    engine::Engine engine;
    engine::Object* owner = engine.CreateObject("owner");
    std::unique_ptr<ThrowingExtraction> controller = AssetsScenariosController::Create<ThrowingExtraction>(owner);
    int loaded = 0;
    controller->OnAssetsLoaded.Subscribe(&loaded, [&loaded] { ++loaded; });

    controller->LoadScenariosFromAssets();
    for (int frame = 0; frame < 30; ++frame) engine.Tick();

    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(capture.Contains("Extracting the scenarios failed: disk on fire"));
    EXPECT_FALSE(fs::exists(CopyFile()));
}

TEST_F(ScenarioExtractionTest, TheExtractionEndsWithTheObjectThatOwnsIt) {
    ShipPackage();
    engine::Engine engine;
    engine::Object* owner = engine.CreateObject("owner");
    std::unique_ptr<AssetsScenariosAndroidController> controller =
        AssetsScenariosController::Create<AssetsScenariosAndroidController>(owner);
    int loaded = 0;
    controller->OnAssetsLoaded.Subscribe(&loaded, [&loaded] { ++loaded; });

    controller->LoadScenariosFromAssets();
    engine.Destroy(owner);
    for (int frame = 0; frame < 30; ++frame) engine.Tick();
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(engine.GetScheduler().RunningCount(), 0);
    EXPECT_TRUE(RootFiles().empty());
}

TEST_F(ScenarioExtractionTest, ACreatedControllerHasRunItsOwnInitialize) {
    const struct {
        const char* name;
        bool stored;
        const char* app;
        const char* build;
    } cases[] = {
        {"versions stored", true, "7.7", "01122026.3"},
        {"nothing stored", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetEverything();
        if (c.stored) StoreVersions(c.app, c.build);
        engine::LogCapture capture;
        const std::unique_ptr<AssetsScenariosAndroidController> controller =
            AssetsScenariosController::Create<AssetsScenariosAndroidController>(nullptr);
        EXPECT_EQ(controller->CachedAppVersion, c.app);
        EXPECT_EQ(controller->CachedBuildVersion, c.build);
        EXPECT_EQ(capture.Lines(),
                  (std::vector<std::string>{std::string("APP_V: ") + c.app, std::string("BUID_V: ") + c.build}));
    }
}

TEST_F(ScenarioExtractionTest, TheDefaultControllerReportsReadyAtOnceAndExtractsNothing) {
    ShipPackage();
    PutMarker();
    engine::LogCapture capture;
    const std::unique_ptr<AssetsScenariosDefaultController> controller =
        AssetsScenariosController::Create<AssetsScenariosDefaultController>();
    int loaded = 0;
    controller->OnAssetsLoaded.Subscribe(&loaded, [&loaded] { ++loaded; });

    controller->LoadScenariosFromAssets();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(capture.Contains("Default platform scenarios loading."));
    EXPECT_EQ(RootFiles(), kMarkerOnly);
    EXPECT_EQ(StoredVersions(), (std::pair<std::string, std::string>{"<none>", "<none>"}));
}

TEST_F(ScenarioExtractionTest, ThePreloaderStartsWithTheScenariosAndLoadsTheMenuOnceTheyAreReady) {
    for (const bool shipped : {true, false}) {
        SCOPED_TRACE(shipped ? "package shipped" : "no package");
        ForgetEverything();
        if (shipped) ShipPackage();
        engine::LogCapture capture;
        engine::Engine engine;
        GameScenes::Register(engine);
        engine.GetScenes().LoadScene(GameScenes::kStartupSceneIndex);
        GameManager* game = GameManager::Instance();
        ASSERT_NE(game, nullptr);
        bool inMenu = false;
        bool scenariosInRootAtMenu = false;
        game->OnSceneLabelChanged.Subscribe(&inMenu, [&](SceneLabel label) {
            if (label != SceneLabel::MAIN_MENU) return;
            inMenu = true;
            scenariosInRootAtMenu = RootFiles() == kPackageFiles;
        });

        engine.Tick();
        const PreloaderSceneModel* preloader = engine.FindObjectOfType<PreloaderSceneModel>();
        ASSERT_NE(preloader, nullptr);
        ASSERT_FALSE(preloader->InitializeManagers.empty());
        EXPECT_EQ(preloader->InitializeManagers.front(), StreamingAssetsManager::Instance())
            << "the scenarios come first among the start-up managers";

        for (int frame = 0; frame < 600 && !inMenu; ++frame) engine.Tick();
        EXPECT_TRUE(inMenu);
        EXPECT_EQ(scenariosInRootAtMenu, shipped);
        EXPECT_EQ(capture.Contains(RequestErrorLine()), !shipped);
    }
}

}  // namespace
