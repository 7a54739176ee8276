#include "scenarios/AssetsScenariosAndroidController.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "common/BuildVersionSettings.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FileRequest.h"
#include "engine/files/Prefs.h"
#include "scenarios/ArchiveFacade.h"
#include "scenarios/ScenarioFilePath.h"

namespace ScenariosSystem::ScenariosAssetsController {

namespace fs = std::filesystem;

namespace {

bool IsMissingOrEmpty(const fs::path& folder) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(folder, error))) return true;
    return fs::is_directory(folder, error) && fs::is_empty(folder, error);
}

bool HasSubfolder(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error)) return true;
    }
    return false;
}

void RemoveLeftover(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error) {
        engine::Debug::LogWarning(fmt::format("Cannot delete {0}: {1}", path.string(), error.message()));
    } else {
        engine::Debug::Log(fmt::format("Deleted {0}, left by an interrupted scenario extraction", path.string()));
    }
}

// Copies what the old root holds and the package does not (the editor's scenarios) into the
// new root. False when something could not be copied: the swap must then not happen.
bool CarryOver(const fs::path& oldRoot, const fs::path& newRoot) {
    std::error_code error;
    for (fs::directory_iterator it(oldRoot, error), end; !error && it != end; it.increment(error)) {
        const fs::path name = it->path().filename();
        // A copy of the package that an older version left in the root is no scenario.
        if (name == AssetsScenariosAndroidController::COPIED_SCENARIOS_PACKAGE_NAME) continue;
        const fs::path target = newRoot / name;
        std::error_code exists;
        if (fs::exists(fs::symlink_status(target, exists))) continue;  // the package's own folder
        std::error_code copied;
        fs::copy(it->path(), target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, copied);
        if (copied) {
            engine::Debug::LogError(
                fmt::format("Cannot keep {0} in the new scenarios folder: {1}", it->path().string(), copied.message()));
            return false;
        }
    }
    if (error) {
        engine::Debug::LogError(
            fmt::format("Cannot list the scenarios folder {0}: {1}", oldRoot.string(), error.message()));
        return false;
    }
    return true;
}

// Mends what a start cut short left beside the root: an old root moved aside with no new one
// in its place is put back; a staging folder, or an old root whose successor is in place, goes.
void TidyInterruptedExtraction(const std::string& rootPath) {
    const fs::path root(rootPath);
    const fs::path replaced(AssetsScenariosAndroidController::ReplacedFolderPath(rootPath));
    std::error_code error;
    if (fs::exists(fs::symlink_status(replaced, error))) {
        if (IsMissingOrEmpty(root)) {
            fs::remove(root, error);
            fs::rename(replaced, root, error);
            if (error) {
                engine::Debug::LogError(fmt::format("Cannot put the scenarios in {0} back into {1}: {2}",
                                                    replaced.string(), rootPath, error.message()));
            } else {
                engine::Debug::Log(
                    fmt::format("Put back the scenarios of an interrupted extraction into {0}", rootPath));
            }
        } else {
            RemoveLeftover(replaced);
        }
    }
    const fs::path staging(AssetsScenariosAndroidController::StagingFolderPath(rootPath));
    if (fs::exists(fs::symlink_status(staging, error))) RemoveLeftover(staging);
}

}  // namespace

AssetsScenariosAndroidController::AssetsScenariosAndroidController(CreationKey key, const engine::Object* routineOwner)
    : AssetsScenariosController(key), routineOwner_(routineOwner) {}

bool AssetsScenariosAndroidController::CanLoadFromAssets() {
    return CachedAppVersion != CurrentAppVersion() || CachedBuildVersion != CurrentBuildVersion() ||
           ScenarioFilePath::GetScenariosNames().empty();
}

void AssetsScenariosAndroidController::Initialize() {
    const engine::Prefs& prefs = engine::Prefs::Default();
    CachedAppVersion = prefs.GetString(PREFS_APP_VERSION);
    CachedBuildVersion = prefs.GetString(PREFS_BUILD_VERSION);
    // The stored versions are those of the last extraction, none on a first start: each line
    // names the running version and, when it differs, the stored one.
    auto versionLine = [](std::string_view tag, const std::string& current, const std::string& cached) {
        if (cached == current) return fmt::format("{0}{1}", tag, current);
        return fmt::format("{0}{1} (scenarios last extracted by {2})", tag, current,
                           cached.empty() ? std::string("none") : cached);
    };
    engine::Debug::Log(versionLine("APP_V: ", CurrentAppVersion(), CachedAppVersion));
    engine::Debug::Log(versionLine("BUID_V: ", CurrentBuildVersion(), CachedBuildVersion));
    TidyInterruptedExtraction(ScenarioFilePath::GetScenariosRootPath());
}

void AssetsScenariosAndroidController::CacheData() {
    if (!extracted_) return;
    engine::Prefs& prefs = engine::Prefs::Default();
    prefs.SetString(PREFS_APP_VERSION, CurrentAppVersion());
    prefs.SetString(PREFS_BUILD_VERSION, CurrentBuildVersion());
    prefs.Save();
}

