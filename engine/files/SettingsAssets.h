#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/files/SettingsReader.h"

namespace engine {

// Settings assets by name: "<Name>" is the file "<folder>/<Name>.json" (names may hold
// subfolders, "Audio/Music"). Each is read once and kept, also when it was missing or
// malformed: that is logged once (the file, and for bad JSON where it broke) and the asset
// reads as none from then on. Pointers returned stay valid until Reload or Clear of that name.
class SettingsAssets {
public:
    // The "Settings" folder of the shipped data, found at each load.
    SettingsAssets();
    explicit SettingsAssets(std::filesystem::path folder);

    // The process-wide assets the game uses.
    static SettingsAssets& Default();

    // The asset's top-level JSON object, or none.
    const nlohmann::json* Get(std::string_view name);
    // A reader over the asset (warnings name its file), or none.
    std::optional<SettingsReader> Reader(std::string_view name);

    // Forgets one asset and reads it again; forgetting all of them.
    const nlohmann::json* Reload(std::string_view name);
    void Clear();

    std::filesystem::path Folder() const;
    std::filesystem::path FileOf(std::string_view name) const;

private:
    std::optional<nlohmann::json> Load(std::string_view name) const;

    std::filesystem::path folder_;
    std::map<std::string, std::optional<nlohmann::json>, std::less<>> cache_;
};

}  // namespace engine
