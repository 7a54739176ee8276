/*
 * Works out, creates and empties the folder for the save files. Init has to run first: it stores
 * the path in DataSavePath, the only place the create and reset steps look. Failures to create or
 * delete are logged and not returned.
 */
#include "flow/PathControllerBase.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/files/Folders.h"

std::string PathControllerBase::GetDataPath() {
    // parent_path drops the last component, so a data folder /games/app/data gives
    // /games/app/GameSave.
    return (engine::Folders::DataPath().parent_path() / SAVE_FOLDER).string();
}

void PathControllerBase::Init() {
    DataSavePath = GetDataPath();
    TryCreateDataPath();
}

void PathControllerBase::TryCreateDataPath() {
    std::error_code error;
    if (std::filesystem::is_directory(DataSavePath, error)) return;
    std::filesystem::create_directories(DataSavePath, error);
    if (error)
        engine::Debug::LogError(fmt::format("Cannot create the save folder {}: {}", DataSavePath, error.message()));
}

void PathControllerBase::ResetDataPathContent() {
    std::error_code error;
    if (!std::filesystem::exists(DataSavePath, error)) return;
    std::filesystem::remove_all(DataSavePath, error);
    if (error) {
        engine::Debug::LogError(fmt::format("Cannot delete the save folder {}: {}", DataSavePath, error.message()));
        return;
    }
    // remove_all took the folder itself away too.
    std::filesystem::create_directories(DataSavePath, error);
    if (error)
        engine::Debug::LogError(fmt::format("Cannot create the save folder {}: {}", DataSavePath, error.message()));
}
