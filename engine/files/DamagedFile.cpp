/*
 * Renames a file to a dated name in the same folder, adding a counter until a name is free.
 */
#include "engine/files/DamagedFile.h"

#include <ctime>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace {

std::string DamagedFileDateStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    ::gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &parts);
    return text;
}

}  // namespace

std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& path,
                                                          std::chrono::system_clock::time_point now, std::string& why) {
    namespace fs = std::filesystem;
    const std::string base = path.string() + std::string(kDamagedFileSuffix) + DamagedFileDateStamp(now);
    std::error_code error;
    for (int counter = 1; counter < 10000; ++counter) {
        const fs::path target = counter == 1 ? fs::path(base) : fs::path(fmt::format("{}-{}", base, counter));
        // On POSIX a rename replaces an existing target, so a taken name is skipped.
        // symlink_status does not follow links, so a dangling link counts as taken too.
        if (fs::exists(fs::symlink_status(target, error))) continue;
        fs::rename(path, target, error);
        // rename sets or clears `error` itself, so whatever the status check left there does not
        // matter here.
        if (error) break;
        return target;
    }
    why = error ? error.message() : std::string("every name is taken");
    return std::nullopt;
}

}  // namespace engine
