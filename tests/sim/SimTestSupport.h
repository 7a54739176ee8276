#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "ai/AIManager.h"
#include "common/BuildVersionSettings.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "engine/files/Prefs.h"
#include "engine/files/SettingsReader.h"
#include "flow/CameraManager.h"
#include "flow/SaveLoadManager.h"
#include "flow/ScenarioDataManager.h"
#include "flow/TimeManager.h"
#include "scenarios/ArchiveFacade.h"
#include "scenarios/AssetsScenariosAndroidController.h"
#include "scenarios/ScenarioInfo.h"
#include "scenarios/ScenariosContentSettings.h"
#include "support/BattleFixture.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "tools/sim/SimChildProcess.h"

namespace simtest {

namespace fs = std::filesystem;
using ScenariosSystem::ScenariosAssetsController::AssetsScenariosAndroidController;

inline constexpr const char* kStrongPlayer = "sim-strong-player";
inline constexpr const char* kStrongComputer = "sim-strong-computer";
inline constexpr int kStrongPlayerId = 9101;
inline constexpr int kStrongComputerId = 9102;
// Star thresholds of both fixtures: three stars up to 2 min, two up to 4, one up to 8.
inline constexpr float kThreeStarsMs = 120000.0f;
inline constexpr float kTwoStarsMs = 240000.0f;
inline constexpr float kOneStarMs = 480000.0f;

// The writers' save lines stay off the console.
struct QuietWrite {
    QuietWrite() { engine::Debug::SetConsoleEnabled(false); }
    ~QuietWrite() { engine::Debug::SetConsoleEnabled(true); }
};

// Writes a scenario folder as the editor does: the real scenario managers hold a small map
// (BattleFixture) and each saves its own memento file into the folder.
class ScenarioWriter {
public:
    explicit ScenarioWriter(int computerParents) : battle(computerParents) {
        engine::Object* managers = battle.engine.CreateObject("ScenarioManagers");
        managers->AddComponent<SaveLoadManager>();
        ai = managers->AddComponent<AIManager>();
        clock = managers->AddComponent<TimeManager>();
        data = managers->AddComponent<ScenarioDataManager>();
        camera = managers->AddComponent<CameraManager>();
        data->OneStarRewardData().SetTimeThreshold(kOneStarMs);
        data->TwoStarRewardData().SetTimeThreshold(kTwoStarsMs);
        data->ThreeStarRewardData().SetTimeThreshold(kThreeStarsMs);
        data->SetDevTime(60000.0f);
    }

    void Save(const fs::path& folder) {
        fs::create_directories(folder);
        const std::string path = folder.string();
        battle.parents->Save(path);
        battle.map->Save(path);
        ai->Save(path);
        clock->Save(path);
        data->Save(path);
        camera->Save(path);
    }

    BattleFixture battle;
    AIManager* ai = nullptr;
    TimeManager* clock = nullptr;
    ScenarioDataManager* data = nullptr;
    CameraManager* camera = nullptr;
};

// Three strong nodes of the player; one weak computer node behind a weak neutral node.
inline void WriteStrongPlayer(const fs::path& folder) {
    ScenarioWriter writer(1);
    BattleFixture& b = writer.battle;
    const int p1 = b.AddNode(1, 0, 0, 30);
    const int p2 = b.AddNode(1, 0, 10, 30);
    const int p3 = b.AddNode(1, 10, 5, 30);
    const int n1 = b.AddNode(0, 20, 5, 4);
    const int c1 = b.AddNode(2, 30, 5, 3);
    b.Connect(p1, p2);
    b.Connect(p1, p3);
    b.Connect(p2, p3);
    b.Connect(p3, n1);
    b.Connect(n1, c1);
    writer.Save(folder);
}

// The player's one weak node between two strong computer nodes.
inline void WriteStrongComputer(const fs::path& folder) {
    ScenarioWriter writer(1);
    BattleFixture& b = writer.battle;
    const int p1 = b.AddNode(1, 0, 0, 2);
    const int c1 = b.AddNode(2, 10, 0, 40);
    const int c2 = b.AddNode(2, 5, 10, 40);
    b.Connect(p1, c1);
    b.Connect(p1, c2);
    b.Connect(c1, c2);
    writer.Save(folder);
}

inline ScenarioInfo Entry(const char* folder, int id, int orderNo) {
    ScenarioInfo info(folder, std::string(folder) + "_NAME", id);
    info.SetOrderNo(orderNo);
    return info;
}

// The two fixtures' catalogue: the strong player's map first, then the strong computer's.
inline std::string FixtureCatalogueJson() {
    return R"({
        "scenariosEditorRootFolderName": "EditorScenarios",
        "scenariosOfficialRootFolderName": "Scenarios",
        "scenariosPackageName": "scenarios",
        "scenarioFileInfoSettings": {"infoFileName": "ScenarioInfo", "infoFileExtension": ".json"},
        "scenariosCollection": [
            {"scenarioDirectoryName": "sim-strong-player", "scenarioNameKey": "A", "scenarioId": 9101, "orderNo": 1},
            {"scenarioDirectoryName": "sim-strong-computer", "scenarioNameKey": "B", "scenarioId": 9102, "orderNo": 2}
        ]
    })";
}

