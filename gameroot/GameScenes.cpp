#include "gameroot/GameScenes.h"

#include <string>
#include <utility>

#include "gameroot/GameTemplates.h"
#include "common/ManagersContentSetup.h"

namespace {

void RegisterLabelled(engine::Engine& engine, const ManagersContentSetup* content, SceneLabel label, std::string name) {
    if (content == nullptr) return;
    const int index = content->GetSceneIndexByLabel(label);
    if (index < 0) return;  // logged by the content setup
    engine.GetScenes().RegisterScene(index, std::move(name), [](engine::Engine&) {});
}

std::string startScenarioFolder;

}  // namespace

void GameScenes::SetStartScenario(std::string folder) { startScenarioFolder = std::move(folder); }

const std::string& GameScenes::StartScenario() { return startScenarioFolder; }

void GameScenes::Register(engine::Engine& engine, bool battleDrawings) {
    GameTemplates::Register(engine.GetTemplates(), battleDrawings);
    engine.GetScenes().RegisterScene(kStartupSceneIndex, "Startup", [](engine::Engine& built) {
        built.Instantiate(GameTemplates::kGameManager);
        built.Instantiate(GameTemplates::kPreloader);
    });
    const ManagersContentSetup* content = ManagersContentSetup::Instance();
    RegisterLabelled(engine, content, SceneLabel::MAIN_MENU, "MainMenu");
    RegisterLabelled(engine, content, SceneLabel::GAME, "Game");
    RegisterLabelled(engine, content, SceneLabel::SCENARIO_EDITOR, "ScenarioEditor");
}
