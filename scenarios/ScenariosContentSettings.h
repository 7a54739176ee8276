#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scenarios/ScenarioInfo.h"

namespace engine {
class SettingsReader;
}

// The catalogue of official scenarios and the names of their folders and package, read once
// from the settings asset "ScenariosContentSettings".
class ScenariosContentSettings {
public:
    static constexpr std::string_view kAssetName = "ScenariosContentSettings";
    static constexpr std::string_view kDefaultOfficialRootFolderName = "Scenarios";

    class FileInfoSettings {
    public:
        FileInfoSettings() = default;
        FileInfoSettings(std::string fileName, std::string fileExtension)
            : infoFileName(std::move(fileName)), infoFileExtension(std::move(fileExtension)) {}

        const std::string& InfoFileName() const { return infoFileName; }
        const std::string& InfoFileExtension() const { return infoFileExtension; }

    private:
        std::string infoFileName;
        std::string infoFileExtension;
    };

    // The shipped settings, read on first use and kept; empty when the file is missing or broken.
    // While an override is set (tools and tests), that catalogue stands in for the shipped one.
    static const ScenariosContentSettings& Instance();
    // Sets or (with none) removes the override. References and entry pointers taken from the
    // previous override are invalid afterwards.
    static void SetOverride(std::optional<ScenariosContentSettings> catalogue);
    static bool HasOverride();
    // Forgets the kept settings; the next Instance() reads the asset again (tests that point the
    // shipped data elsewhere). References from before are left dangling.
    static void ResetInstance();
    // Tolerant but loud: a bad entry is reported (file and field) and skipped.
    static ScenariosContentSettings Read(engine::SettingsReader& reader);

    const std::string& ScenariosEditorRootFolderName() const { return scenariosEditorRootFolderName; }
    const std::string& ScenariosOfficialRootFolderName() const { return scenariosOfficialRootFolderName; }
    const std::string& ScenariosPackageName() const { return scenariosPackageName; }
    const FileInfoSettings& ScenarioFileInfoSettings() const { return scenarioFileInfoSettings; }
    const std::vector<ScenarioInfo>& ScenariosCollection() const { return scenariosCollection; }

    // Appends an entry to this catalogue (a tool's or a test's own catalogue).
    void AddScenario(ScenarioInfo info) { scenariosCollection.push_back(std::move(info)); }

    // A copy of the first entry with that folder name (exact match), else a fresh default entry.
    ScenarioInfo GetScenarioInfoByDirectory(std::string_view scenarioDirectoryName) const;
    // A copy of the first entry with that id, else a fresh default entry.
    ScenarioInfo GetScenarioInfoById(int id) const;
    // The id of the no-th entry (counted from 1), or -1 outside the list.
    int GetScenarioIdByNo(int no) const;

private:
    static const ScenariosContentSettings& ShippedInstance();
    static std::optional<ScenariosContentSettings>& OverrideSlot();

    std::string scenariosEditorRootFolderName;
    std::string scenariosOfficialRootFolderName{kDefaultOfficialRootFolderName};
    std::string scenariosPackageName;
    FileInfoSettings scenarioFileInfoSettings;
    std::vector<ScenarioInfo> scenariosCollection;
};
