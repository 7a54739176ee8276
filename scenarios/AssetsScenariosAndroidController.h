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
// folder) and extracted into a staging folder beside the root. Only a whole extraction is
// swapped in for the root, by renaming; a missing, unreadable, damaged or refused package leaves
// the scenarios there as they were. Folders of the old root that the package does not hold
// (scenarios the editor saved there) are carried over into the new root. The versions are
// stored only once the new root is in place, so a start cut short anywhere before extracts
// again; what it left beside the root is tidied by Initialize. Whatever happens,
// OnAssetsLoaded is raised at the end, so start-up goes on.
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
    // Reads the stored versions; puts back or removes what an interrupted extraction left.
    void Initialize() override;
    // Stores the current versions, once an extraction has put the package's scenarios in place;
    // before that (it is also called right after loading has started) it stores nothing.
    void CacheData() override;
    void StartLoading() override;

    // The versions an extraction is compared against.
    static std::string CurrentAppVersion();
    static std::string CurrentBuildVersion();

    // Beside the root: the folder an extraction is built in (with the package's copy), and
    // where the old root waits while the new one is moved in.
    static std::string StagingFolderPath(const std::string& rootPath) { return rootPath + ".extracting"; }
    static std::string ReplacedFolderPath(const std::string& rootPath) { return rootPath + ".replaced"; }

protected:
    // The unpacking step of the extraction; true when the whole archive was extracted.
    virtual bool ExtractPackage(const std::string& archivePath, const std::string& outFolder);

private:
    engine::Routine _ExtractScenariosArchive(std::string compressedDataPath, std::string extractPath);
    // The steps after the package was read: replace the root with the package's content. True
    // when the new root is in place.
    bool ReplaceScenarios(const std::string& bytes, const std::string& extractPath);

    const engine::Object* routineOwner_;
    bool extracted_ = false;
};

}  // namespace ScenariosSystem::ScenariosAssetsController
