/*
 * Ties template names to functions that put the game's managers and the preloader on a root
 * object, so that scenes and the game manager's lists can create them by name. Managers that need
 * no setup go through one small helper, while the others have their own function that also fills
 * in settings, flags or drawing parts. Those functions run when an object is built, after
 * registration has returned, so they capture what they need by value. The screens' templates are
 * registered last and share one set of layout files.
 */
#include "gameroot/GameTemplates.h"

#include <string>
#include <utility>

#include "ai/AIManager.h"
#include "content/AudioManager.h"
#include "content/LanguageManager.h"
#include "content/TutorialManager.h"
#include "content/UILayoutFiles.h"
#include "devtools/GameCheats.h"
#include "devtools/KAPCheatsManager.h"
#include "devtools/KAPCheatsRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "flow/AppLifecycleManager.h"
#include "flow/CameraManager.h"
#include "flow/GameEventsManager.h"
#include "flow/GameManager.h"
#include "flow/GameManagerSetup.h"
#include "flow/InGameEvents.h"
#include "flow/InputManager.h"
#include "flow/SaveLoadManager.h"
#include "flow/ScenarioDataManager.h"
#include "flow/SelectingManager.h"
#include "flow/TimeManager.h"
#include "gameroot/GameLinks.h"
#include "progression/AchievementsManager.h"
#include "progression/PlayerManager.h"
#include "progression/TechnologyTreeManager.h"
#include "scenarios/ScenariosManager.h"
#include "scenarios/StreamingAssetsManager.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "simulation/MapManager.h"
#include "simulation/ParentsManager.h"
#include "ui/battle/BattleHudSettings.h"
#include "ui/battle/BattleHudTemplates.h"
#include "ui/battle/BattleVisualizationFactory.h"
#include "ui/battle/BattleVisualizationTemplates.h"
#include "ui/cheats/CheatsMenuTemplates.h"
#include "ui/editor/EditorElementTemplates.h"
#include "ui/framework/UITemplates.h"
#include "ui/menu/PreloaderSceneController.h"
#include "ui/menu/PreloaderSceneModel.h"
#include "ui/menu/PreloaderSceneView.h"

namespace {

// Fits a manager that needs nothing beyond being added to its root. T must be a component with a
// kTypeName, and that name is the key the template is found by; a manager with a flag or settings
// to fill in needs its own function instead.
template <class T>
void RegisterManager(engine::Templates& templates) {
    templates.Register(std::string(T::kTypeName), [](engine::Object& root) { root.AddComponent<T>(); });
}

}  // namespace

void GameTemplates::Register(engine::Templates& templates, bool battleDrawings,
                             std::shared_ptr<UILayoutFiles> layouts) {
    GameLinks::Install();
    templates.Register(std::string(kGameManager), [](engine::Object& root) {
        auto* game = root.AddComponent<GameManager>();
        // Loaded each time the object is built, not at registration. It is assigned after
        // AddComponent returns, so the component's constructor cannot use it.
        game->setup = GameManagerSetup::Load();
    });
    templates.Register(std::string(kPreloader), [](engine::Object& root) {
        // The start-up scene looks for the model on this very root to hand it to the loading
        // screen, so it has to stay here and not on a child.
        root.AddComponent<PreloaderSceneModel>();
        root.AddComponent<PreloaderSceneView>();
        root.AddComponent<PreloaderSceneController>();
    });

    RegisterManager<InGameEvents>(templates);
    RegisterManager<GameEventsManager>(templates);
    RegisterManager<SaveLoadManager>(templates);
    RegisterManager<AppLifecycleManager>(templates);
    RegisterManager<LanguageManager>(templates);
    RegisterManager<AudioManager>(templates);
    RegisterManager<StreamingAssetsManager>(templates);
    RegisterManager<PlayerManager>(templates);
    RegisterManager<TechnologyTreeManager>(templates);
    RegisterManager<AchievementsManager>(templates);
    // The headless game has no one to read a tutorial, which would hold its battles still.
    templates.Register(std::string(TutorialManager::kTypeName), [battleDrawings](engine::Object& root) {
        // Not the last word on the flag: the menu scene turns it off when a start scenario is set.
        root.AddComponent<TutorialManager>()->tutorialsEnabled = battleDrawings;
    });
    RegisterManager<ParentsManager>(templates);
    // The map's drawings hang under two anchors on the map manager's own object, which lives
    // through scene changes: a scenario's drawings are made while its files are read, before
    // the game scene replaces the one being left.
    templates.Register(std::string(MapManager::kTypeName), [battleDrawings](engine::Object& root) {
        auto* map = root.AddComponent<MapManager>();
        // The game manager is looked up when the source is called, so the map needs none while it
        // is being built; without one the answer is null.
        map->SetSceneLabelSource([]() -> engine::Event<SceneLabel>* {
            GameManager* game = GameManager::Instance();
            return game != nullptr ? &game->OnSceneLabelChanged : nullptr;
        });
        if (!battleDrawings) return;
        engine::Engine& engine = root.GetEngine();
        auto* drawings = root.AddComponent<BattleVisualizationFactory>();
        drawings->SetContainers(engine.CreateObject("NodesContainer", &root),
                                engine.CreateObject("ConnectionsContainer", &root));
        // Comes after SetContainers, so the factory has both anchors before the map is given it.
        drawings->RegisterWith(*map);
    });
    RegisterManager<AIManager>(templates);
    RegisterManager<TimeManager>(templates);
    RegisterManager<ScenarioDataManager>(templates);
    RegisterManager<InputManager>(templates);
    RegisterManager<SelectingManager>(templates);
    templates.Register(std::string(CameraManager::kTypeName), [](engine::Object& root) {
        root.AddComponent<CameraManager>()->ApplySettings(CameraSettings::Load());
    });
    RegisterManager<ScenariosManager>(templates);
    // The platform's services: the interstitial rhythm and the level analytics.
    RegisterManager<ADManager>(templates);
    RegisterManager<AnalyticsManager>(templates);
    // From here on layouts is not null, which the dereference below relies on.
    if (!layouts) layouts = std::make_shared<UILayoutFiles>();
    BattleVisualizationTemplates::Register(templates, *layouts);
    // The HUD settings are fetched now, during registration, unlike the camera's, which load with
    // its object.
    BattleHudTemplates::Register(templates, BattleHudSettings::Instance(), layouts);
    // The developer's cheats menu and the editor's elements it shows on the map.
    CheatsMenuTemplates::Register(templates, layouts);
    EditorElementTemplates::Register(templates, layouts);
    KAPCheatsRegistry::Default().AddContainer<GameCheats>();
    templates.Register(std::string(KAPCheatsManager::kTypeName), [](engine::Object& root) {
        // The menu is held by its template name. This template is registered in every build, but
        // the start-up scene instantiates it only in a cheats build.
        root.AddComponent<KAPCheatsManager>()->cheatMenuGUIPrefab = std::string(CheatsMenuTemplates::kCheatsMenu);
    });
    // Moves the pointer away, so a registration that needs layouts must stand above this line.
    UITemplates::Register(templates, std::move(layouts));
}
