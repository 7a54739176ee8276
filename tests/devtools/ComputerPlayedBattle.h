#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "ai/AIManager.h"
#include "common/Constants.h"
#include "common/SceneLabel.h"
#include "devtools/ScenarioWorkbench.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "flow/TimeManager.h"
#include "simulation/MapManager.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsManager.h"

namespace devtest {

struct BattleResult {
    // The side left in play, or -1 when the frame limit came first.
    int winner = -1;
    float timeMs = 0.0f;
    int frames = 0;
};

// A scenario folder loaded as the game loads it and played to the end with the player's side
// driven by the same AI as the computer sides (with the default AI settings), for a seed.
// The end is the game-over rule: the player out loses, the last side in play wins.
inline BattleResult PlayWithComputerPlayer(const std::filesystem::path& folder, std::uint32_t seed, int frameLimit) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Random::Default().Seed(seed);
    BattleResult result;
    std::vector<int> outs;
    {
        ScenarioWorkbench bench;
        bench.Map().SetActualScene(SceneLabel::GAME);
        TimeManager& clock = bench.Clock();
        bench.Map().SetTimeCountingQuery([&clock] { return clock.IsTimeCounting(); });
        bench.Parents().SetParentOutReport([&outs](NodeParent& parent) { outs.push_back(parent.ID()); });
        bench.Load(folder.string());
        std::vector<int> inPlay;
        for (const auto& parent : bench.Parents().ParentsCollection()) {
            if (parent->ID() != Constants::NODE_NEUTRAL_PARENT_ID && !parent->NodesIdCollection().empty()) {
                inPlay.push_back(parent->ID());
            }
        }
        bench.AI().RegisterParentActor(*bench.Parents().GetParentByID(Constants::NODE_PLAYER_PARENT_ID));
        clock.OnGameScenarioLoadedHandler();
        bench.AI().OnGameScenarioLoadedHandler();
        for (result.frames = 0; result.frames < frameLimit && result.winner < 0; ++result.frames) {
            bench.Engine().Tick();
            for (int out : outs) {
                if (out == Constants::NODE_PLAYER_PARENT_ID) {
                    inPlay.erase(std::remove(inPlay.begin(), inPlay.end(), out), inPlay.end());
                    result.winner = inPlay.empty() ? -1 : inPlay.front();
                    break;
                }
                inPlay.erase(std::remove(inPlay.begin(), inPlay.end(), out), inPlay.end());
                if (inPlay.size() == 1) result.winner = inPlay.front();
            }
            outs.clear();
        }
        result.timeMs = clock.CurrentMilisecondsCounter();
    }
    engine::Debug::SetConsoleEnabled(true);
    return result;
}

}  // namespace devtest
