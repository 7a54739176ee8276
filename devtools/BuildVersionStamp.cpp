/*
 * Works out the version settings for one build and writes them to the staged file. The committed
 * file supplies every setting, the staged file then overrides the date and counter, and the sum is
 * counted up and saved.
 */
#include "devtools/BuildVersionStamp.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "common/BuildVersionSettings.h"
#include "engine/core/Debug.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/JsonText.h"

namespace {

// A file that cannot be read gives none without a warning, as a first build has no staged file
// yet.
std::optional<BuildVersionSettings> ReadSettingsFile(const std::filesystem::path& file) {
    std::optional<std::string> text = engine::AtomicFile::Read(file);
    if (!text) return std::nullopt;
    const std::optional<nlohmann::json> json = engine::ParseJsonText(*text);
    if (!json || !json->is_object()) {
        engine::Debug::LogWarning(fmt::format("{}: not a settings object, ignored", file.string()));
        return std::nullopt;
    }
    engine::SettingsReader reader(*json, file.string());
    return BuildVersionSettings::Read(reader);
}

}  // namespace

bool BuildVersionStamp::Run(const std::filesystem::path& sourceFile, const std::filesystem::path& stagedFile,
                            bool isDebugBuild, std::string_view todayDateText) {
    std::optional<BuildVersionSettings> source = ReadSettingsFile(sourceFile);
    if (!source) {
        engine::Debug::LogError(fmt::format("Cannot read the build-version settings {}", sourceFile.string()));
        return false;
    }
    BuildVersionSettings settings = *source;
    // Only the counting state carries over, so edits to the committed settings still take effect.
    // With a committed counter of 0 and a staged one of 4, counting starts from 4.
    if (std::optional<BuildVersionSettings> staged = ReadSettingsFile(stagedFile)) {
        settings.lastBuildDate = staged->lastBuildDate;
        settings.todayBuildsCounter = staged->todayBuildsCounter;
    }
    settings.isDebugBuild = isDebugBuild;
    settings.IncreaseBuildVersion(todayDateText);

    // A failure here is not reported by itself; the result of the write decides.
    std::error_code ec;
    std::filesystem::create_directories(stagedFile.parent_path(), ec);
    return engine::AtomicFile::Write(stagedFile, settings.ToJson().dump(2) + "\n");
}
