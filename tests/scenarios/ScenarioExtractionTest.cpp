/*
 * Simulates starts of the game to check when the packaged scenarios are extracted into the
 * scenarios root, and what survives when that goes wrong. Tests lay out a package, a root and
 * stored versions, then compare files, versions and log lines after a start. SimulateStart drives
 * StreamingAssetsManager, while other tests create a controller directly or run the whole start-up
 * scene. Extraction works over engine frames, so a case that needs it finished has to tick after
 * asking for it. The stored versions are expected to change only after a complete extraction,
 * which keeps a failed one due at the next start.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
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
#include "scenarios/AssetsScenariosAndroidController.h"
#include "scenarios/AssetsScenariosDefaultController.h"
#include "scenarios/ScenarioPackageTestSupport.h"
#include "scenarios/StreamingAssetsManager.h"
#include "ui/menu/PreloaderSceneModel.h"

namespace {

namespace fs = std::filesystem;
using packagetest::kMarkerFile;
using packagetest::kPackageFiles;
using ScenariosSystem::ScenariosAssetsController::AssetsScenariosAndroidController;
using ScenariosSystem::ScenariosAssetsController::AssetsScenariosDefaultController;

// The contents of the root when the editor's scenario is the only thing in it; kNothing is the
// same for an empty root.
const std::map<std::string, std::string> kMarkerOnly = {{kMarkerFile, "saved by the editor"}};
const std::map<std::string, std::string> kNothing;

// What one simulated start of the scenario-package manager showed.
struct StartRun {
    int reports = 0;
    // True when the report came from inside Initialize, before a frame had run; that is the sign
    // of a start with nothing to extract.
    bool reportedAtOnce = false;
    bool packageInRootAtReport = false;
    // Taken before the first tick, to show that starting an extraction does not yet record the new
    // versions.
    std::pair<std::string, std::string> versionsRightAfterInitialize;
    std::vector<std::string> log;

    // Compares whole lines, so extra text at either end is a mismatch; LoggedSomething is for
    // messages of which a test knows only a part.
    bool Logged(const std::string& line) const {
        for (const std::string& entry : log) {
            if (entry == line) return true;
        }
        return false;
    }
    bool LoggedSomething(const std::string& fragment) const {
        for (const std::string& entry : log) {
            if (entry.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
};

class ScenarioExtractionTest : public packagetest::ScenarioPackageTest {
protected:
    // A start of the game as far as this manager goes: a new process (preferences read again),
    // the manager's object created, Initialize called as the preloader does, frames run.
    // A start cut short ends right after Initialize, before a single frame has run.
    StartRun SimulateStart(bool cutShort = false) {
        Restart();
        // Declared before the engine and read after its scope has closed, so lines logged while
        // the engine is torn down are kept as well.
        engine::LogCapture capture;
        StartRun run;
        {
            engine::Engine engine;
            engine::Object* object = engine.CreateObject("StreamingAssetsManager");
            auto* manager = object->AddComponent<StreamingAssetsManager>();
            // Subscribed before Initialize, because a start with nothing to extract reports from
            // within that call.
            manager->OnInitialized.Subscribe(&run, [&run] {
                ++run.reports;
                run.packageInRootAtReport = fs::exists(Root() / "Nebula" / "MapManagerSave.corVane");
            });
            manager->Initialize();
            run.reportedAtOnce = run.reports > 0;
            run.versionsRightAfterInitialize = StoredVersions();
            if (!cutShort) {
                // Stops at the first report or after 120 frames, so a manager that stays silent
                // ends the test with reports at 0 instead of hanging it.
                for (int frame = 0; frame < 120 && run.reports == 0; ++frame) engine.Tick();
                // A second report would show in these.
                for (int frame = 0; frame < 10; ++frame) engine.Tick();
            }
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
    // Extraction is due when the root is empty or either stored version differs from the running
    // one. The extracts column says that it is attempted: with no package it starts, logs the
    // request error and leaves the root alone.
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

        const std::pair<std::string, std::string> before = StoredVersions();

        const StartRun run = SimulateStart();

        EXPECT_EQ(run.reports, 1);
        EXPECT_EQ(run.reportedAtOnce, !c.extracts) << "an extraction reports when it has finished";
        EXPECT_EQ(run.Logged("Extract scenarios Android..."), c.extracts);
        EXPECT_EQ(run.Logged(RequestErrorLine()), c.extracts && !c.packageShipped);
        // An attempt and a result differ: the two rows without a package have extracts true but
        // extracted false, and expect the old files and versions.
        const bool extracted = c.extracts && c.packageShipped;
        if (extracted) {
            std::map<std::string, std::string> expected = kPackageFiles;
            if (c.editorScenarioInRoot) expected.insert(kMarkerOnly.begin(), kMarkerOnly.end());
            EXPECT_EQ(RootFiles(), expected) << "the package replaces its own scenarios, the editor's stay";
            EXPECT_TRUE(run.packageInRootAtReport);
            EXPECT_TRUE(run.Logged(CopiedLine()));
        } else {
            EXPECT_EQ(RootFiles(), c.editorScenarioInRoot ? kMarkerOnly : kNothing);
        }
        EXPECT_FALSE(fs::exists(StagingFolder())) << "the temporary folder is deleted";
        EXPECT_FALSE(fs::exists(ReplacedFolder()));
        // Stored only once the package's scenarios are in place; a start without them tries again.
        const std::pair<std::string, std::string> current{AppVersion(), BuildVersion()};
        EXPECT_EQ(StoredVersions(), extracted ? current : before);
        if (c.extracts) {
            EXPECT_EQ(run.versionsRightAfterInitialize, before);
        }
    }
}

TEST_F(ScenarioExtractionTest, TheSecondStartWithTheSameVersionsLeavesTheScenariosAlone) {
    ShipPackage();
    const StartRun first = SimulateStart();
    ASSERT_TRUE(first.Logged("Extract scenarios Android..."));
    ASSERT_EQ(RootFiles(), kPackageFiles);
    // An extraction keeps editor scenarios, so a surviving marker alone would not show that none
    // ran; the absent log line and the report inside Initialize do.
    PutMarker();

    const StartRun second = SimulateStart();
    EXPECT_FALSE(second.Logged("Extract scenarios Android..."));
    // Matched as whole lines: with equal versions nothing follows the running one, whereas a
    // difference adds the stored version in brackets.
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
    // Near misses of the stale name: a temporary file whose writer is alive, a backup, a damaged
    // copy, and a temporary name with a further ending after its last number.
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
    // A second loop, because the folders are nested: writing into ScenarioSave can add an entry to
    // GameSave, and a listing made while files are still being placed would miss it.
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
        // The stale name is the one permitted difference. Both lists are sorted because directory
        // iteration has no fixed order.
        std::vector<std::string> expected = before[folder];
        std::erase(expected, stale);
        std::sort(after.begin(), after.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(after, expected);
    }
    EXPECT_TRUE(MarkerSurvives());
}

TEST_F(ScenarioExtractionTest, ADamagedPackageIsReportedAndStartUpGoesOn) {
    // Begins with a zip entry signature, but no archive structure follows. The copy therefore
    // succeeds and is logged, and the failure comes at the extraction.
    ShipBytes("PK\x03\x04 this was a zip once");
    const StartRun run = SimulateStart();
    EXPECT_EQ(run.reports, 1);
    EXPECT_TRUE(run.Logged(CopiedLine()));
    EXPECT_TRUE(run.Logged("The scenario package " + CopyFile().string() + " was not extracted whole"));
    EXPECT_FALSE(fs::exists(CopyFile()));
}

// The scenarios an earlier version extracted, and what the player keeps beside them.
class ScenarioUpdateTest : public ScenarioExtractionTest {
protected:
    // Between them the entries cover the outcomes: Nebula is also in the package and is replaced,
    // while Retired and the editor's file are carried over.
    const std::map<std::string, std::string> kOldFiles = {
        {"Nebula/MapManagerSave.corVane", R"({"nodes": [0]})"},
        // A folder the new package does not hold is taken for the player's and kept.
        {"Retired/MapManagerSave.corVane", R"({"nodes": [9]})"},
        {kMarkerFile, "saved by the editor"},
    };
    const std::map<std::string, std::string> kEditorRootFiles = {{"Mine/MapManagerSave.corVane", "my own"}};

    // An installed older version: its scenarios in the root, its versions stored.
    void InstallOlderVersion() {
        for (const auto& [name, content] : kOldFiles) archivetest::WriteFile(Root() / name, content);
        for (const auto& [name, content] : kEditorRootFiles) archivetest::WriteFile(EditorRoot() / name, content);
        // One differing version is enough to make the extraction due; the build version is left
        // current.
        StoreVersions(AppVersion() + "-older", BuildVersion());
    }
    void ShipPackageWithoutScenarios() {
        ASSERT_TRUE(archivetest::WriteRawArchive(PackageFile(), archivetest::Format::Zip, {{"readme.txt", "x"}}));
    }
    void ShipPackageWithAnOversizedFile() {
        // One byte past the limit, so this is the smallest file that is refused. A good entry
        // comes first, which shows that an entry read before the failure is not put in place
        // either.
        const std::string bomb(ArchiveFacade::kMaxPackageFileBytes + 1, '\0');
        ASSERT_TRUE(archivetest::WriteRawArchive(PackageFile(), archivetest::Format::Zip,
                                                 {{"Nebula/MapManagerSave.corVane", "{}"}, {"Nebula/Bomb.bin", bomb}}));
    }
    std::pair<std::string, std::string> OlderVersions() const { return {AppVersion() + "-older", BuildVersion()}; }
    std::pair<std::string, std::string> CurrentVersions() const { return {AppVersion(), BuildVersion()}; }

    // What the package put in place, with what the editor saved in the root and in its own root.
    void ExpectUpdated() {
        std::map<std::string, std::string> expected = kPackageFiles;
        expected.insert(kMarkerOnly.begin(), kMarkerOnly.end());
        // The old Nebula file is not added, since the package's version must have taken its place.
        expected.insert(*kOldFiles.find("Retired/MapManagerSave.corVane"));
        EXPECT_EQ(RootFiles(), expected);
        EXPECT_EQ(archivetest::ReadTree(EditorRoot()), kEditorRootFiles);
        EXPECT_EQ(StoredVersions(), CurrentVersions());
        EXPECT_FALSE(fs::exists(StagingFolder()));
        EXPECT_FALSE(fs::exists(ReplacedFolder()));
    }
};

TEST_F(ScenarioUpdateTest, AStartCutShortBeforeTheExtractionLeavesItDueAtTheNextStart) {
    InstallOlderVersion();
    ShipPackage();

    // The engine is destroyed before its first tick, so the extraction is announced but has had no
    // frame to work in.
    const StartRun cut = SimulateStart(/*cutShort=*/true);
    EXPECT_TRUE(cut.Logged("Extract scenarios Android..."));
    EXPECT_EQ(RootFiles(), kOldFiles);
    EXPECT_EQ(StoredVersions(), OlderVersions()) << "nothing was extracted, so nothing is recorded";

    const StartRun next = SimulateStart();
    EXPECT_TRUE(next.Logged("Extract scenarios Android..."));
    EXPECT_EQ(next.reports, 1);
    ExpectUpdated();
}

