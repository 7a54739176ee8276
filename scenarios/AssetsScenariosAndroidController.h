#pragma once

#include <string>
#include <string_view>

#include "engine/routines/Routine.h"
#include "scenarios/AssetsScenariosController.h"

namespace engine {
class Object;
}

namespace ScenariosSystem::ScenariosAssetsController {

// Extracts the shipped scenario package into the scenarios root on the first start after an
// install or an update: when the application version or the build version differs from the
// ones stored by the last extraction, or when the root holds no scenario folder.
//
// The package is read whole through a file request (the resource folder need not be a plain
// folder), written beside the scenarios as a temporary copy, extracted and the copy deleted.
// The root is emptied only once the package has been read: a missing or unreadable package
// leaves the scenarios there as they were. Whatever happens, OnAssetsLoaded is raised at the
// end, so start-up goes on. The versions are stored as soon as extraction starts.
//
// The extraction runs as a per-frame routine owned by routineOwner (the manager's object), so
// it ends with that object instead of outliving this controller.
class AssetsScenariosAndroidController : public AssetsScenariosController {
public:
    static constexpr std::string_view COPIED_SCENARIOS_PACKAGE_NAME = "scenarios_cpy_package.zip";
    static constexpr std::string_view PREFS_APP_VERSION = "AppVersion";
    static constexpr std::string_view PREFS_BUILD_VERSION = "BuildVersion";

    AssetsScenariosAndroidController(CreationKey key, const engine::Object* routineOwner);

    std::string CachedAppVersion;
    std::string CachedBuildVersion;

    bool CanLoadFromAssets() override;
    void Initialize() override;
    void CacheData() override;
    void StartLoading() override;

    // The versions an extraction is compared against.
    static std::string CurrentAppVersion();
    static std::string CurrentBuildVersion();

protected:
    // The unpacking step of the extraction; true when the whole archive was extracted.
    virtual bool ExtractPackage(const std::string& archivePath, const std::string& outFolder);

private:
    engine::Routine _ExtractScenariosArchive(std::string compressedDataPath, std::string extractPath);
    // The steps after the package was read: replace the root with the package's content.
    void ReplaceScenarios(const std::string& bytes, const std::string& extractPath);

    const engine::Object* routineOwner_;
};

}  // namespace ScenariosSystem::ScenariosAssetsController
