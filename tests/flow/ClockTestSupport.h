#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/MementoReader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "flow/GameEventsManager.h"
#include "flow/GameManager.h"
#include "flow/GameManagerSetup.h"
#include "flow/ILeaderboardReporter.h"
#include "flow/IResultPopUps.h"
#include "flow/InGameEvents.h"
#include "flow/ScenarioDataManager.h"
#include "flow/TimeManager.h"
#include "gameroot/GameTemplates.h"
#include "progression/PlayerManager.h"

namespace clocktest {

// Where every manager of the end of a scenario has content, and the four scenes.
inline constexpr std::string_view kContent = R"({
    "managersCollection": [
        {"managerType": "SaveLoadManager", "sceneExist": "NO_SET"},
        {"managerType": "PlayerManager", "sceneExist": ["MAIN_MENU", "GAME"], "saveFileName": "PlayerManagerSave"},
        {"managerType": "InGameEvents", "sceneExist": "NO_SET"},
        {"managerType": "GameEventsManager", "sceneExist": "GAME"},
        {"managerType": "TimeManager", "sceneExist": ["GAME", "SCENARIO_EDITOR"], "saveFileName": "TimeManagerSave"},
        {"managerType": "ScenarioDataManager", "sceneExist": ["GAME", "SCENARIO_EDITOR"],
         "saveFileName": "ScenarioDataManagerSave"},
        {"managerType": "MapManager", "sceneExist": ["GAME", "SCENARIO_EDITOR"], "saveFileName": "MapManagerSave"},
        {"managerType": "ParentsManager", "sceneExist": ["GAME", "SCENARIO_EDITOR"], "saveFileName": "ParentsManagerSave"}
    ],
    "scenesInfoCollection": [
        {"sceneIndex": 0, "label": "NO_SET"},
        {"sceneIndex": 1, "label": "MAIN_MENU"},
        {"sceneIndex": 2, "label": "GAME"},
        {"sceneIndex": 3, "label": "SCENARIO_EDITOR"}
    ]
})";

template <class T>
void RegisterManager(engine::Engine& engine) {
    engine.GetTemplates().Register(std::string(T::kTypeName), [](engine::Object& root) { root.AddComponent<T>(); });
}

// The game's templates and the four (empty) scenes, and a game manager that creates the save
// manager, the player manager, both event hubs, the clock and the reward data, in that order.
inline GameManager& StartGame(engine::Engine& engine) {
    GameTemplates::Register(engine.GetTemplates());
    RegisterManager<InGameEvents>(engine);
    RegisterManager<GameEventsManager>(engine);
    RegisterManager<TimeManager>(engine);
    RegisterManager<ScenarioDataManager>(engine);
    for (int index = 0; index < 4; ++index) engine.GetScenes().RegisterScene(index, "Scene", [](engine::Engine&) {});
    engine.GetTemplates().Register("ClockGameManager", [](engine::Object& root) {
        auto* game = root.AddComponent<GameManager>();
        game->setup.eventsCollection = {"InGameEvents", "GameEventsManager"};
        game->setup.managersCollection = {"SaveLoadManager", "PlayerManager", "TimeManager", "ScenarioDataManager"};
    });
    return *engine.Instantiate("ClockGameManager")->GetComponent<GameManager>();
}

// A step log the end-of-scenario tests compare with the expected order. Log lines that matter
// are moved into it as they appear, so they keep their place among the other steps.
class StepLog {
public:
    void Note(std::string step) {
        TakeLogLines();
        steps.push_back(std::move(step));
    }
    void TakeLogLines() {
        const std::vector<std::string>& lines = capture.Lines();
        for (; taken < lines.size(); ++taken) {
            for (const char* fragment : {"Gracz przegral gre!", "wygral!"}) {
                if (lines[taken].find(fragment) != std::string::npos) steps.push_back(std::string("log ") + fragment);
            }
        }
    }
    const std::vector<std::string>& Steps() {
        TakeLogLines();
        return steps;
    }

    engine::LogCapture capture;

private:
    std::vector<std::string> steps;
    std::size_t taken = 0;
};

// Stands in for the pop-up manager: notes which result pop-up was asked for, with what time,
// and what the wallet held at that moment.
class RecordingPopUps : public engine::Behaviour, public IResultPopUps {
public:
    StepLog* log = nullptr;

    PopUpController* ShowWinPopUp(float lvlTimeMs) override {
        Note("win pop-up", lvlTimeMs);
        return nullptr;
    }
    PopUpController* ShowLosePopUp(float lvlTimeMs) override {
        Note("lose pop-up", lvlTimeMs);
        return nullptr;
    }

private:
    void Note(const std::string& what, float lvlTimeMs) {
        if (log == nullptr) return;
        const PlayerManager* player = PlayerManager::Instance();
        const int records = player != nullptr && player->Wallet().FinishedLvls()
                                ? static_cast<int>(player->Wallet().FinishedLvls()->size())
                                : -1;
        log->Note(what + " " + std::to_string(static_cast<int>(lvlTimeMs)) + " records " + std::to_string(records));
    }
};

// Stands in for the mobile-services manager.
class RecordingLeaderboard : public engine::Behaviour, public ILeaderboardReporter {
public:
    StepLog* log = nullptr;

    void ReportScoreToLeaderboard(float value, const std::string& boardName) override {
        if (log != nullptr) log->Note("leaderboard " + std::to_string(static_cast<int>(value)) + " " + boardName);
    }
};

// Writes the memento, reads it into a fresh one and writes that again.
template <class U>
nlohmann::json RoundTrip(const U& memento, bool& read) {
    const nlohmann::json first = memento.ToJson();
    SaveLoadSystem::MementoReader reader(first);
    U again;
    read = again.FromJson(reader) && !reader.Failed();
    return again.ToJson();
}

}  // namespace clocktest