TEST_F(ScenarioUpdateTest, AReadablePackageThatCannotBeExtractedWholeReplacesNothing) {
    const struct {
        const char* name;
        std::function<void()> ship;
        std::string logged;
    } cases[] = {
        {"damaged in its last entry", [this] { ShipPackageDamagedPartWay(); }, "Zeta/MapManagerSave.corVane"},
        {"without a scenario folder", [this] { ShipPackageWithoutScenarios(); }, "holds no scenario folder"},
        {"a file beyond the limit for one file", [this] { ShipPackageWithAnOversizedFile(); },
         "the limit for one file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetEverything();
        InstallOlderVersion();
        c.ship();

        const StartRun failed = SimulateStart();
        EXPECT_EQ(failed.reports, 1) << "start-up goes on";
        EXPECT_TRUE(failed.LoggedSomething(c.logged)) << testing::PrintToString(failed.log);
        EXPECT_TRUE(failed.Logged("The scenarios in " + Root().string() + " are left as they were"));
        EXPECT_EQ(RootFiles(), kOldFiles) << "the old scenarios stay whole";
        EXPECT_EQ(archivetest::ReadTree(EditorRoot()), kEditorRootFiles);
        EXPECT_EQ(StoredVersions(), OlderVersions());
        EXPECT_FALSE(fs::exists(StagingFolder()));

        // The failed start's folders and versions are kept and only the package changes, so this
        // also shows that the failure left nothing that blocks a later extraction.
        ShipPackage();
        const StartRun next = SimulateStart();
        EXPECT_TRUE(next.Logged("Extract scenarios Android..."));
        ExpectUpdated();
    }
}

TEST_F(ScenarioUpdateTest, WhatAnInterruptedExtractionLeftIsTidiedAtTheNextStart) {
    enum class Stage { Extracting, BetweenTheRenames, OldRootNotYetDeleted };
    const struct {
        const char* name;
        Stage stage;
    } cases[] = {
        {"killed while extracting", Stage::Extracting},
        {"killed after the old root was moved aside", Stage::BetweenTheRenames},
        {"killed before the old root was deleted", Stage::OldRootNotYetDeleted},
    };
    const std::map<std::string, std::string> half = {{"Nebula/MapManagerSave.corVane", "half"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetEverything();
        InstallOlderVersion();
        ShipPackage();
        // An extraction builds the new root in this subfolder and then renames twice: the root to
        // the replaced folder, and the tree to the root. The stages stop before, between and after
        // those renames.
        const fs::path tree = StagingFolder() / "tree";
        for (const auto& [name, content] : half) archivetest::WriteFile(tree / name, content);
        archivetest::WriteFile(CopyFile(), "a copy of the package");
        // From here there is no root at all, so in the middle stage the next start has to bring
        // the moved one back; otherwise the retired and the editor's scenarios would be lost.
        if (c.stage != Stage::Extracting) fs::rename(Root(), ReplacedFolder());
        if (c.stage == Stage::OldRootNotYetDeleted) {
            // kOldFiles holds the same Nebula name, so the half file is overwritten and the tree
            // is complete before it becomes the root. The stored versions are still the older
            // ones, so the next start extracts again.
            for (const auto& [name, content] : kOldFiles) archivetest::WriteFile(tree / name, content);
            fs::rename(tree, Root());
        }

        const StartRun next = SimulateStart();
        EXPECT_EQ(next.reports, 1);
        ExpectUpdated();
    }
}

TEST_F(ScenarioUpdateTest, LeftoversAreTidiedEvenWhenNothingIsExtracted) {
    ShipPackage();
    SimulateStart();
    ASSERT_EQ(RootFiles(), kPackageFiles);
    archivetest::WriteFile(StagingFolder() / "tree" / "Nebula" / "MapManagerSave.corVane", "half");
    // Here the root is present, so the replaced folder must be deleted rather than moved back: the
    // root is expected to still hold the package's files, not this old one.
    archivetest::WriteFile(ReplacedFolder() / "Nebula" / "MapManagerSave.corVane", "old");

    const StartRun next = SimulateStart();
    EXPECT_FALSE(next.Logged("Extract scenarios Android..."));
    EXPECT_EQ(RootFiles(), kPackageFiles);
    EXPECT_FALSE(fs::exists(StagingFolder()));
    EXPECT_FALSE(fs::exists(ReplacedFolder()));
}

// Extraction that breaks with an exception half-way, after a first file was written.
class ThrowingExtraction : public AssetsScenariosAndroidController {
public:
    using AssetsScenariosAndroidController::AssetsScenariosAndroidController;

protected:
    // Writes into the folder it is given before throwing, so the test can check that a partial
    // result is removed and does not reach the root.
    bool ExtractPackage(const std::string&, const std::string& outFolder) override {
        archivetest::WriteFile(fs::path(outFolder) / "Nebula" / "MapManagerSave.corVane", "half");
        throw std::runtime_error("disk on fire");
    }
};

TEST_F(ScenarioExtractionTest, AnExceptionDuringExtractionIsLoggedAndTheScenariosStillReportReady) {
    ShipPackage();
    const std::map<std::string, std::string> old = {{"Nebula/MapManagerSave.corVane", "old"}};
    archivetest::WriteFile(Root() / "Nebula" / "MapManagerSave.corVane", "old");
    engine::LogCapture capture;
    engine::Engine engine;
    engine::Object* owner = engine.CreateObject("owner");
    // The owner ties the extraction to an engine, which must tick for the work to go on.
    std::unique_ptr<ThrowingExtraction> controller = AssetsScenariosController::Create<ThrowingExtraction>(owner);
    int loaded = 0;
    controller->OnAssetsLoaded.Subscribe(&loaded, [&loaded] { ++loaded; });

    controller->LoadScenariosFromAssets();
    for (int frame = 0; frame < 30; ++frame) engine.Tick();

    // The exception ends the extraction but still leads to exactly one ready report; without it, a
    // start-up waiting on this event would stay where it is.
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(capture.Contains("Extracting the scenarios failed: disk on fire"));
    EXPECT_FALSE(fs::exists(StagingFolder()));
    EXPECT_EQ(RootFiles(), old);
    // StoredVersions gives this pair when neither version has been stored, so the failed
    // extraction recorded nothing.
    EXPECT_EQ(StoredVersions(), (std::pair<std::string, std::string>{"<none>", "<none>"}));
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
    // Destroyed before the first tick, while the extraction is still waiting. The ticks that
    // follow would let a surviving one finish and report.
    engine.Destroy(owner);
    for (int frame = 0; frame < 30; ++frame) engine.Tick();
    EXPECT_EQ(loaded, 0);
    // Zero running routines rules out one that is merely stuck; a silent event alone would not.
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
        // A null owner is enough here, since nothing is loaded; Create alone must have filled the
        // cached versions.
        const std::unique_ptr<AssetsScenariosAndroidController> controller =
            AssetsScenariosController::Create<AssetsScenariosAndroidController>(nullptr);
        EXPECT_EQ(controller->CachedAppVersion, c.app);
        EXPECT_EQ(controller->CachedBuildVersion, c.build);
        // The lines carry the running versions, and the stored ones they differ from.
        const std::string stored = c.stored ? std::string(" (scenarios last extracted by ") : std::string();
        EXPECT_EQ(
            capture.Lines(),
            (std::vector<std::string>{
                "APP_V: " + AppVersion() + (c.stored ? stored + c.app + ")" : " (scenarios last extracted by none)"),
                "BUID_V: " + BuildVersion() +
                    (c.stored ? stored + c.build + ")" : " (scenarios last extracted by none)")}));
    }
}

TEST_F(ScenarioExtractionTest, TheDefaultControllerReportsReadyAtOnceAndExtractsNothing) {
    ShipPackage();
    PutMarker();
    engine::LogCapture capture;
    // Created without an owner and with no engine running, so the ready report can only come from
    // inside LoadScenariosFromAssets.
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
        // The root is compared inside the event, so the value shows what was there when the menu
        // was entered, not what arrived later.
        game->OnSceneLabelChanged.Subscribe(&inMenu, [&](SceneLabel label) {
            if (label != SceneLabel::MAIN_MENU) return;
            inMenu = true;
            scenariosInRootAtMenu = RootFiles() == kPackageFiles;
        });

        // One frame only: the preloader is looked up before start-up has moved on to the menu.
        engine.Tick();
        const PreloaderSceneModel* preloader = engine.FindObjectOfType<PreloaderSceneModel>();
        ASSERT_NE(preloader, nullptr);
        ASSERT_FALSE(preloader->InitializeManagers.empty());
        EXPECT_EQ(preloader->InitializeManagers.front(), StreamingAssetsManager::Instance())
            << "the scenarios come first among the start-up managers";

        // Reaching the menu is required in both passes: a missing package costs the shipped
        // scenarios and logs an error, but does not stop start-up.
        for (int frame = 0; frame < 600 && !inMenu; ++frame) engine.Tick();
        EXPECT_TRUE(inMenu);
        EXPECT_EQ(scenariosInRootAtMenu, shipped);
        EXPECT_EQ(capture.Contains(RequestErrorLine()), !shipped);
    }
}

}  // namespace
