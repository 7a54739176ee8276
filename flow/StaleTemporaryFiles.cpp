#include "flow/StaleTemporaryFiles.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "flow/AndroidPathController.h"
#include "flow/SaveLoadManager.h"
#include "scenarios/ScenarioFilePath.h"

namespace {

namespace fs = std::filesystem;

// The folder itself and the folders directly in it; links are not followed out of it.
void AddWithSubfolders(const fs::path& folder, std::vector<fs::path>& folders) {
    folders.push_back(folder);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        if (fs::is_directory(it->symlink_status(statusError))) folders.push_back(it->path());
    }
}

}  // namespace

int StaleTemporaryFiles::RemoveFromGameFolders() {
    std::vector<fs::path> folders = {engine::Folders::ConfigPath()};
    // The save manager's folder when it is up, else the one it will use.
    const SaveLoadManager* saves = SaveLoadManager::Instance();
    const std::string gameSave = saves != nullptr && !saves->DataSavePath().empty()
                                     ? saves->DataSavePath()
                                     : AndroidPathController().GetDataPath();
    AddWithSubfolders(gameSave, folders);
    AddWithSubfolders(ScenarioFilePath::GetScenariosRootPath(), folders);
    int removed = 0;
    for (const fs::path& folder : folders) removed += engine::AtomicFile::RemoveStaleTemporaryFiles(folder);
    return removed;
}
