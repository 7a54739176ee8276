/*
 * Builds the paths scenarios are read from and tidies the in-progress battle's save folder.
 * Scenario paths hang off a root that is created on demand, so asking for one can touch the disk.
 * The save folder comes from SaveLoadManager and may have siblings with the old and new suffixes,
 * left by an interrupted save; recovery consults the old one, while clearing deletes both.
 */
#include "scenarios/ScenarioFilePath.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/files/Folders.h"
#include "flow/SaveLoadManager.h"
#include "scenarios/ScenariosContentSettings.h"

std::string ScenarioFilePath::GetScenariosRootPath() {
    const std::string path = fmt::format("{0}/{1}", engine::Folders::PersistentDataPath().string(),
                                         ScenariosContentSettings::Instance().ScenariosOfficialRootFolderName());
    std::error_code error;
    // The path is returned even when creation fails, so callers can still meet a missing folder.
    if (!std::filesystem::is_directory(path, error)) {
        std::filesystem::create_directories(path, error);
        if (error)
            engine::Debug::LogError(fmt::format("Cannot create the scenarios folder {}: {}", path, error.message()));
    }
    return path;
}

std::string ScenarioFilePath::GetTargetScenarioPath(std::string_view directoryName) {
    return fmt::format("{0}/{1}", GetScenariosRootPath(), directoryName);
}

std::vector<std::string> ScenarioFilePath::GetScenariosNames() {
    std::vector<std::string> names;
    const std::string root = GetScenariosRootPath();
    std::error_code error;
    // A listing failure ends the loop, and the names gathered until then are still returned.
    for (std::filesystem::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error)) names.push_back(it->path().filename().string());
    }
    if (error) engine::Debug::LogError(fmt::format("Cannot list the scenarios folder {}: {}", root, error.message()));
    return names;
}

// This is the folder holding the package, not the zip itself.
std::string ScenarioFilePath::GetScenarioPackagePath() { return engine::Folders::StreamingAssetsPath().string(); }

std::string ScenarioFilePath::GetScenarioPackageFilePath() {
    return fmt::format("{0}/{1}.zip", GetScenarioPackagePath(),
                       ScenariosContentSettings::Instance().ScenariosPackageName());
}

std::optional<std::string> ScenarioFilePath::GetScenarioPlayerSavePath() {
    SaveLoadManager* saves = SaveLoadManager::Instance();
    if (saves == nullptr) {
        engine::Debug::LogError("ScenarioFilePath: there is no SaveLoadManager, so no in-progress scenario folder");
        return std::nullopt;
    }
    return saves->GetSavePathSubfolder(PLAYER_SCENARIO_SAVE_FOLDER);
}

void ScenarioFilePath::RecoverKeptBattle(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string previous = path + std::string(OLD_SAVE_SUFFIX);
    std::error_code error;
    if (!fs::is_directory(previous, error)) return;
    // A missing or empty folder counts as no battle, so the kept copy goes back; otherwise the
    // kept copy is surplus and is deleted.
    const bool holdsBattle = fs::is_directory(path, error) && !fs::is_empty(path, error);
    if (holdsBattle) {
        fs::remove_all(previous, error);
        return;
    }
    // Frees the name for the rename, which cannot be relied on to replace an existing folder on
    // every platform. If the rename fails, the kept copy stays under its suffix for a later call.
    fs::remove_all(path, error);
    fs::rename(previous, path, error);
    if (error) {
        engine::Debug::LogError(
            fmt::format("[LOAD] The battle kept in {0} could not be put back: {1}", previous, error.message()));
        return;
    }
    engine::Debug::Log(fmt::format("[LOAD] The battle kept before an interrupted save is back in {0}", path));
}

void ScenarioFilePath::ClearScenarioPlayerSave() {
    const std::optional<std::string> path = GetScenarioPlayerSavePath();
    if (!path) return;
    std::error_code error;
    // A finished battle must not come back from a swap that was cut short.
    for (std::string_view suffix : {NEW_SAVE_SUFFIX, OLD_SAVE_SUFFIX}) {
        std::filesystem::remove_all(*path + std::string(suffix), error);
    }
    // Failing to delete a suffixed folder must not stop the main one from being reset.
    error.clear();
    // A reset may have taken the whole game-save folder: only an existing folder is deleted.
    if (std::filesystem::exists(*path, error)) std::filesystem::remove_all(*path, error);
    // Skipped after a failed deletion, because create_directories would overwrite the error that
    // is logged below.
    if (!error) std::filesystem::create_directories(*path, error);
    if (error) {
        engine::Debug::LogError(
            fmt::format("Cannot clear the in-progress scenario folder {}: {}", *path, error.message()));
    }
}
