#pragma once

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/files/Folders.h"

// What the end-to-end tests share: where the game program is, and whether a helper program
// (xvfb-run, xdotool) can be run.
namespace e2e {

// The game program of this build, beside the test programs' folder.
inline std::filesystem::path GameBinary() {
    return engine::Folders::ExecutableDirectory().parent_path() / "app" / "corvane";
}

inline bool OnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::error_code error;
        if (!folder.empty() && std::filesystem::exists(std::filesystem::path(folder) / program, error)) return true;
    }
    return false;
}

}  // namespace e2e
