// Speed of the headless player: each official scenario played as `corvane-sim play` plays it
// (seed 1, the player's side played by the AI), reported as battle time over the wall-clock
// time its battle frames took: start-up, loading and the frame that ends the battle (which
// saves the player's progress) left out. That last frame is shown on its own, the longest of
// the runs, in `end_frame_ms`.

#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "scenarios/ScenariosContentSettings.h"
#include "tools/sim/SimArguments.h"
#include "tools/sim/SimBattleResult.h"
#include "tools/sim/SimGameRunner.h"

namespace {

void BM_SimPlay(benchmark::State& state) {
    const std::vector<ScenarioInfo>& scenarios = ScenariosContentSettings::Instance().ScenariosCollection();
    const ScenarioInfo& scenario = scenarios[static_cast<std::size_t>(state.range(0))];
    double battleSeconds = 0.0;
    double wallSeconds = 0.0;
    double endFrameSeconds = 0.0;
    for (auto _ : state) {
        sim::SimPlayOptions options;
        options.scenario = scenario.ScenarioDirectoryName();
        options.player = sim::SimPlayerMode::AI;
        const sim::SimBattleResult result = sim::SimGameRunner(options).Run();
        if (result.outcome == sim::SimOutcome::Failed) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        battleSeconds += result.battleTimeMs / 1000.0;
        wallSeconds += result.battleWallSeconds;
        endFrameSeconds = std::max(endFrameSeconds, result.endFrameSeconds);
    }
    state.SetLabel(scenario.ScenarioDirectoryName());
    state.counters["battle_s"] = battleSeconds / static_cast<double>(state.iterations());
    state.counters["frames_ms"] = wallSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["end_frame_ms"] = endFrameSeconds * 1000.0;
    state.counters["times_real_time"] = wallSeconds > 0.0 ? battleSeconds / wallSeconds : 0.0;
}

BENCHMARK(BM_SimPlay)->DenseRange(0, 11)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
