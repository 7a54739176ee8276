#include "gameroot/GameScenes.h"

#include <string>
#include <string_view>
#include <utility>

#include "gameroot/GameTemplates.h"
#include "common/ManagersContentSetup.h"
#include "engine/core/Camera.h"
#include "engine/core/Object.h"
#include "engine/widgets/EventSystem.h"
#include "ui/BattleHudTemplates.h"

namespace {

void RegisterLabelled(engine::Engine& engine, const ManagersContentSetup* content, SceneLabel label, std::string name) {
    if (content == nullptr) return;
    const int index = content->GetSceneIndexByLabel(label);
    if (index < 0) return;  // logged by the content setup
    engine.GetScenes().RegisterScene(index, std::move(name), [](engine::Engine&) {});
}

constexpr float kGameCameraZ = -10.0f;
constexpr std::string_view kStarFieldBackground = "StarFieldBackground";

// The battle: the camera the map is seen through, the interface's event system, the HUD and
// the drag-to-send controller (in the world, beside the canvas, because its line is drawn
// on the map), and the star field behind everything when its template is there. The game
// speed starts at x1.
void BuildGameScene(engine::Engine& engine) {
    engine.SetTimeScale(1.0f);
    engine::Object* camera = engine.CreateObject("Main Camera");
    camera->GetTransform().SetPosition({0.0f, 0.0f, kGameCameraZ});
    camera->AddComponent<engine::Camera>();
    engine.CreateObject("EventSystem")->AddComponent<engine::EventSystem>()->screenSize = engine.ScreenSize();
    if (engine.GetTemplates().Contains(kStarFieldBackground)) engine.Instantiate(kStarFieldBackground);
    engine.Instantiate(BattleHudTemplates::kBattleHud);
    engine.Instantiate(BattleHudTemplates::kGameUIInput);
}

void RegisterGameScene(engine::Engine& engine, const ManagersContentSetup* content) {
    if (content == nullptr) return;
    const int index = content->GetSceneIndexByLabel(SceneLabel::GAME);
    if (index < 0) return;  // logged by the content setup
    engine.GetScenes().RegisterScene(index, "Game", BuildGameScene);
}

}  // namespace

void GameScenes::Register(engine::Engine& engine, bool battleDrawings) {
    GameTemplates::Register(engine.GetTemplates(), battleDrawings);
    engine.GetScenes().RegisterScene(kStartupSceneIndex, "Startup", [](engine::Engine& built) {
        built.Instantiate(GameTemplates::kGameManager);
        built.Instantiate(GameTemplates::kPreloader);
    });
    const ManagersContentSetup* content = ManagersContentSetup::Instance();
    RegisterLabelled(engine, content, SceneLabel::MAIN_MENU, "MainMenu");
    RegisterGameScene(engine, content);
    RegisterLabelled(engine, content, SceneLabel::SCENARIO_EDITOR, "ScenarioEditor");
}