// The same catalogue read as the game reads its settings asset.
inline ScenariosContentSettings FixtureCatalogue() {
    const nlohmann::json json = nlohmann::json::parse(FixtureCatalogueJson());
    engine::SettingsReader reader(json, "fixture catalogue");
    return ScenariosContentSettings::Read(reader);
}

// The fixtures' catalogue in place of the shipped one while it lives.
class CatalogueScope {
public:
    explicit CatalogueScope(ScenariosContentSettings catalogue) {
        if (ScenariosContentSettings::HasOverride()) previous_ = ScenariosContentSettings::Instance();
        ScenariosContentSettings::SetOverride(std::move(catalogue));
    }
    ~CatalogueScope() { ScenariosContentSettings::SetOverride(std::move(previous_)); }
    CatalogueScope(const CatalogueScope&) = delete;
    CatalogueScope& operator=(const CatalogueScope&) = delete;

private:
    std::optional<ScenariosContentSettings> previous_;
};

// A player's game save with some K-points, in the envelope the game writes.
inline std::string PlayerSaveWithKPoints(int kPoints) {
    const nlohmann::json document = {{"format", "corvane-memento"},
                                     {"version", 1},
                                     {"type", "PlayerManagerMemento"},
                                     {"data",
                                      {{"walletSave",
                                        {{"unlockedUpgradesIds", nlohmann::json::array()},
                                         {"upgradePointsAmmount", 0},
                                         {"kPointsAmmount", kPoints},
                                         {"kPointsAmmountAllTheTime", static_cast<float>(kPoints)},
                                         {"unlockedModes", nlohmann::json::array()},
                                         {"currentSavedLvlId", -1},
                                         {"finishedLvls", nlohmann::json::array()}}}}}};
    return document.dump();
}

inline std::optional<std::string> ReadText(const fs::path& file) { return engine::AtomicFile::Read(file); }

// A player's own folders (data home with both fixtures in its scenarios root, config home),
// pointed at by the environment while it lives.
class PlayerHome {
public:
    PlayerHome() {
        environment_.Set("CORVANE_DATA_HOME", DataHome().string());
        environment_.Set("CORVANE_CONFIG_HOME", ConfigHome().string());
        // Each writer's engine is gone before the next engine starts.
        QuietWrite quiet;
        WriteStrongPlayer(ScenariosRoot() / kStrongPlayer);
        WriteStrongComputer(ScenariosRoot() / kStrongComputer);
        // This player has started this build before: the start-up leaves the scenarios root
        // as it is instead of replacing it with the shipped package.
        engine::Prefs prefs(ConfigHome() / "prefs.json");
        prefs.SetString(AssetsScenariosAndroidController::PREFS_APP_VERSION, engine::AppInfo::Version());
        const BuildVersionSettings* build = BuildVersionSettings::Instance();
        prefs.SetString(AssetsScenariosAndroidController::PREFS_BUILD_VERSION,
                        build != nullptr ? build->BuildVersion() : std::string());
        prefs.Save();
    }

    fs::path DataHome() const { return folder_ / "home"; }
    fs::path ConfigHome() const { return folder_ / "config"; }
    fs::path ScenariosRoot() const { return DataHome() / "Scenarios"; }
    fs::path PlayerSave() const { return DataHome() / "GameSave" / "PlayerManagerSave.corVane"; }
    fs::path Scratch(const std::string& name) const { return folder_ / name; }

private:
    ScratchFolder folder_;
    ScopedEnvironment environment_;
};

// A copy of the shipped data with another scenario catalogue, for a child's CORVANE_ASSETS_DIR;
// with a package folder, its scenario folders are the shipped package ("scenarios.zip").
inline void WriteAssetsWithCatalogue(const fs::path& assets, const std::string& catalogueJson,
                                     const std::optional<fs::path>& packageFrom = std::nullopt) {
    const fs::path shipped = engine::Folders::DataPath();
    fs::create_directories(assets / "Settings");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
        const fs::path name = entry.path().filename();
        if (name == "Settings" || (packageFrom && name == "StreamingAssets")) continue;
        fs::create_directory_symlink(entry.path(), assets / name);
    }
    if (packageFrom) {
        fs::create_directories(assets / "StreamingAssets");
        ArchiveFacade::CreateZipArchiveFromDirectory((assets / "StreamingAssets" / "scenarios.zip").string(),
                                                     packageFrom->string());
    }
    fs::copy(shipped / "Settings", assets / "Settings", fs::copy_options::recursive);
    engine::AtomicFile::Write(assets / "Settings" / "ScenariosContentSettings.json", catalogueJson);
}

struct ChildRun {
    int exitCode = -1;
    std::string output;
    std::string errors;
};

// Starts this test binary as the headless player with the arguments and extra variables.
inline ChildRun RunSelf(const std::vector<std::string>& args, const std::map<std::string, std::string>& variables,
                        const fs::path& errorFile) {
    ChildRun run;
    std::error_code code;
    const fs::path self = fs::read_symlink("/proc/self/exe", code);
    std::string error;
    auto child = sim::SimChildProcess::Start(self.string(), args, sim::SimChildProcess::EnvironmentWith(variables),
                                             errorFile, error);
    if (child == nullptr) {
        run.errors = error;
        return run;
    }
    run.exitCode = child->Wait();
    run.output = child->Output();
    run.errors = ReadText(errorFile).value_or("");
    return run;
}

}  // namespace simtest
