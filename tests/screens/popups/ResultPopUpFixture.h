/*
 * Sets up a game scene around a small battle, so that a test can win or lose a scenario at a
 * chosen time and look at the pop-up that follows. The constructor installs the scenario
 * catalogue, the language and the templates, loads the game scene, and only then fetches the
 * managers through their Instance calls. Win and Lose start the battle with the clock at the given
 * time and report one side to the events manager. The catalogue override is static and is taken
 * back by the destructor, so fixtures should live one after another, not side by side.
 */
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/MementoReader.h"
#include "content/FilesContainerSetup.h"
#include "content/LanguageManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/files/Prefs.h"
#include "flow/FlowTestSupport.h"
#include "flow/GameEventsManager.h"
#include "flow/GameManager.h"
#include "flow/InGameEvents.h"
#include "flow/ScenarioDataManager.h"
#include "flow/TimeManager.h"
#include "flow/TimeManagerMemento.h"
#include "gameroot/GameTemplates.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenarioInfo.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "screens/popups/PopUpClicks.h"
#include "screens/popups/ScriptedAdverts.h"
#include "services/MobileServicesManager.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/ParentsContentSettings.h"
#include "support/BattleFixture.h"
#include "support/ScratchFolder.h"
#include "support/SourceTree.h"
#include "ui/popups/PopUpManager.h"

namespace popuptest {

// The scene indexes have to agree with the constructor, which registers 0 to 3 and loads 2, listed
// here as GAME. The manager names are the same strings that the ResultGameManager template puts
// into its collections.
inline constexpr std::string_view kResultContent = R"({
    "managersCollection": [
        {"managerType": "SaveLoadManager", "sceneExist": "NO_SET"},
        {"managerType": "PlayerManager", "sceneExist": ["MAIN_MENU", "GAME"], "saveFileName": "PlayerManagerSave"},
        {"managerType": "InGameEvents", "sceneExist": "NO_SET"},
        {"managerType": "GameEventsManager", "sceneExist": "GAME"},
        {"managerType": "TimeManager", "sceneExist": ["GAME", "SCENARIO_EDITOR"], "saveFileName": "TimeManagerSave"},
        {"managerType": "ScenarioDataManager", "sceneExist": ["GAME", "SCENARIO_EDITOR"],
         "saveFileName": "ScenarioDataManagerSave"},
        {"managerType": "ScenariosManager", "sceneExist": "NO_SET"},
        {"managerType": "PopUpManager", "sceneExist": "NO_SET"}
    ],
    "scenesInfoCollection": [
        {"sceneIndex": 0, "label": "NO_SET"},
        {"sceneIndex": 1, "label": "MAIN_MENU"},
        {"sceneIndex": 2, "label": "GAME"},
        {"sceneIndex": 3, "label": "SCENARIO_EDITOR"}
    ]
})";

// A won or lost battle in the game: the real managers of the end of a scenario, the pop-up
// manager with the game's templates, the shipped texts in the language asked for, a catalogue
// of two scenarios (the first one is played; `lastScenario` plays the second, which has none
// after it), the thresholds 120 s / 90 s / 60 s with a developer's time of 75 s, and an advert
// network that ends every advert as the test says.
class ResultPopUpFixture {
public:
    static constexpr int kFirstScenarioId = 701;
    static constexpr int kSecondScenarioId = 702;

    explicit ResultPopUpFixture(Language language = Language::EN, bool lastScenario = false) {
        // The order numbers 1 and 2 decide which scenario counts as the next one. The override is
        // in place before any manager is created, so they all meet this catalogue.
        ScenariosContentSettings catalogue;
        catalogue.AddScenario(Scenario("ResultsFirst", "SCENARIO_NAME_FIRST_LIGHT", kFirstScenarioId, 1));
        catalogue.AddScenario(Scenario("ResultsSecond", "SCENARIO_NAME_SILENT_ORBIT", kSecondScenarioId, 2));
        ScenariosContentSettings::SetOverride(std::move(catalogue));

        engine::Engine& engine = battle.engine;
        // The map's object is kept across the LoadScene call below; StartBattle still needs the
        // battle afterwards.
        engine.DontDestroyOnLoad(&battle.map->GetObject());
        AddEventSystem(engine);
        StartLanguage(language);
        GameTemplates::Register(engine.GetTemplates());
        // The scenes are registered with builders that do nothing. What lives in them comes from
        // the managers and from the battle fixture.
        for (int index = 0; index < 4; ++index) {
            engine.GetScenes().RegisterScene(index, "Scene", [](engine::Engine&) {});
        }
        engine.GetTemplates().Register("ResultGameManager", [](engine::Object& root) {
            auto* game = root.AddComponent<GameManager>();
            game->setup.eventsCollection = {"InGameEvents", "GameEventsManager"};
            game->setup.managersCollection = {"SaveLoadManager",     "PlayerManager",    "TimeManager",
                                              "ScenarioDataManager", "ScenariosManager", "PopUpManager"};
        });
        game = engine.Instantiate("ResultGameManager")->GetComponent<GameManager>();
        engine.GetScenes().LoadScene(2);
        engine.Tick();

        // These pointers are read after the scene load and one tick. Moving them up would ask for
        // managers before the game scene had been entered.
        events = GameEventsManager::Instance();
        clock = TimeManager::Instance();
        data = ScenarioDataManager::Instance();
        player = PlayerManager::Instance();
        scenarios = ScenariosManager::Instance();
        popUps = PopUpManager::Instance();
        services = MobileServicesManager::Instance();
        // The services manager owns the provider and `adverts` only borrows it. A test that sets
        // another provider must not use `adverts` after that.
        adverts = ScriptedAdverts::InstallOn(*services, AdvertOutcome::Completes);

        scenarios->SetScenarioInfo(ScenariosContentSettings::Instance().GetScenarioInfoById(
            lastScenario ? kSecondScenarioId : kFirstScenarioId));
        // Thresholds and developer's time are in milliseconds, the unit Win and Lose take as well:
        // 75000 is shown as 01:15.
        data->OneStarRewardData().SetTimeThreshold(120000.0f);
        data->TwoStarRewardData().SetTimeThreshold(90000.0f);
        data->ThreeStarRewardData().SetTimeThreshold(60000.0f);
        data->SetDevTime(75000.0f);
    }
    ~ResultPopUpFixture() { ScenariosContentSettings::SetOverride(std::nullopt); }
    ResultPopUpFixture(const ResultPopUpFixture&) = delete;
    ResultPopUpFixture& operator=(const ResultPopUpFixture&) = delete;

