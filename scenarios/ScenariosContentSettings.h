#pragma once

#include <string>
#include <string_view>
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
    static const ScenariosContentSettings& Instance();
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

    // A copy of the first entry with that folder name (exact match), else a fresh default entry.
    ScenarioInfo GetScenarioInfoByDirectory(std::string_view scenarioDirectoryName) const;
    // A copy of the first entry with that id, else a fresh default entry.
    ScenarioInfo GetScenarioInfoById(int id) const;
    // The id of the no-th entry (counted from 1), or -1 outside the list.
    int GetScenarioIdByNo(int no) const;

private:
    std::string scenariosEditorRootFolderName;
    std::string scenariosOfficialRootFolderName{kDefaultOfficialRootFolderName};
    std::string scenariosPackageName;
    FileInfoSettings scenarioFileInfoSettings;
    std::vector<ScenarioInfo> scenariosCollection;
};
