#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/IManager.h"
#include "common/ManagerSingletonBase.h"
#include "common/SceneLabel.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "scenarios/ScenarioInfo.h"

// Moves the game between its scenes and scenarios. Every scene change goes through one
// loading sequence over the game manager's list of managers: content is unloaded, the player's
// state is saved and read again from the game-save folder, the target scenario's files are
// read, content is loaded for the target scene, and only then is the engine scene switched,
// with the loading pop-up counting the steps. It also keeps the current scenario's catalogue
// entry, loads and saves the editor's scenario and keeps a running battle that the player
// leaves half-way in the in-progress folder, so it can be resumed.
//
// Every operation that starts a sequence returns at once; the sequence runs as a routine of
// this manager across frames. Sequences are not queued: a second one started while the first
// runs interleaves with it.
class ScenariosManager : public ManagerSingletonBase<ScenariosManager> {
public:
    static constexpr std::string_view kTypeName = "ScenariosManager";
    static constexpr float kStepWaitSeconds = 0.05f;
    static constexpr float kActivationWaitSeconds = 1.0f;
    static constexpr float kSceneReadyProgress = 0.9f;

    const std::string& CurrentScenarioDirectoryName() const { return currentScenarioName; }
    // The current scenario's entry, or none before the first load.
    const ScenarioInfo* CurrentScenarioInfo() const { return currentScenarioInfo ? &*currentScenarioInfo : nullptr; }
    // True from the end of a load into the game scene until the battle is won, lost or left.
    bool IsBattleRunning() const { return battleRunning; }
    // The scene the running loading sequence leads to; NO_SET while none runs.
    SceneLabel SceneBeingLoaded() const { return sceneBeingLoaded_; }

    engine::Event<> OnGameScenarioLoaded;
    engine::Event<> OnEditorScenarioLoaded;
    engine::Event<> OnScenarioInfoUpdate;
    // Raised, with the reason, when a scenario is refused before its load starts (see
    // ScenarioFolderCheck); the current scene and every manager stay as they were.
    engine::Event<const std::string&> OnScenarioRefused;

    // Makes the clock's rewards ask this manager for the current scenario and follows the end
    // of the battle.
    void AttachEvents() override;
    void DetachEvents() override;

    // Game flow.
    void LoadOfficialScenario(const std::vector<IManager*>& managers, const std::string& scenarioDirectoryName);
    void RestartCurrentLvl();
    void LoadSavedOfficialScenario(const std::vector<IManager*>& managers);
    void LoadMenuScene(const std::vector<IManager*>& managers);
    void SaveGameScenario(const std::vector<IManager*>& managers);
    // Writes the running battle into the in-progress folder within this call (the application
    // may be closing) and records its scenario in the wallet as the one to resume. Nothing is
    // written, and false returned, when no battle is running.
    bool SaveRunningBattle(const std::vector<IManager*>& managers);
    // The catalogue entry after the current one, or none after the last.
    const ScenarioInfo* GetNextScenarioInfo() const;
    int GetTotalScenariosCount() const;
    std::string GetCurrentScenarioSavePath() const;

    // Editor; without a list, over the game manager's managers.
    void CreateNewEditorScenario();
    void CreateNewEditorScenario(const std::vector<IManager*>& managers);
    void LoadEditorScenario(const std::string& scenarioDirectory);
    void LoadEditorScenario(const std::vector<IManager*>& managers, const std::string& scenarioDirectory);
    // False (logged) for a name that is not one plain folder name; see IsValidDirectoryName.
    bool SaveEditorScenario(const std::string& directoryName, const std::string& scenarioNameKey,
                            const std::string& scenarioId);
    bool SaveEditorScenario(const std::vector<IManager*>& managers, const std::string& directoryName,
                            const std::string& scenarioNameKey, const std::string& scenarioId);
    std::vector<std::string> GetScenariosEditorNames() const;

    void SetScenarioInfo(ScenarioInfo info);
    // Deletes the folder with everything in it, when it exists, and creates it again empty.
    static void CheckPathExists(const std::string& path);
    // A folder name under the scenarios root: not empty, not "." or "..", no separator. Anything
    // else could make a save empty the whole root or a folder outside it.
    static bool IsValidDirectoryName(std::string_view name);
    // Why the scenario folder cannot be loaded with these managers, or none: it is larger than
    // a scenario may be or, for a battle, the sides' or the map's file cannot be read or the
    // battle could never end. Nothing is loaded.
    static std::optional<std::string> WhyRefused(const std::vector<IManager*>& managers, const std::string& path,
                                                 bool forBattle);

protected:
    void OnDestroy() override;

private:
    // Logs and raises OnScenarioRefused when WhyRefused finds a reason; true then.
    bool RefuseIfUnfit(const std::vector<IManager*>& managers, const std::string& path, bool forBattle);

    engine::Routine _LoadTargetScene(std::vector<IManager*> managers, std::string path, SceneLabel sceneToLoad);
    engine::Routine _LoadScenarioFromEditor(std::vector<IManager*> managers, std::string path);
    engine::Routine _InitializeNewScenarioForEditor(std::vector<IManager*> managers);
    engine::Routine _SaveScenarioAtPath(std::vector<IManager*> managers, std::string path);

    static void SaveScenarioManagers(const std::vector<IManager*>& managers, const std::string& path);
    void HandleBattleEnded();
    void HandleBattleWon(float timeMs);

    std::string currentScenarioName;
    std::optional<ScenarioInfo> currentScenarioInfo;
    bool battleRunning = false;
    SceneLabel sceneBeingLoaded_ = SceneLabel::NO_SET;
    bool attached = false;
};
