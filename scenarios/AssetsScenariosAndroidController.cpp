#include "scenarios/AssetsScenariosAndroidController.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "devtools/BuildVersionSettings.h"
#include "engine/core/AppInfo.h"
#include "engine/files/AtomicFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/files/FileRequest.h"
#include "engine/files/Prefs.h"
#include "scenarios/ArchiveFacade.h"
#include "scenarios/ScenarioFilePath.h"

namespace ScenariosSystem::ScenariosAssetsController {

namespace fs = std::filesystem;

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
    engine::Debug::Log("APP_V: " + CachedAppVersion);
    engine::Debug::Log("BUID_V: " + CachedBuildVersion);
}

void AssetsScenariosAndroidController::CacheData() {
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
        } else {
            ReplaceScenarios(request->Bytes(), extractPath);
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("Extracting the scenarios failed: {0}", error.what()));
    } catch (...) {
        engine::Debug::LogError("Extracting the scenarios failed with an error of an unknown type");
    }
    NotifyOnAssetsLoaded();
}

void AssetsScenariosAndroidController::ReplaceScenarios(const std::string& bytes, const std::string& extractPath) {
    // The package replaces the whole root, scenarios saved there by the editor included.
    std::error_code error;
    fs::remove_all(extractPath, error);
    if (!error) fs::create_directories(extractPath, error);
    if (error) {
        engine::Debug::LogError(
            fmt::format("Cannot empty the scenarios folder {0}: {1}", extractPath, error.message()));
        return;
    }
    const std::string copyPath = fmt::format("{0}/{1}", extractPath, COPIED_SCENARIOS_PACKAGE_NAME);
    if (!engine::AtomicFile::Write(copyPath, bytes)) return;
    engine::Debug::Log(fmt::format("Copied scenarios to path: {0}", copyPath));

    bool extracted = false;
    try {
        extracted = ExtractPackage(copyPath, extractPath);
    } catch (...) {
        fs::remove(copyPath, error);
        throw;
    }
    if (!extracted) engine::Debug::LogError(fmt::format("The scenario package {0} was not extracted whole", copyPath));
    fs::remove(copyPath, error);
    if (error) engine::Debug::LogWarning(fmt::format("Cannot delete {0}: {1}", copyPath, error.message()));
}

}  // namespace ScenariosSystem::ScenariosAssetsController
