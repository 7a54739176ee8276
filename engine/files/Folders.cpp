/*
 * Works out the game's folders from environment variables, with fallbacks under the home directory
 * or near the executable. The writable folders go through WritableFolder and then Created, while
 * the shipped data is only looked up. Only the executable's folder is remembered between calls.
 */
#include "engine/files/Folders.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// HOME wins over the user database, and the current directory is the last resort when neither
// names a home.
fs::path HomeDirectory() {
    if (const char* home = Variable("HOME")) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return fs::current_path();
}

// own variable, else the XDG one (absolute only) with our folder, else the home fallback.
fs::path WritableFolder(const char* ownVariable, const char* xdgVariable, const fs::path& homeRelative) {
    // The own variable is taken as it stands, with no subfolder added and relative paths accepted.
    if (const char* own = Variable(ownVariable)) return own;
    if (const char* xdg = Variable(xdgVariable); xdg != nullptr && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "corvane";
    }
    return HomeDirectory() / homeRelative / "corvane";
}

// A failure is logged but the path is returned all the same, so callers can't take the result as
// proof that the folder exists.
fs::path Created(fs::path folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) Debug::LogError(fmt::format("Cannot create folder {}: {}", folder.string(), error.message()));
    return folder;
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

}  // namespace

fs::path Folders::PersistentDataPath() {
    return Created(WritableFolder("CORVANE_DATA_HOME", "XDG_DATA_HOME", fs::path(".local") / "share"));
}

fs::path Folders::ConfigPath() { return Created(WritableFolder("CORVANE_CONFIG_HOME", "XDG_CONFIG_HOME", ".config")); }

fs::path Folders::DataPath() {
    if (const char* assets = Variable("CORVANE_ASSETS_DIR")) return assets;
    const fs::path exe = ExecutableDirectory();
    if (!exe.empty()) {
        // For an executable in /opt/game/bin the candidates are /opt/game/data, then
        // /opt/game/share/corvane/data.
        for (const fs::path& candidate :
             {exe.parent_path() / "data", exe.parent_path() / "share" / "corvane" / "data"}) {
            if (IsFolder(candidate)) return candidate;
        }
    }
    // Fixed when the program is built, and returned without a check that it exists.
    return fs::path(CORVANE_SOURCE_DIR) / "data";
}

fs::path Folders::StreamingAssetsPath() { return DataPath() / "StreamingAssets"; }

fs::path Folders::ExecutableDirectory() {
    // Resolved once, on the first call. An unreadable link gives an empty path, which makes
    // DataPath skip the candidates beside the executable.
    static const fs::path directory = [] {
        std::error_code error;
        fs::path exe = fs::read_symlink("/proc/self/exe", error);
        return error ? fs::path() : exe.parent_path();
    }();
    return directory;
}

bool Folders::OpenLogFile() { return Debug::SetLogFile(PersistentDataPath() / "corvane.log"); }

}  // namespace engine
