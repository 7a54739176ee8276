/*
 * Follows which sides are still in play and runs the end of the scenario. LoadContent fills the id
 * list, the report installed by AttachEvents leads into CheckGameOverState, and that shortens the
 * list and picks the loss or the win handler. Both handlers pause the clock before they read the
 * time. What is saved depends on the order of the later steps: wallet changes come before the save
 * that should hold them.
 */
#include "flow/GameEventsManager.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "common/Constants.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/widgets/NumberText.h"
#include "flow/GameManager.h"
#include "flow/ILeaderboardReporter.h"
#include "flow/IResultPopUps.h"
#include "flow/InGameEvents.h"
#include "flow/ScenarioDataManager.h"
#include "flow/TimeManager.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenarioInfo.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsManager.h"

GameEventsManager::GameEventsManager() {
    OnPlayerWinScenario.Subscribe([](float) {});
    OnPlayerLooseScenario.Subscribe([] {});
}

void GameEventsManager::AttachEvents() {
    if (ParentsManager* parents = ParentsManager::Instance()) {
        // The callback captures nothing and looks the manager up on each report, so it cannot hold
        // a pointer to a manager that is gone.
        parents->SetParentOutReport([](NodeParent& parent) {
            if (GameEventsManager* events = GameEventsManager::Instance()) events->CheckGameOverState(parent);
        });
    } else {
        engine::Debug::LogWarning("GameEventsManager: there is no ParentsManager; no battle can end");
    }
}

void GameEventsManager::DetachEvents() {
    if (ParentsManager* parents = ParentsManager::Instance()) parents->SetParentOutReport({});
}

void GameEventsManager::CheckGameOverState(NodeParent& parent) {
    // An empty list means no sides are loaded, so reports that come before LoadContent or after
    // UnloadContent end nothing. In the scenario editor a side may run out of nodes without
    // finishing a battle.
    if (currentParentsIds.empty() || ActualScene() == SceneLabel::SCENARIO_EDITOR) return;
    if (parent.ID() == Constants::NODE_PLAYER_PARENT_ID) {
        // The player's id stays listed.
        HandlePlayerLooseGame();
        return;
    }
    const auto found = std::find(currentParentsIds.begin(), currentParentsIds.end(), parent.ID());
    if (found != currentParentsIds.end()) currentParentsIds.erase(found);
    // With ids 4, 7 and 9 in play, losing 9 leaves two sides and the battle goes on; losing 7 then
    // leaves only 4, and the win handler runs. That handler, not this check, finds out whether the
    // last side is the player.
    if (currentParentsIds.size() == 1) HandlePlayerWinnGame();
}

// Records the current level as finished without playing it out: the clock, the pop-ups and the win
// and loss events are left alone. Both the scenario and the PlayerManager are checked before
// anything changes, so a failed skip neither touches the wallet nor saves.
void GameEventsManager::SkipLvl() {
    const ScenarioDataManager* data = ScenarioDataManager::Instance();
    const ScenarioInfo* scenario = data != nullptr ? data->CurrentScenarioInfo() : nullptr;
    PlayerManager* player = PlayerManager::Instance();
    if (scenario == nullptr || player == nullptr) {
        engine::Debug::LogError(
            "GameEventsManager: the level cannot be skipped without a current scenario and a "
            "PlayerManager");
        return;
    }
    const int lvlId = scenario->ScenarioId();
    // data needs no null check of its own here, because scenario can only be set when data was.
    // The stars are looked up for the same time that is recorded.
    const RewardType stars = data->GetRewardForTime(SKIPPED_LVL_TIME_MS);
    player->Wallet().AddFinishedLvl(lvlId, SKIPPED_LVL_TIME_MS, stars);
    SaveGameAtScenarioEnd();
}

void GameEventsManager::HandlePlayerLooseGame() {
    PauseTime();
    engine::Debug::Log(CommonExtensions::SetColor("Gracz przegral gre!", engine::Color::Yellow()));
    const float timeMs = CurrentTimeMs();
    if (IResultPopUps* popUps = GetEngine().FindObjectOfType<IResultPopUps>()) {
        popUps->ShowLosePopUp(timeMs);
    } else {
        engine::Debug::LogWarning("GameEventsManager: there is no pop-up manager; the lose pop-up is not shown");
    }
    // The save comes before the event, so changes made by the loss listeners are not part of it.
    // No finished level is recorded for a loss.
    SaveGameAtScenarioEnd();
    OnPlayerLooseScenario.Raise();
}

