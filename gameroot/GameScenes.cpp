#include "gameroot/GameScenes.h"

#include <string>
#include <string_view>
#include <utility>

#include "common/ManagersContentSetup.h"
#include "content/TutorialManager.h"
#include "content/TutorialTriggerComponent.h"
#include "devtools/KAPCheatsBuild.h"
#include "devtools/KAPCheatsManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Object.h"
#include "engine/widgets/EventSystem.h"
#include "flow/BattleTimelineRecorder.h"
#include "gameroot/GameTemplates.h"
#include "ui/battle/BattleHudTemplates.h"
#include "ui/menu/MainMenuTemplates.h"
#include "ui/menu/MenuEntry.h"
#include "ui/menu/PreloaderSceneModel.h"
#include "ui/popups/EntryTemplates.h"
#include "ui/popups/LoadingScreenView.h"

namespace {

std::string& StartScenarioSlot() {
    static std::string folder;
    return folder;
}

void RegisterLabelled(
    engine::Engine& engine, const ManagersContentSetup* content, SceneLabel label, std::string name,
    engine::SceneManager::SceneBuilder builder = [](engine::Engine&) {}) {
    if (content == nullptr) return;
    const int index = content->GetSceneIndexByLabel(label);
    if (index < 0) return;  // logged by the content setup
    engine.GetScenes().RegisterScene(index, std::move(name), std::move(builder));
}

constexpr float kGameCameraZ = -10.0f;
constexpr std::string_view kStarFieldBackground = "StarFieldBackground";

// The battle: the camera the map is seen through, the interface's event system, the HUD and
// the drag-to-send controller (in the world, beside the canvas, because its line is drawn
// on the map), the star field behind everything when its template is there, the recorder of
// the nodes each side holds, for the result's chart, and the trigger of the gameplay
// introduction. The game speed starts at x1.
void BuildGameScene(engine::Engine& engine) {
    engine.SetTimeScale(1.0f);
    engine::Object* camera = engine.CreateObject("Main Camera");
    camera->GetTransform().SetPosition({0.0f, GameScenes::kGameCameraY, kGameCameraZ});
    camera->AddComponent<engine::Camera>();
    engine.CreateObject("EventSystem")->AddComponent<engine::EventSystem>()->screenSize = engine.ScreenSize();
    if (engine.GetTemplates().Contains(kStarFieldBackground)) engine.Instantiate(kStarFieldBackground);
    engine.Instantiate(BattleHudTemplates::kBattleHud);
    engine.Instantiate(BattleHudTemplates::kGameUIInput);
    engine.CreateObject("BattleTimeline")->AddComponent<BattleTimelineRecorder>();
    engine.CreateObject("GameplayIntroTrigger")->AddComponent<TutorialTriggerComponent>()->targetTutorial =
        TutorialType::GAMEPLAY_INTRO;
}

}  // namespace

void GameScenes::SetStartScenario(std::string folder) { StartScenarioSlot() = std::move(folder); }

const std::string& GameScenes::StartScenario() { return StartScenarioSlot(); }

void GameScenes::BuildStartupScene(engine::Engine& engine) {
    // The consent dialog may be answered here, before the menu.
    engine.CreateObject("EventSystem")->AddComponent<engine::EventSystem>()->screenSize = engine.ScreenSize();
    engine.Instantiate(GameTemplates::kGameManager);
    // Only a cheats build (debug, or started with --cheats) has the cheats menu; it is no
    // manager of the game's list, so no sequence visits it.
    if (KAPCheatsBuild::IsCheatsBuild()) engine.Instantiate(KAPCheatsManager::kTypeName);
    engine::Object* preloader = engine.Instantiate(GameTemplates::kPreloader);
    engine::Object* screen = engine.Instantiate(EntryTemplates::kLoadingScreen);
    if (preloader != nullptr && screen != nullptr) {
        if (auto* view = screen->GetComponent<LoadingScreenView>()) {
            view->preloader = preloader->GetComponent<PreloaderSceneModel>();
        }
    }
}

void GameScenes::BuildMenuScene(engine::Engine& engine) {
    engine.CreateObject("EventSystem")->AddComponent<engine::EventSystem>()->screenSize = engine.ScreenSize();
    engine.Instantiate(MainMenuTemplates::kMainMenu);
    if (!StartScenarioSlot().empty()) {
        engine.CreateObject("MenuEntry")->AddComponent<MenuEntry>()->startScenario =
            std::exchange(StartScenarioSlot(), std::string());
        // A developer's start straight into a battle is there to look at the battle.
        if (TutorialManager* tutorials = TutorialManager::Instance()) tutorials->tutorialsEnabled = false;
    }
}

void GameScenes::Register(engine::Engine& engine, bool battleDrawings, std::shared_ptr<UILayoutFiles> layouts) {
    GameTemplates::Register(engine.GetTemplates(), battleDrawings, std::move(layouts));
    engine.GetScenes().RegisterScene(kStartupSceneIndex, "Startup", BuildStartupScene);
    const ManagersContentSetup* content = ManagersContentSetup::Instance();
    RegisterLabelled(engine, content, SceneLabel::MAIN_MENU, "MainMenu", BuildMenuScene);
    RegisterLabelled(engine, content, SceneLabel::GAME, "Game", BuildGameScene);
    RegisterLabelled(engine, content, SceneLabel::SCENARIO_EDITOR, "ScenarioEditor");
}
