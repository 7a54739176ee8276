#pragma once

#include <filesystem>

// The developer-only packaging step: zips a scenarios root (one folder per scenario) into the
// package the game extracts at first start. An old package is deleted first, with the log line
// "Usuwanie starego pliku: <path>"; the package's folder is created when missing.
class ScenarioPackager {
public:
    static bool Pack(const std::filesystem::path& scenariosRoot, const std::filesystem::path& packagePath);
};
