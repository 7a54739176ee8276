#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "common/BuildVersionSettings.h"
#include "common/ManagersContentSetup.h"
#include "engine/files/Folders.h"
#include "engine/files/Prefs.h"
#include "scenarios/ArchiveFacade.h"
#include "scenarios/ArchiveTestSupport.h"
#include "scenarios/AssetsScenariosAndroidController.h"
#include "scenarios/ScenarioFilePath.h"
#include "scenarios/ScenariosContentSettings.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace packagetest {

namespace fs = std::filesystem;
using ScenariosSystem::ScenariosAssetsController::AssetsScenariosAndroidController;

// What the shipped package holds in these tests: two scenarios of a few manager files.
inline const std::map<std::string, std::string> kPackageFiles = {
    {"Nebula/MapManagerSave.corVane", R"({"nodes": [1, 2, 3]})"},
    {"Nebula/TimeManagerSave.corVane", R"({"time": 90})"},
    {"Rift/MapManagerSave.corVane", R"({"nodes": [4]})"},
};

// A scenario the player saved with the editor: it lives in the scenarios root, not the package.
inline const std::string kMarkerFile = "EditorSaved/MapManagerSave.corVane";

// A copy of the shipped data with its own StreamingAssets folder, and writable folders of its
// own, for simulated starts of the game. Each simulated start is a new process for the
// preferences: Restart() forgets what the store holds in memory.
class ScenarioPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shipped settings are read once per process: read them before the folders move.
        ScenariosContentSettings::Instance();
        BuildVersionSettings::Instance();
        std::error_code error;
        fs::copy(engine::Folders::DataPath() / "Settings", assets_ / "Settings", fs::copy_options::recursive, error);
        ASSERT_FALSE(error) << "cannot copy the shipped settings: " << error.message();
        fs::create_directories(assets_ / "StreamingAssets");

        environment_.Set("CORVANE_ASSETS_DIR", assets_.Path().string());
        environment_.Set("CORVANE_DATA_HOME", (home_ / "data").string());
        environment_.Set("CORVANE_CONFIG_HOME", (home_ / "config").string());
        ManagersContentSetup::ResetInstance();
        engine::Prefs::Default().Reload();
    }
    void TearDown() override {
        // Nothing of these folders stays in the process-wide stores for later tests.
        engine::Prefs::Default().Reload();
        ManagersContentSetup::ResetInstance();
    }

    static fs::path Root() { return ScenarioFilePath::GetScenariosRootPath(); }
    static fs::path PackageFile() { return ScenarioFilePath::GetScenarioPackageFilePath(); }
    static fs::path StagingFolder() { return AssetsScenariosAndroidController::StagingFolderPath(Root().string()); }
    static fs::path ReplacedFolder() { return AssetsScenariosAndroidController::ReplacedFolderPath(Root().string()); }
    static fs::path CopyFile() {
        return StagingFolder() / std::string(AssetsScenariosAndroidController::COPIED_SCENARIOS_PACKAGE_NAME);
    }
    // The folder beside the scenarios root that holds the editor's own root.
    static fs::path EditorRoot() {
        return Root().parent_path() / ScenariosContentSettings::Instance().ScenariosEditorRootFolderName();
    }
    static std::string AppVersion() { return AssetsScenariosAndroidController::CurrentAppVersion(); }
    static std::string BuildVersion() { return AssetsScenariosAndroidController::CurrentBuildVersion(); }

    // Packs the files with the game's own packing operation into the shipped package.
    void ShipPackage(const std::map<std::string, std::string>& files = kPackageFiles) {
        const fs::path source = home_ / "package-source";
        for (const auto& [name, content] : files) archivetest::WriteFile(source / name, content);
        ASSERT_TRUE(ArchiveFacade::CreateZipArchiveFromDirectory(PackageFile().string(), source.string()));
    }
    void ShipBytes(const std::string& bytes) { archivetest::WriteFile(PackageFile(), bytes); }
    // The package files, then one large file whose compressed data is damaged: extraction
    // writes the first files and fails part-way.
    void ShipPackageDamagedPartWay() {
        std::vector<archivetest::RawEntry> entries;
        for (const auto& [name, content] : kPackageFiles) entries.push_back({name, content});
        std::string large;
        for (int i = 0; i < 6000; ++i) large += std::to_string(i * 7919 % 100003) + ",";
        const std::string lastName = "Zeta/MapManagerSave.corVane";
        entries.push_back({lastName, large});
        ASSERT_TRUE(archivetest::WriteRawArchive(PackageFile(), archivetest::Format::Zip, entries));
        std::string bytes = archivetest::ReadFile(PackageFile());
        const std::size_t header = bytes.find(lastName);
        ASSERT_NE(header, std::string::npos);
        ASSERT_LT(header + 2000, bytes.size());
        for (std::size_t at = header + 400; at < header + 464; ++at) bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
        ShipBytes(bytes);
    }

    // Preferences as an earlier start left them on disk.
    static void StoreVersions(const std::string& app, const std::string& build) {
        engine::Prefs& prefs = engine::Prefs::Default();
        prefs.SetString(AssetsScenariosAndroidController::PREFS_APP_VERSION, app);
        prefs.SetString(AssetsScenariosAndroidController::PREFS_BUILD_VERSION, build);
        ASSERT_TRUE(prefs.Save());
        prefs.Reload();
    }
    // The versions on disk, as the next start reads them ("<none>" for a missing key).
    static std::pair<std::string, std::string> StoredVersions() {
        const engine::Prefs disk(engine::Prefs::Default().File());
        return {disk.GetString(AssetsScenariosAndroidController::PREFS_APP_VERSION, "<none>"),
                disk.GetString(AssetsScenariosAndroidController::PREFS_BUILD_VERSION, "<none>")};
    }
    static void Restart() { engine::Prefs::Default().Reload(); }

    static void PutMarker() { archivetest::WriteFile(Root() / kMarkerFile, "saved by the editor"); }
    static bool MarkerSurvives() { return fs::exists(Root() / kMarkerFile); }
    static std::map<std::string, std::string> RootFiles() { return archivetest::ReadTree(Root()); }

    ScratchFolder assets_;
    ScratchFolder home_;
    ScopedEnvironment environment_;
};

}  // namespace packagetest
