#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/files/SettingsReader.h"

// The build's version string and debug flag, read once from the settings asset
// "BuildVersionSettings". The build-numbering step rewrites the staged copy before a build.
class BuildVersionSettings {
public:
    static constexpr std::string_view kAssetName = "BuildVersionSettings";

    bool isDebugBuild = false;
    std::string buildVersion;
    std::string lastBuildDate;
    int todayBuildsCounter = 0;

    // Loaded on first use and kept for the process lifetime; none when the asset is missing or damaged.
    static const BuildVersionSettings* Instance();

    const std::string& BuildVersion() const { return buildVersion; }
    bool IsDebugBuild() const { return isDebugBuild; }
    const std::string& LastBuildDate() const { return lastBuildDate; }
    int TodayBuildsCounter() const { return todayBuildsCounter; }

    // Reads the fields it knows; wrong or unknown fields are reported by the reader.
    static BuildVersionSettings Read(engine::SettingsReader& reader);
    nlohmann::json ToJson() const;

    // Build numbering: the date text of today, then the counter of today's builds.
    void DoBuild();
    void IncreaseBuildVersion(std::string_view todayDateText);
    // Today's short date, "dd.MM.yyyy" in local time ("22.12.2026"); the numbering drops the dots.
    static std::string TodayDateText();
};
