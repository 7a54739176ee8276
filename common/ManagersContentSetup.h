#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/SceneLabel.h"
#include "engine/files/SettingsReader.h"

// Content that tells on which scenes each manager has content, its display key and save file
// name, and the build index of each labelled scene. Read from the settings asset
// "ManagersContentSetup" on first use and kept for the process lifetime.
//
// Scene labels in the file are a name ("GAME"), a list of names (["GAME", "SCENARIO_EDITOR"])
// or the flag number; the shipped file uses names.
class ManagersContentSetup {
public:
    static constexpr std::string_view kAssetName = "ManagersContentSetup";

    struct ManagerElement {
        ManagerElement() = default;
        explicit ManagerElement(std::string type) : managerType(std::move(type)) {}

        std::string managerType;
        SceneLabel sceneExist = SceneLabel::NO_SET;
        std::string localizedKey;
        // The base name of the manager's memento file; only saveable managers have one.
        std::string saveFileName;

        const std::string& ManagerType() const { return managerType; }
        SceneLabel SceneExist() const { return sceneExist; }
        const std::string& LocalizedKey() const { return localizedKey; }
        const std::string& SaveFileName() const { return saveFileName; }
    };

    struct SceneInfo {
        int sceneIndex = 0;
        SceneLabel label = SceneLabel::NO_SET;

        int SceneIndex() const { return sceneIndex; }
        SceneLabel Label() const { return label; }
    };

    std::vector<ManagerElement> managersCollection;
    std::vector<SceneInfo> scenesInfoCollection;

    // The kept setup, or none when the asset is missing or damaged (logged once by the assets).
    static const ManagersContentSetup* Instance();
    // Forgets the kept setup; the next Instance() reads the asset from disk again. For tests.
    static void ResetInstance();

    // Reads what it knows; bad entries are reported with the file and field and skipped.
    static ManagersContentSetup Read(engine::SettingsReader& reader);

    const std::vector<ManagerElement>& ManagersCollection() const { return managersCollection; }
    const std::vector<SceneInfo>& ScenesInfoCollection() const { return scenesInfoCollection; }

    SceneLabel GetSceneLabelBySceneIndex(int buildIndex) const;
    // Compares the exact value, not flags; -1 after an error line when no scene has the label.
    int GetSceneIndexByLabel(SceneLabel label) const;
    SceneLabel GetSceneLabelByManagerType(std::string_view managerType) const;
    std::string GetLocalizedKeyByType(std::string_view managerType) const;
    // Empty when the manager is not listed or has no file name.
    std::string GetSaveFileNameByType(std::string_view managerType) const;

private:
    const ManagerElement* FindManager(std::string_view managerType) const;
};
