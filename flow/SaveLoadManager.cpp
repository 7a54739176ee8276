/*
 * Runs the whole-game save, the save at a scenario's end and the reset over the manager list it is
 * given, asking each manager by cast whether it is saveable and whether it belongs to the
 * scenario. Awake has to run first, since it makes the path controller that every folder comes
 * from. Steps that delete files first wait for the background writes, or a late write could bring
 * a deleted file back.
 */
#include "flow/SaveLoadManager.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "common/ISaveable.h"
#include "common/IScenarioSaveable.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "flow/AndroidPathController.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenarioFilePath.h"

void SaveLoadManager::Awake() {
    ManagerSingletonBase::Awake();
    path_ = std::make_unique<AndroidPathController>();
    // The save folder is set up before this store registers as the current one, so code that
    // reaches it that way finds a usable path.
    path_->Init();
    RegisterCurrent(*this);
}

void SaveLoadManager::Update() { DeliverBackgroundWrites(); }

void SaveLoadManager::OnDestroy() {
    // Quitting waits for the saves still being written.
    FinishBackgroundWrites();
    ForgetCurrent(*this);
    ManagerSingletonBase::OnDestroy();
}

std::string SaveLoadManager::DataSavePath() const { return path_ != nullptr ? path_->DataSavePath : std::string(); }

void SaveLoadManager::SaveGame(const std::vector<IManager*>& managers, SceneLabel currentScene) {
    const std::string folder = DataSavePath();
    for (IManager* manager : managers) {
        const bool hasContent = manager->HasContentOnScene(currentScene);
        // A battle's own state is written by the scenario saving, never into the game-save folder.
        if (currentScene == SceneLabel::GAME && dynamic_cast<SaveLoadSystem::IScenarioSaveable*>(manager) != nullptr) {
            continue;
        }
        auto* saveable = dynamic_cast<SaveLoadSystem::ISaveable*>(manager);
        if (saveable != nullptr && hasContent) saveable->Save(folder);
    }
    // In a background save this is raised while files may still be being written, so listeners
    // cannot take it as proof that they are on disk.
    OnSaveCompleted.Raise();
}

void SaveLoadManager::SaveGameInBackground(const std::vector<IManager*>& managers, SceneLabel currentScene) {
    // Works by its lifetime: saves made until the end of this function are written in the
    // background. It has to be a named local, as a temporary would end before SaveGame runs.
    BackgroundSaves background(*this);
    SaveGame(managers, currentScene);
}

void SaveLoadManager::SaveGameAtEndScenario(const std::vector<IManager*>& managers, SceneLabel currentScene) {
    const std::string folder = DataSavePath();
    // The battle's last frame does not wait for the disk; the in-progress folder is cleared
    // below only once the saves queued before this one (a pause's) have landed.
    FinishBackgroundWrites();
    BackgroundSaves background(*this);
    for (IManager* manager : managers) {
        auto* saveable = dynamic_cast<SaveLoadSystem::ISaveable*>(manager);
        // Scenario-saveable managers are left out whatever the scene is, while SaveGame leaves
        // them out in the game scene only.
        if (saveable == nullptr || dynamic_cast<SaveLoadSystem::IScenarioSaveable*>(manager) != nullptr) continue;
        if (!manager->HasContentOnScene(currentScene)) continue;
        saveable->Save(folder);
        engine::Debug::Log(CommonExtensions::SetColor(
            fmt::format("Manager: {0} - zapisany po zakonczeniu scenariusza", manager->TypeName()),
            engine::Color::Magenta()));
    }
    ScenarioFilePath::ClearScenarioPlayerSave();
    // -1 stands for no battle to resume.
    if (PlayerManager* player = PlayerManager::Instance()) player->Wallet().SetCurrentSavedLvlId(-1);
    OnSaveCompleted.Raise();
}

void SaveLoadManager::ResetGame(const std::vector<IManager*>& managers) {
    // A save still queued from before the reset must not land after it.
    FinishBackgroundWrites();
    for (IManager* manager : managers) {
        if (auto* saveable = dynamic_cast<SaveLoadSystem::ISaveable*>(manager)) saveable->ResetGameData();
        engine::Debug::Log(CommonExtensions::SetColor(fmt::format("Manager: {0} - zresetowany", manager->TypeName()),
                                                      engine::Color::Magenta()));
    }
    // Comes after the resets, so that anything written to the folder during them is removed too.
    DeleteCurrentSaveFiles();
    OnResetCompleted.Raise();
}

// The path is returned even when the folder could not be created; the failure is only logged. The
// error_code overloads report file system errors without throwing.
std::string SaveLoadManager::GetSavePathSubfolder(std::string_view folderName) const {
    const std::string path = fmt::format("{0}/{1}", DataSavePath(), folderName);
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
        std::filesystem::create_directories(path, error);
        if (error) engine::Debug::LogError(fmt::format("Cannot create the save folder {}: {}", path, error.message()));
    }
    return path;
}

void SaveLoadManager::DeleteCurrentSaveFiles() {
    // Waits by itself because it can also be called on its own, outside ResetGame.
    FinishBackgroundWrites();
    if (path_ != nullptr) path_->ResetDataPathContent();
}