void AssetsScenariosAndroidController::StartLoading() {
    engine::Debug::Log("Extract scenarios Android...");
    if (engine::Engine::Current() == nullptr) {
        // No frames will come to run the extraction; report at once rather than hold start-up.
        engine::Debug::LogError("There is no engine to extract the scenarios; they are left as they are");
        NotifyOnAssetsLoaded();
        return;
    }
    engine::StartRoutine(_ExtractScenariosArchive(ScenarioFilePath::GetScenarioPackageFilePath(),
                                                  ScenarioFilePath::GetScenariosRootPath()),
                         engine::Segment::Update, routineOwner_);
}

std::string AssetsScenariosAndroidController::CurrentAppVersion() { return std::string(engine::AppInfo::Version()); }

std::string AssetsScenariosAndroidController::CurrentBuildVersion() {
    const BuildVersionSettings* settings = BuildVersionSettings::Instance();
    return settings != nullptr ? settings->BuildVersion() : std::string();
}

bool AssetsScenariosAndroidController::ExtractPackage(const std::string& archivePath, const std::string& outFolder) {
    return ArchiveFacade::ExtractZipFile(archivePath, outFolder);
}

engine::Routine AssetsScenariosAndroidController::_ExtractScenariosArchive(std::string compressedDataPath,
                                                                           std::string extractPath) {
    // Whatever goes wrong here is logged and start-up still goes on: the preloader waits for
    // OnAssetsLoaded.
    try {
        std::shared_ptr<engine::FileRequest> request = engine::FileRequest::Send(compressedDataPath);
        co_await *request;
        if (request->IsFailed()) {
            // The scenarios already there stay: an unreadable package must not cost the player them.
            engine::Debug::LogError("Loading request error for: " + compressedDataPath);
            engine::Debug::LogWarning(request->Error());
        } else if (ReplaceScenarios(request->Bytes(), extractPath)) {
            extracted_ = true;
            CacheData();
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("Extracting the scenarios failed: {0}", error.what()));
    } catch (...) {
        engine::Debug::LogError("Extracting the scenarios failed with an error of an unknown type");
    }
    NotifyOnAssetsLoaded();
}

bool AssetsScenariosAndroidController::ReplaceScenarios(const std::string& bytes, const std::string& extractPath) {
    const fs::path root(extractPath);
    const fs::path staging(StagingFolderPath(extractPath));
    const fs::path tree = staging / "tree";
    const fs::path replaced(ReplacedFolderPath(extractPath));
    std::error_code error;
    fs::remove_all(staging, error);
    if (!error) fs::create_directories(tree, error);
    if (error) {
        engine::Debug::LogError(
            fmt::format("Cannot prepare {0} for the new scenarios: {1}", staging.string(), error.message()));
        return false;
    }
    // However this ends, early or by an exception, no staging folder stays behind.
    struct StagingRemoval {
        fs::path path;
        ~StagingRemoval() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removal{staging};

    const std::string copyPath = fmt::format("{0}/{1}", staging.string(), COPIED_SCENARIOS_PACKAGE_NAME);
    if (!engine::AtomicFile::Write(copyPath, bytes)) return false;
    engine::Debug::Log(fmt::format("Copied scenarios to path: {0}", copyPath));
    const bool extracted = ExtractPackage(copyPath, tree.string());
    fs::remove(copyPath, error);
    auto keepTheOldScenarios = [&extractPath](const std::string& why) {
        engine::Debug::LogError(why);
        engine::Debug::LogError(fmt::format("The scenarios in {0} are left as they were", extractPath));
        return false;
    };
    if (!extracted)
        return keepTheOldScenarios(fmt::format("The scenario package {0} was not extracted whole", copyPath));
    // A root without a scenario folder would be extracted again at every start.
    if (!HasSubfolder(tree)) {
        return keepTheOldScenarios(fmt::format("The scenario package {0} holds no scenario folder", copyPath));
    }
    if (!CarryOver(root, tree)) return false;

    // Two renames: the old root aside, the new one in. Initialize mends a start cut short
    // between them.
    if (fs::exists(fs::symlink_status(replaced, error))) {
        // Initialize could not mend an earlier swap; that folder may hold the only old scenarios.
        engine::Debug::LogError(fmt::format("{0} is in the way; the scenarios in {1} are left as they were",
                                            replaced.string(), extractPath));
        return false;
    }
    fs::rename(root, replaced, error);
    if (error) {
        engine::Debug::LogError(
            fmt::format("Cannot move the scenarios folder {0} aside: {1}", extractPath, error.message()));
        return false;
    }
    fs::rename(tree, root, error);
    if (error) {
        engine::Debug::LogError(
            fmt::format("Cannot move the new scenarios into {0}: {1}", extractPath, error.message()));
        std::error_code back;
        fs::rename(replaced, root, back);
        if (back) {
            engine::Debug::LogError(
                fmt::format("Cannot put the scenarios in {0} back: {1}", replaced.string(), back.message()));
        }
        return false;
    }
    fs::remove_all(replaced, error);
    if (error) {
        engine::Debug::LogWarning(
            fmt::format("Cannot delete the old scenarios folder {0}: {1}", replaced.string(), error.message()));
    }
    return true;
}

}  // namespace ScenariosSystem::ScenariosAssetsController
