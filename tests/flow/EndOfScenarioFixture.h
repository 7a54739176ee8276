#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "flow/ClockTestSupport.h"
#include "flow/FlowTestSupport.h"
#include "flow/GameEventsManager.h"
#include "flow/GameManager.h"
#include "flow/InGameEvents.h"
#include "flow/SaveLoadManager.h"
#include "flow/ScenarioDataManager.h"
#include "flow/TimeManager.h"
#include "progression/PlayerManager.h"
#include "progression/PlayerManagerMemento.h"
#include "scenarios/ScenarioInfo.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/ParentsContentSettings.h"
#include "support/BattleFixture.h"

namespace clocktest {

// A battle (BattleFixture) inside a game: the game manager with the save and player managers,
// both event hubs, the clock and the reward data, the result pop-ups and the leaderboard
// standing in for their managers, a current scenario (id 501, order 1, thresholds 3 s, 2 s,
// 1 s), and the game scene active.
class EndOfScenarioFixture {
public:
    explicit EndOfScenarioFixture(int computerParents) : battle(computerParents) {
        engine::Engine& engine = battle.engine;
        // The battle's managers and the stand-ins live through the scene change below.
        engine.DontDestroyOnLoad(&battle.map->GetObject());
        engine::Object* standIns = engine.CreateObject("StandIns");
        engine.DontDestroyOnLoad(standIns);
        popUps = standIns->AddComponent<RecordingPopUps>();
        leaderboard = standIns->AddComponent<RecordingLeaderboard>();
        popUps->log = &steps;
        leaderboard->log = &steps;

        game = &StartGame(engine);
        engine.GetScenes().LoadScene(2);
        events = GameEventsManager::Instance();
        inGame = InGameEvents::Instance();
        clock = TimeManager::Instance();
        data = ScenarioDataManager::Instance();
        player = PlayerManager::Instance();

        scenario.SetId(501);
        scenario.SetOrderNo(1);
        data->SetCurrentScenarioQuery([this] { return &scenario; });
        data->OneStarRewardData().SetTimeThreshold(3000.0f);
        data->TwoStarRewardData().SetTimeThreshold(2000.0f);
        data->ThreeStarRewardData().SetTimeThreshold(1000.0f);
    }

    // The battle's load as the scene loader runs it: the map and the parents, then the sides in
    // play, then the scenario-loaded notice that starts the clock.
    void StartBattle() {
        battle.StartBattle();
        events->LoadContent();
        clock->OnGameScenarioLoadedHandler();
    }

    // Notes every step of the end of a scenario that a listener can see, in order.
    void RecordSteps() {
        inGame->OnTimePaused.Subscribe([this](bool paused) { steps.Note(paused ? "pause" : "resume"); });
        events->OnPlayerWinScenario.Subscribe([this](float) { steps.Note("win event"); });
        events->OnPlayerLooseScenario.Subscribe([this] { steps.Note("lose event"); });
        player->Wallet().OnKPointsChanged.Subscribe(
            [this](int value) { steps.Note("k-points " + std::to_string(value)); });
        player->Wallet().OnFinishedLvlsUpdate.Subscribe([this] { steps.Note("record"); });
        SaveLoadManager::Instance()->OnSaveCompleted.Subscribe([this] { steps.Note("save"); });
    }

    std::filesystem::path PlayerSaveFile() const {
        return content.DataHome() / "GameSave" / "PlayerManagerSave.corVane";
    }
    // The player's state as the next start of the game reads it from disk.
    std::optional<PlayerManagerMemento> PlayerSaveOnDisk() const {
        SaveLoadManager* saves = SaveLoadManager::Instance();
        return saves->GetSavedManagerMemento<PlayerManagerMemento>("PlayerManagerSave", saves->DataSavePath());
    }
    std::string PlayerSaveText() const {
        std::ifstream file(PlayerSaveFile());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The battle's shipped content is read (once per process) before the content scope points
    // the shipped data at a folder that holds only the managers' setup.
    struct ShippedBattleContent {
        ShippedBattleContent() {
            NodeContentSettings::Instance();
            ParentsContentSettings::Instance();
        }
    };

    ShippedBattleContent shippedBattleContent;
    flowtest::ContentSetupScope content{kContent};
    StepLog steps;
    ScenarioInfo scenario;
    BattleFixture battle;
    GameManager* game = nullptr;
    GameEventsManager* events = nullptr;
    InGameEvents* inGame = nullptr;
    TimeManager* clock = nullptr;
    ScenarioDataManager* data = nullptr;
    PlayerManager* player = nullptr;
    RecordingPopUps* popUps = nullptr;
    RecordingLeaderboard* leaderboard = nullptr;
};

}  // namespace clocktest