void GameEventsManager::HandlePlayerWinnGame() {
    PauseTime();
    // This method is public and can be called with no sides loaded, and front() on an empty vector
    // is undefined behaviour. The clock is already stopped by then.
    if (currentParentsIds.empty()) {
        engine::Debug::LogWarning("GameEventsManager: a win without any side in play; nothing is recorded");
        return;
    }
    // When the call comes from CheckGameOverState exactly one id is left, so the first entry is
    // the winner.
    const int winnerId = currentParentsIds.front();
    engine::Debug::Log(
        CommonExtensions::SetColor(fmt::format("Rodzic o ID {0} wygral!", winnerId), engine::Color::Yellow()));
    // A computer side is the last one standing: the battle just stops.
    if (winnerId != Constants::NODE_PLAYER_PARENT_ID) return;

    const float timeMs = CurrentTimeMs();
    // The pop-up reads the wallet before this win is recorded, so it shows what is paid.
    if (IResultPopUps* popUps = GetEngine().FindObjectOfType<IResultPopUps>()) {
        popUps->ShowWinPopUp(timeMs);
    } else {
        engine::Debug::LogWarning("GameEventsManager: there is no pop-up manager; the win pop-up is not shown");
    }

    const ScenarioDataManager* data = ScenarioDataManager::Instance();
    const ScenarioInfo* scenario = data != nullptr ? data->CurrentScenarioInfo() : nullptr;
    // Kept by value: the listeners of the win event may change what is current.
    const bool hasScenario = scenario != nullptr;
    const int lvlId = hasScenario ? scenario->ScenarioId() : Constants::DEFAULT_ID;
    const int orderNo = hasScenario ? scenario->OrderNo() : 0;
    // The stars are worked out before the win event as well, so they belong to the same scenario
    // as the id and order number kept above.
    const RewardType stars = data != nullptr ? data->GetRewardForTime(timeMs) : RewardType::ZERO_STARS;

    // The K-points are paid inside this event, against the record as it stood before this win.
    OnPlayerWinScenario.Raise(timeMs);

    PlayerManager* player = PlayerManager::Instance();
    if (hasScenario && player != nullptr) {
        player->Wallet().AddFinishedLvl(lvlId, timeMs, stars);
    } else {
        engine::Debug::LogError(
            "GameEventsManager: the win is not recorded: it needs a current scenario and a PlayerManager");
    }
    // Runs after the event and the wallet record, so the save holds the finished level and
    // whatever the listeners changed in the player's data. It also runs when the win could not be
    // recorded.
    SaveGameAtScenarioEnd();
    // The score is the scenario's order number, not the time: winning the scenario with order
    // number 12 reports 12.0.
    if (hasScenario) ReportScore(static_cast<float>(orderNo));
}

// Rebuilds the list from the parents as they are now, so their nodes must already be loaded. It
// only fills the list: even if a single side is found, no win is declared until a report arrives.
void GameEventsManager::LoadContent() {
    // Clearing first keeps a second load from listing the same sides twice.
    currentParentsIds.clear();
    const ParentsManager* parents = ParentsManager::Instance();
    if (parents == nullptr) {
        engine::Debug::LogWarning("GameEventsManager: there is no ParentsManager; no side is in play");
        return;
    }
    for (const auto& parent : parents->ParentsCollection()) {
        // A neutral parent in the list would count as a rival still standing and keep the count
        // from falling to one.
        if (parent->IsNeutralParent()) continue;
        // A side that starts without nodes is left out, so the battle does not wait for it to be
        // beaten.
        if (!parent->NodesIdCollection().empty()) {
            currentParentsIds.push_back(parent->ID());
        } else {
            engine::Debug::Log(CommonExtensions::SetColor(
                fmt::format("Parent id: {0} nie posiada nodek.", parent->ID()), engine::Color::Yellow()));
        }
    }
}

void GameEventsManager::UnloadContent() { currentParentsIds.clear(); }

SceneLabel GameEventsManager::ActualScene() const {
    const GameManager* game = GameManager::Instance();
    // NO_SET differs from SCENARIO_EDITOR, so without a GameManager the game-over check still
    // runs.
    return game != nullptr ? game->ActualSetScene() : SceneLabel::NO_SET;
}

float GameEventsManager::CurrentTimeMs() const {
    const TimeManager* clock = TimeManager::Instance();
    return clock != nullptr ? clock->CurrentMilisecondsCounter() : 0.0f;
}

void GameEventsManager::PauseTime() {
    if (InGameEvents* events = InGameEvents::Instance()) {
        events->NotifyPauseTime(true);
        events->NotifyBattleEnded();
    } else {
        engine::Debug::LogWarning("GameEventsManager: there is no InGameEvents; the clock is not stopped");
    }
}

// Goes through GameManager because it holds the ordered manager list and the scene label that the
// save needs.
void GameEventsManager::SaveGameAtScenarioEnd() {
    // The battle is over: the save written now must not offer it for resuming.
    if (PlayerManager* player = PlayerManager::Instance()) player->Wallet().SetCurrentSavedLvlId(Constants::DEFAULT_ID);
    if (GameManager* game = GameManager::Instance()) {
        game->SaveGameAtScenarioEnd();
    } else {
        engine::Debug::LogError("GameEventsManager: there is no GameManager; the player's progress is not saved");
    }
}

void GameEventsManager::ReportScore(float value) {
    // The reporter takes a std::string, so the string_view constant is copied into one first.
    const std::string boardName(LEADERBOARD_NAME);
    if (ILeaderboardReporter* board = GetEngine().FindObjectOfType<ILeaderboardReporter>()) {
        board->ReportScoreToLeaderboard(value, boardName);
    } else {
        engine::Debug::Log(fmt::format("GameEventsManager: no mobile services; score {0} for {1} is not reported",
                                       numbertext::FloatToText(value), boardName));
    }
}
