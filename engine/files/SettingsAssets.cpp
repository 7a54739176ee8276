/*
 * Turns setting names into JSON files and caches what each load gave, failures included. Reader()
 * and Reload() both go through Get(), which checks the name, calls Load() on a cache miss and
 * hands out a pointer into the cache entry. Erasing an entry therefore ends the life of the
 * pointers to it.
 */
#include "engine/files/SettingsAssets.h"

#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"

namespace engine {

namespace {

// Names come from code and content; keep them inside the settings folder.
bool IsValidName(std::string_view name) {
    if (name.empty()) return false;
    std::filesystem::path path(name);
    if (path.is_absolute()) return false;
    // Whole path parts are compared, so "Audio/../x" is refused while "Audio..old" passes.
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

SettingsAssets::SettingsAssets() = default;

SettingsAssets::SettingsAssets(std::filesystem::path folder) : folder_(std::move(folder)) {}

SettingsAssets& SettingsAssets::Default() {
    static SettingsAssets assets;
    return assets;
}

const nlohmann::json* SettingsAssets::Get(std::string_view name) {
    auto found = cache_.find(name);
    if (found == cache_.end()) {
        if (!IsValidName(name)) {
            // A refused name is not cached, so each request for it warns again.
            SettingsReader::Warn(fmt::format("\"{}\"", name), "is not a valid settings name");
            return nullptr;
        }
        // An empty result is stored too, which makes the next Get() a cache hit that neither reads
        // nor warns.
        found = cache_.emplace(std::string(name), Load(name)).first;
    }
    // Map entries stay in place when others are added, so loading another asset leaves this
    // pointer valid.
    return found->second ? &*found->second : nullptr;
}

std::optional<SettingsReader> SettingsAssets::Reader(std::string_view name) {
    const nlohmann::json* document = Get(name);
    if (document == nullptr) return std::nullopt;
    return SettingsReader(*document, FileOf(name).string());
}

// The old document is gone even if the new load fails; the asset then reads as none.
const nlohmann::json* SettingsAssets::Reload(std::string_view name) {
    auto found = cache_.find(name);
    if (found != cache_.end()) cache_.erase(found);
    return Get(name);
}

void SettingsAssets::Clear() { cache_.clear(); }

std::filesystem::path SettingsAssets::Folder() const {
    return folder_.empty() ? Folders::DataPath() / "Settings" : folder_;
}

std::filesystem::path SettingsAssets::FileOf(std::string_view name) const {
    // The ending is appended, not substituted: "v1.2" becomes "v1.2.json".
    return Folder() / (std::string(name) + ".json");
}

std::optional<nlohmann::json> SettingsAssets::Load(std::string_view name) const {
    const std::filesystem::path file = FileOf(name);
    std::string reason;
    std::optional<std::string> text = AtomicFile::Read(file, &reason);
    if (!text) {
        std::error_code error;
        // Looked up only after the read failed, to choose the wording of the warning.
        bool missing = !std::filesystem::exists(file, error);
        SettingsReader::Warn(file.string(), missing ? std::string("the settings asset is missing")
                                                    : fmt::format("the settings asset cannot be read ({})", reason));
        return std::nullopt;
    }
    try {
        nlohmann::json document = nlohmann::json::parse(*text);
        // A list or bare value is valid JSON too; refusing it here means a pointer from Get()
        // refers to an object.
        if (!document.is_object()) {
            SettingsReader::Warn(file.string(),
                                 "the top level should be an object, found " + JsonFieldReader::Describe(document));
            return std::nullopt;
        }
        return document;
    } catch (const nlohmann::json::exception& error) {
        // Not only parse_error: a number too large for a double throws out_of_range.
        SettingsReader::Warn(file.string(), fmt::format("malformed JSON: {}", error.what()));
        return std::nullopt;
    }
}

}  // namespace engine