    engine::Engine& Engine() { return battle.engine; }

    // The player's node and one computer node, loaded as a battle, with the clock started at
    // `timeMs`.
    void StartBattle(float timeMs) {
        // The first argument is the side that owns the node, the same number that Win and Lose
        // pass to battle.Parent.
        battle.AddNode(1, 0.0f, 0.0f, 20);
        battle.AddNode(2, 4.0f, 0.0f, 5);
        battle.Connect(0, 1);
        battle.StartBattle();
        events->LoadContent();
        // The start time goes in through the clock's own memento, so the test needs no waiting:
        // 95000 puts the clock at 95 s at once. ADD_FAILURE marks the test as failed but does not
        // leave the method.
        TimeManagerMemento memento;
        const nlohmann::json saved = {{"currentMsCounterSave", SaveLoadSystem::MementoWriter::Float(timeMs)}};
        SaveLoadSystem::MementoReader reader(saved);
        if (!memento.FromJson(reader)) ADD_FAILURE() << "the clock's memento was not read";
        clock->LoadManager(memento);
        // Comes after LoadManager, so the clock already holds the wanted time when it is told that
        // the scenario has loaded.
        clock->OnGameScenarioLoadedHandler();
    }
    // The computer side reports itself out: the real win sequence runs.
    void Win(float timeMs) {
        StartBattle(timeMs);
        events->CheckGameOverState(battle.Parent(2));
    }
    // The mirror of Win: the player's own side, parent 1, is the one reported, and the loss
    // sequence follows.
    void Lose(float timeMs) {
        StartBattle(timeMs);
        events->CheckGameOverState(battle.Parent(1));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine().Tick();
    }
    // Advances the game by one frame, which tests that count frames must add in. True means that
    // the click was delivered, not that the button reacted: a tap on a locked button returns true
    // as well.
    bool TapButton(const ButtonBase* button) { return Tap(Engine(), button); }
    int KPoints() const { return player->Wallet().KPointsAmmount(); }

    static ScenarioInfo Scenario(const char* directory, const char* nameKey, int id, int orderNo) {
        ScenarioInfo info(directory, nameKey, id);
        info.SetOrderNo(orderNo);
        return info;
    }

private:
    void StartLanguage(Language language) {
        languageSetup.contentRoot = std::filesystem::path(test_support::SourceTreePath()) / "data";
        languageSetup.filesCollection = {{FilesContainerSetup::FileType::TEXTS, "Texts/Game.txt"},
                                         {FilesContainerSetup::FileType::TEXTS, "Texts/ResultPopUps.txt"},
                                         {FilesContainerSetup::FileType::TEXTS, "Texts/TreeScreen.txt"}};
        engine::Object* object = battle.engine.CreateObject("LanguageManager");
        battle.engine.DontDestroyOnLoad(object);
        // The object stays inactive until language, prefs and files are all set, so nothing that
        // runs on activation meets half-filled fields.
        object->SetActive(false);
        languages = object->AddComponent<LanguageManager>();
        languages->language = language;
        // Keeps the language of the machine that runs the tests from replacing the one asked for.
        languages->useSystemLanguage = false;
        languages->prefs = &prefs;
        languages->filesSetup = &languageSetup;
        object->SetActive(true);
    }

    // Its constructor asks for both settings instances. As the first member it does so before the
    // content scope below is set up.
    struct ShippedBattleContent {
        ShippedBattleContent() {
            NodeContentSettings::Instance();
            ParentsContentSettings::Instance();
        }
    };

    // The order of these members matters. prefsFolder must exist before prefs takes a path in it.
    // The battle, whose engine holds the LanguageManager, is declared later and so destroyed
    // first, while prefs and languageSetup, which that manager points to, are still alive.
    ShippedBattleContent shippedBattleContent;
    flowtest::ContentSetupScope content{kResultContent};
    ScratchFolder prefsFolder;
    engine::Prefs prefs{prefsFolder / "prefs.json"};
    FilesContainerSetup languageSetup;

public:
    BattleFixture battle{1};
    // Borrowed pointers, filled by the constructor and not to be deleted here. They are good for
    // as long as the engine inside `battle` keeps the objects.
    LanguageManager* languages = nullptr;
    GameManager* game = nullptr;
    GameEventsManager* events = nullptr;
    TimeManager* clock = nullptr;
    ScenarioDataManager* data = nullptr;
    PlayerManager* player = nullptr;
    ScenariosManager* scenarios = nullptr;
    PopUpManager* popUps = nullptr;
    MobileServicesManager* services = nullptr;
    ScriptedAdverts* adverts = nullptr;
};

}  // namespace popuptest
