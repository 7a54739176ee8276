#include "flow/GameManager.h"

#include <utility>

#include <fmt/format.h>

#include "common/BuildVersionSettings.h"
#include "common/CommonExtensions.h"
#include "common/Constants.h"
#include "common/ManagersContentSetup.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "flow/IConfirmationPopUps.h"
#include "flow/IScenarioSelectPopUps.h"
#include "flow/SaveLoadManager.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"

GameManager::GameManager() {
    const BuildVersionSettings* build = BuildVersionSettings::Instance();
    // Without build settings the game counts as a non-debug build, so the debug-only templates are
    // not created.
    isDebugBuild = build != nullptr && build->IsDebugBuild();
}

void GameManager::SaveGame() { Save(false); }

void GameManager::SaveGameInBackground() { Save(true); }

void GameManager::Save(bool inBackground) {
    // A battle left half-way is kept first, so the wallet saved below names it as the one to
    // resume. It is swapped in as a whole folder, so it is written on the spot.
    if (actualScene == SceneLabel::GAME) {
        if (ScenariosManager* scenarios = ScenariosManager::Instance()) scenarios->SaveRunningBattle(managers);
    }
    if (SaveLoadManager* saves = SaveLoadManager::Instance()) {
        if (inBackground) {
            saves->SaveGameInBackground(managers, actualScene);
        } else {
            saves->SaveGame(managers, actualScene);
        }
    } else {
        engine::Debug::LogError("GameManager: there is no SaveLoadManager; the game is not saved");
    }
}

// Unlike SaveGame, this never stores the running battle, even though the scene label may still be
// GAME: the battle has just ended and is not to be resumed.
void GameManager::SaveGameAtScenarioEnd() {
    if (SaveLoadManager* saves = SaveLoadManager::Instance()) {
        saves->SaveGameAtEndScenario(managers, actualScene);
    } else {
        engine::Debug::LogError("GameManager: there is no SaveLoadManager; the game is not saved");
    }
}

void GameManager::LoadGame() {
    if (ScenariosManager* scenarios = ScenariosManager::Instance()) {
        scenarios->LoadSavedOfficialScenario(managers);
    } else {
        engine::Debug::LogError("GameManager: there is no ScenariosManager; no saved battle can be resumed");
    }
}

void GameManager::ResetGame() {
    if (SaveLoadManager* saves = SaveLoadManager::Instance()) saves->ResetGame(managers);
}

void GameManager::LoadMenuScene() {
    if (ScenariosManager* scenarios = ScenariosManager::Instance()) {
        scenarios->LoadMenuScene(managers);
    } else {
        engine::Debug::LogError("GameManager: there is no ScenariosManager; the main menu cannot be loaded");
    }
}

bool GameManager::LoadGameScene(const std::string& scenarioDirectoryName, bool isSavedScenario) {
    static_cast<void>(isSavedScenario);
    // Every start of a new battle comes here (level select, scenario list, next scenario, skip),
    // so a saved battle is never replaced without the player's word.
    const PlayerManager* player = PlayerManager::Instance();
    const int savedId = player != nullptr ? player->Wallet().CurrentSavedLvlId() : Constants::DEFAULT_ID;
    if (savedId != Constants::DEFAULT_ID) {
        const ScenariosContentSettings& catalogue = ScenariosContentSettings::Instance();
        const ScenarioInfo saved = catalogue.GetScenarioInfoById(savedId);
        const ScenarioInfo target = catalogue.GetScenarioInfoByDirectory(scenarioDirectoryName);
        const bool otherScenario = target.ScenarioDirectoryName() != saved.ScenarioDirectoryName();
        // A saved id the catalogue does not hold names no battle the player could resume.
        if (!saved.ScenarioDirectoryName().empty() && otherScenario) {
            auto* popUps = GetEngine().FindObjectOfType<IConfirmationPopUps>();
            // The answer may come after a scene change: the game manager is looked up then.
            auto startAnyway = [directory = scenarioDirectoryName] {
                if (GameManager* game = GameManager::Instance()) game->StartGameScene(directory);
            };
            const std::string question = ReplaceSavedBattleQuestion(saved.ScenarioNameKey());
            if (popUps != nullptr && popUps->AskConfirmation(question, std::move(startAnyway), {})) return false;
        }
    }
    StartGameScene(scenarioDirectoryName);
    return true;
}

std::string GameManager::ReplaceSavedBattleQuestion(const std::string& savedScenarioNameKey) {
    const std::string pattern = CommonExtensions::Localize(std::string(kReplaceSavedBattleKey));
    const std::string name = CommonExtensions::Localize(savedScenarioNameKey);
    try {
        return fmt::format(fmt::runtime(pattern), name);
    } catch (const fmt::format_error& error) {
        engine::Debug::LogWarning(
            fmt::format("GameManager: the text of {0} is not a format ({1})", kReplaceSavedBattleKey, error.what()));
        return pattern;
    }
}

void GameManager::StartGameScene(const std::string& scenarioDirectoryName) {
    if (ScenariosManager* scenarios = ScenariosManager::Instance()) {
        scenarios->LoadOfficialScenario(managers, scenarioDirectoryName);
    } else {
        engine::Debug::LogError(fmt::format(
            "GameManager: there is no ScenariosManager; the scenario {0} cannot be loaded", scenarioDirectoryName));
    }
}

void GameManager::InitializeMenuScene() { LoadMenuScene(); }

void GameManager::OnSceneSwitched(const engine::Scene& scene) {
    ManagerSingletonBase::OnSceneSwitched(scene);
    const ManagersContentSetup* content = ManagersContentSetup::Instance();
    // Without a ManagersContentSetup the label falls back to NO_SET, and that is announced like
    // any other change.
    const SceneLabel label =
        content != nullptr ? content->GetSceneLabelBySceneIndex(scene.buildIndex) : SceneLabel::NO_SET;
    // Stored before the event is raised, so a listener that asks ActualSetScene gets the new scene
    // and not the one just left.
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
    // Attaching waits until the whole list is built, because managers look each other up in
    // AttachEvents. GameEventsManager needs ParentsManager there and InGameEvents needs
    // MapManager; attached inside the creation loop, they would miss a manager created later.
    for (IManager* manager : managers) manager->AttachEvents();
}

void GameManager::Start() {
    ManagerSingletonBase::Start();
    GetEngine().SetVSyncCount(0);
    GetEngine().SetTargetFrameRate(60);
    if (actualScene == SceneLabel::MAIN_MENU) {
        LoadMenuScene();
    } else if (actualScene == SceneLabel::GAME) {
        // A start in the game scene has no scenario to play: the player picks one from the list.
        IScenarioSelectPopUps* popUps = GetEngine().FindObjectOfType<IScenarioSelectPopUps>();
        if (popUps == nullptr || popUps->ShowScenarioSelectPopUp() == nullptr) {
            engine::Debug::LogWarning(
                "GameManager: started in the game scene without a scenario to play; nothing is loaded");
        }
    }
}

// Fills the list in the order of the template names, which later sequences rely on. The pointers
// refer to components of the created objects; the list does not own them.
void GameManager::CreateManagers() {
    for (const std::string& name : setup.TemplatesToCreate(isDebugBuild)) {
        engine::Object* copy = GetEngine().Instantiate(name, &GetObject());
        if (copy == nullptr) continue;  // the templates log the unknown name
        copy->SetActive(true);
        // A copy without an IManager component stays in the game but is not listed, so the save,
        // load and reset sequences do not visit it.
        if (auto* manager = copy->GetComponent<IManager>()) managers.push_back(manager);
    }
}
