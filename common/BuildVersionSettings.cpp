/*
 * Loads the build's version data from a settings asset and works out the next version number.
 * Reading and writing go through the same four field names, so a record survives the round trip.
 * Numbering changes only the object in memory; storing the result of ToJson is left to the caller.
 */
#include "common/BuildVersionSettings.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/files/SettingsAssets.h"

const BuildVersionSettings* BuildVersionSettings::Instance() {
    // The empty result is kept as well, so a failed load is not tried again in this process.
    static const std::optional<BuildVersionSettings> instance = []() -> std::optional<BuildVersionSettings> {
        std::optional<engine::SettingsReader> reader = engine::SettingsAssets::Default().Reader(kAssetName);
        if (!reader) return std::nullopt;
        return Read(*reader);
    }();
    return instance ? &*instance : nullptr;
}

BuildVersionSettings BuildVersionSettings::Read(engine::SettingsReader& reader) {
    BuildVersionSettings settings;
    // Each field's default is passed in as the fallback value.
    settings.isDebugBuild = reader.Get("isDebugBuild", settings.isDebugBuild);
    settings.buildVersion = reader.Get("buildVersion", settings.buildVersion);
    settings.lastBuildDate = reader.Get("lastBuildDate", settings.lastBuildDate);
    settings.todayBuildsCounter = reader.Get("todayBuildsCounter", settings.todayBuildsCounter, 0, 1000000);
    reader.ReportUnknownFields();
    return settings;
}

nlohmann::json BuildVersionSettings::ToJson() const {
    return nlohmann::json{{"isDebugBuild", isDebugBuild},
                          {"buildVersion", buildVersion},
                          {"lastBuildDate", lastBuildDate},
                          {"todayBuildsCounter", todayBuildsCounter}};
}

void BuildVersionSettings::DoBuild() { IncreaseBuildVersion(TodayDateText()); }

void BuildVersionSettings::IncreaseBuildVersion(std::string_view todayDateText) {
    std::string date;
    for (char c : todayDateText) {
        if (c != '.') date += c;
    }
    // Compared before lastBuildDate is overwritten below, and without dots on both sides.
    // "22.12.2026" becomes "22122026": the first build that day is "22122026.1", the next
    // "22122026.2".
    todayBuildsCounter = (date == lastBuildDate) ? todayBuildsCounter + 1 : 1;
    buildVersion = fmt::format("{0}.{1}", date, todayBuildsCounter);
    lastBuildDate = date;
}

std::string BuildVersionSettings::TodayDateText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0 and tm_year from 1900, hence the additions.
    return fmt::format("{:02}.{:02}.{:04}", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}
