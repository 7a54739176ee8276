#include "scenarios/ScenarioFilePath.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "flow/SaveLoadManager.h"

std::optional<std::string> ScenarioFilePath::GetScenarioPlayerSavePath() {
    SaveLoadManager* saves = SaveLoadManager::Instance();
    if (saves == nullptr) {
        engine::Debug::LogError("ScenarioFilePath: there is no SaveLoadManager, so no in-progress scenario folder");
        return std::nullopt;
    }
    return saves->GetSavePathSubfolder(SCENARIO_PLAYER_SAVE_FOLDER);
}

void ScenarioFilePath::ClearScenarioPlayerSave() {
    const std::optional<std::string> path = GetScenarioPlayerSavePath();
    if (!path) return;
    std::error_code error;
    // A reset may have taken the whole game-save folder: only an existing folder is deleted.
    if (std::filesystem::exists(*path, error)) std::filesystem::remove_all(*path, error);
    if (!error) std::filesystem::create_directories(*path, error);
    if (error) {
        engine::Debug::LogError(
            fmt::format("Cannot clear the in-progress scenario folder {}: {}", *path, error.message()));
    }
}
