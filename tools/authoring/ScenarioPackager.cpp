/*
 * Turns a folder of scenarios into one zip package, replacing a package that is already at the
 * target path. The refusals come first, so a bad root or a package path inside the root returns
 * before anything on disk is touched. After that the order is delete, create the parent folder,
 * then zip. Each failure is logged and ends the call with false.
 */
#include "tools/authoring/ScenarioPackager.h"

#include <algorithm>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "scenarios/ArchiveFacade.h"

namespace fs = std::filesystem;

bool ScenarioPackager::Pack(const fs::path& scenariosRoot, const fs::path& packagePath) {
    std::error_code error;
    if (!fs::is_directory(scenariosRoot, error)) {
        engine::Debug::LogError(fmt::format("Cannot pack {}: it is not a folder", scenariosRoot.string()));
        return false;
    }
    // A package inside the root would end up packed into itself.
    const fs::path root = fs::weakly_canonical(scenariosRoot, error);
    // The path is made absolute first because the package may not exist yet, and weakly_canonical
    // can leave such a path relative, which would not compare with the root.
    const fs::path package = fs::weakly_canonical(fs::absolute(packagePath, error), error);
    const auto [rootEnd, packageIt] = std::mismatch(root.begin(), root.end(), package.begin(), package.end());
    // Whole path components are compared, so reaching the root's end means the package lies below
    // it: /data/maps against /data/maps/out.zip is refused, while /data/maps2/out.zip differs at
    // the second name and passes.
    if (rootEnd == root.end()) {
        engine::Debug::LogError(fmt::format("Cannot pack {} into {}: the package would lie inside the folder",
                                            scenariosRoot.string(), packagePath.string()));
        return false;
    }
    if (fs::exists(packagePath, error)) {
        engine::Debug::Log("Usuwanie starego pliku: " + packagePath.string());
        fs::remove(packagePath, error);
        if (error) {
            engine::Debug::LogError(
                fmt::format("Cannot delete the old package {}: {}", packagePath.string(), error.message()));
            return false;
        }
    }
    // A bare file name has no parent path, and creating an empty path would report an error.
    if (packagePath.has_parent_path()) {
        fs::create_directories(packagePath.parent_path(), error);
        if (error) {
            engine::Debug::LogError(
                fmt::format("Cannot create the folder of {}: {}", packagePath.string(), error.message()));
            return false;
        }
    }
    std::string rootText = scenariosRoot.string();
    while (rootText.size() > 1 && rootText.back() == '/') rootText.pop_back();
    if (!ArchiveFacade::CreateZipArchiveFromDirectory(packagePath.string(), rootText)) {
        engine::Debug::LogError(fmt::format("Packing {} into {} failed", scenariosRoot.string(), packagePath.string()));
        // Whatever a failed run left at the target is removed, so that a partial zip is not taken
        // for a package.
        fs::remove(packagePath, error);
        return false;
    }
    return true;
}
