#pragma once

#include <string_view>
#include <vector>

#include "common/IContentLoadable.h"
#include "common/ManagerSingletonBase.h"
#include "common/SceneLabel.h"
#include "engine/core/Event.h"

class NodeParent;

// Decides when a battle is over. It keeps the ids of the sides that are still in the game,
// hears from the parents when one of them has nothing left, and runs the end of the scenario:
// for a loss or a win it stops the clock, shows the result, records the level in the wallet,
// saves the player's progress and tells the listeners. It also records a skipped level.
//
// Reached through seams until their owners exist: the result pop-ups (IResultPopUps) and the
// leaderboard (ILeaderboardReporter) are looked up among the live objects; the current
// scenario comes from ScenarioDataManager::CurrentScenarioInfo.
class GameEventsManager : public ManagerSingletonBase<GameEventsManager>, public SaveLoadSystem::IContentLoadable {
public:
    static constexpr std::string_view kTypeName = "GameEventsManager";
    static constexpr std::string_view LEADERBOARD_NAME = "CorvaneLeaderboard";
    // The largest 32-bit int as a float: the time a skipped level is recorded with.
    static constexpr float SKIPPED_LVL_TIME_MS = 2147483648.0f;

    GameEventsManager();

    const std::vector<int>& CurrentParentsIds() const { return currentParentsIds; }

    // Installs the game-over check as the parents manager's report of a side that is out.
    void AttachEvents() override;
    void DetachEvents() override;

    void CheckGameOverState(NodeParent& parent);
    void SkipLvl();
    void HandlePlayerLooseGame();
    void HandlePlayerWinnGame();

    void LoadContent() override;
    void UnloadContent() override;

    // The winning time in milliseconds.
    engine::Event<float> OnPlayerWinScenario;
    engine::Event<> OnPlayerLooseScenario;

private:
    SceneLabel ActualScene() const;
    float CurrentTimeMs() const;
    void PauseTime();
    void SaveGameAtScenarioEnd();
    void ReportScore(float value);

    std::vector<int> currentParentsIds;
};
