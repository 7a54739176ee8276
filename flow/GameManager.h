#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/IManager.h"
#include "common/ManagerSingletonBase.h"
#include "common/SceneLabel.h"
#include "engine/core/Event.h"
#include "flow/GameManagerSetup.h"

// The game's root: it lives through every scene change, creates every other manager from the
// template lists of its setup, keeps them in one ordered list (Managers) that every save, load,
// reset and scene-load sequence walks, and tracks which scene of the game is active.
//
// At creation a second game manager (one that came with a scene while the first is alive)
// removes itself. The game manager does not register itself; Instance() finds it by search.
class GameManager : public ManagerSingletonBase<GameManager> {
public:
    static constexpr std::string_view kTypeName = "GameManager";

    GameManager();

    // Content of the object: the templates to create. The game manager's template fills it
    // from the settings asset; isDebugBuild comes from the build settings.
    GameManagerSetup setup;
    bool isDebugBuild = false;

    const std::vector<IManager*>& Managers() const { return managers; }
    SceneLabel ActualSetScene() const { return actualScene; }

    engine::Event<SceneLabel> OnSceneLabelChanged;

    void SaveGame();
    // SaveGame with the player's files written in the background; a battle left half-way is
    // kept first as SaveGame keeps it, on the spot.
    void SaveGameInBackground();
    void SaveGameAtScenarioEnd();
    void LoadGame();
    void ResetGame();
    void LoadMenuScene();
    // Starts the scenario as a new battle. While another scenario's battle is saved, the player
    // is asked first (naming the saved one): yes starts it, no does nothing. Gives true when the
    // load started now, false when it waits for that answer or cannot start.
    bool LoadGameScene(const std::string& scenarioDirectoryName, bool isSavedScenario);
    // The text of the question: the localised "GUI_REPLACE_SAVED_BATTLE_INFO" with the saved
    // scenario's localised name for {0}.
    static std::string ReplaceSavedBattleQuestion(const std::string& savedScenarioNameKey);
    static constexpr std::string_view kReplaceSavedBattleKey = "GUI_REPLACE_SAVED_BATTLE_INFO";
    // Starts the scenario without asking: the answer yes, and tools that play battles unattended.
    void StartGameScene(const std::string& scenarioDirectoryName);
    void InitializeMenuScene();

    void OnSceneSwitched(const engine::Scene& scene) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void CreateManagers();
    void Save(bool inBackground);

    std::vector<IManager*> managers;
    SceneLabel actualScene = SceneLabel::NO_SET;
};
