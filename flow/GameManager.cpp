#include "flow/GameManager.h"

#include <fmt/format.h>

#include "devtools/BuildVersionSettings.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "flow/ISaveable.h"
#include "flow/IScenarioSaveable.h"
#include "flow/ManagersContentSetup.h"
#include "flow/SaveLoadManager.h"

GameManager::GameManager() {
    const BuildVersionSettings* build = BuildVersionSettings::Instance();
    isDebugBuild = build != nullptr && build->IsDebugBuild();
}

void GameManager::SaveGame() {
    if (SaveLoadManager* saves = SaveLoadManager::Instance()) {
        saves->SaveGame(managers, actualScene);
    } else {
        engine::Debug::LogError("GameManager: there is no SaveLoadManager; the game is not saved");
    }
}

void GameManager::SaveGameAtScenarioEnd() {
    if (SaveLoadManager* saves = SaveLoadManager::Instance()) {
        saves->SaveGameAtEndScenario(managers, actualScene);
    } else {
        engine::Debug::LogError("GameManager: there is no SaveLoadManager; the game is not saved");
    }
}

// The scenario manager (ScenariosManager) and its loading sequence are not built yet; these
// three hand over to it once it exists.
void GameManager::LoadGame() {
    engine::Debug::LogWarning("GameManager: there is no ScenariosManager yet; no saved battle can be resumed");
}

void GameManager::ResetGame() {
    if (SaveLoadManager* saves = SaveLoadManager::Instance()) saves->ResetGame(managers);
}

void GameManager::LoadMenuScene() { LoadMenuSceneWithoutScenarioManager(); }

void GameManager::LoadGameScene(const std::string& scenarioDirectoryName, bool isSavedScenario) {
    static_cast<void>(isSavedScenario);
    engine::Debug::LogWarning(fmt::format(
        "GameManager: there is no ScenariosManager yet; the scenario {0} cannot be loaded", scenarioDirectoryName));
}

void GameManager::InitializeMenuScene() { LoadMenuScene(); }

void GameManager::OnSceneSwitched(const engine::Scene& scene) {
    ManagerSingletonBase::OnSceneSwitched(scene);
    const ManagersContentSetup* content = ManagersContentSetup::Instance();
    const SceneLabel label =
        content != nullptr ? content->GetSceneLabelBySceneIndex(scene.buildIndex) : SceneLabel::NO_SET;
    actualScene = label;
    OnSceneLabelChanged.Raise(label);
}

void GameManager::Awake() {
    // Replaces the base hook: the game manager is found by search, never registered.
    if (GetEngine().FindObjectsOfType<GameManager>().size() > 1) {
        GetObject().SetActive(false);
        GetEngine().Destroy(&GetObject());
        return;
    }
    GetEngine().DontDestroyOnLoad(&GetObject());
    CreateManagers();
    for (IManager* manager : managers) manager->AttachEvents();
}

void GameManager::Start() {
    ManagerSingletonBase::Start();
    GetEngine().SetVSyncCount(0);
    GetEngine().SetTargetFrameRate(60);
    if (actualScene == SceneLabel::MAIN_MENU) {
        LoadMenuScene();
    } else if (actualScene == SceneLabel::GAME) {
        // The scenario-selection pop-up comes with the pop-ups; it is shown here then.
        engine::Debug::LogWarning(
            "GameManager: started in the game scene, but the scenario-selection pop-up is not built yet");
    }
}

void GameManager::CreateManagers() {
    for (const std::string& name : setup.TemplatesToCreate(isDebugBuild)) {
        engine::Object* copy = GetEngine().Instantiate(name, &GetObject());
        if (copy == nullptr) continue;  // the templates log the unknown name
        copy->SetActive(true);
        if (auto* manager = copy->GetComponent<IManager>()) managers.push_back(manager);
    }
}

void GameManager::LoadMenuSceneWithoutScenarioManager() {
    const ManagersContentSetup* content = ManagersContentSetup::Instance();
    const int menuIndex = content != nullptr ? content->GetSceneIndexByLabel(SceneLabel::MAIN_MENU) : -1;
    engine::Debug::Log(
        "GameManager: the scenario manager's loading sequence is not built yet; the player's state is loaded from "
        "the game-save folder and the main menu scene is loaded directly");
    const SaveLoadManager* saves = SaveLoadManager::Instance();
    if (saves != nullptr) {
        const std::string folder = saves->DataSavePath();
        for (IManager* manager : managers) {
            auto* saveable = dynamic_cast<SaveLoadSystem::ISaveable*>(manager);
            if (saveable == nullptr || dynamic_cast<SaveLoadSystem::IScenarioSaveable*>(manager) != nullptr) continue;
            if (saveable->IsLoaded()) saveable->Save(folder);
            if (manager->HasContentOnScene(SceneLabel::MAIN_MENU)) saveable->Load(folder);
        }
    }
    if (menuIndex < 0) return;  // the content setup has said which entry is missing
    GetEngine().GetScenes().LoadSceneAsync(menuIndex);
}
