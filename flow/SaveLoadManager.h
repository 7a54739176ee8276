#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/ManagerSingletonBase.h"
#include "common/MementoFileStore.h"
#include "engine/core/Event.h"
#include "flow/PathControllerBase.h"

// The game's memento store (see MementoFileStore) and the whole-game operations: save, save at
// the end of a scenario, reset. The whole-game operations take the game manager's ordered
// manager list and scene label.
class SaveLoadManager : public ManagerSingletonBase<SaveLoadManager>, public MementoFileStore {
public:
    static constexpr std::string_view kTypeName = "SaveLoadManager";

    // Declared for listeners to come; nothing raises these three.
    engine::Event<> OnResetGame;
    engine::Event<> OnLoadGame;
    engine::Event<> OnSaveGame;
    // Raised at the end of ResetGame, and of SaveGame and SaveGameAtEndScenario.
    engine::Event<> OnResetCompleted;
    engine::Event<> OnSaveCompleted;
    // Declared and never raised.
    engine::Event<> OnLoadCompleted;

    // The path controller, made when the manager is created; none before that.
    PathControllerBase* Path() const { return path_.get(); }
    // The game-save folder ("" before the manager is created).
    std::string DataSavePath() const;
    // The game-save folder: the player's files and the battle kept in "ScenarioSave" get
    // backups; the scenario folders, which are content, do not.
    std::string SavingFolder() const override { return DataSavePath(); }

    // Every saveable manager with content on the scene writes its memento to the game-save
    // folder; in the game scene the scenario-saveable ones are left out.
    void SaveGame(const std::vector<IManager*>& managers, SceneLabel currentScene);
    // SaveGame with the files written in the background (the application paused or shut down).
    void SaveGameInBackground(const std::vector<IManager*>& managers, SceneLabel currentScene);
    // The player-state managers with content on the scene are written (in the background), the
    // in-progress scenario folder is cleared and the wallet forgets the battle to resume.
    void SaveGameAtEndScenario(const std::vector<IManager*>& managers, SceneLabel currentScene);
    // Every saveable manager resets its data, then the game-save folder is emptied. Nothing is
    // saved again here: the next save writes the reset state.
    void ResetGame(const std::vector<IManager*>& managers);
    // DataSavePath + "/" + folderName, created when missing.
    std::string GetSavePathSubfolder(std::string_view folderName) const;
    void DeleteCurrentSaveFiles();

protected:
    void Awake() override;
    // Logs the background saves that have ended.
    void Update() override;
    // Waits for the background saves.
    void OnDestroy() override;

private:
    std::unique_ptr<PathControllerBase> path_;
};
