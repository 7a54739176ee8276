// Cost of one front search of a computer side (the defence step's walk from a quiet interior
// node towards the front) over a square block of its own nodes, 1 000 and 9 801 of them, with
// one node of another side beyond the far corner. Two starts at the near corner: one whose
// neighbours have room for charge, so the walk ends on reaching the node next to the front,
// and one that is full with all its neighbours, so the walk covers the whole block and finds
// nothing.

#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "ai/GraphController.h"
#include "engine/core/Debug.h"
#include "tests/support/BattleFixture.h"

namespace {

constexpr float kSpacing = 10.0f;

struct FrontBlock {
    FrontBlock(int nodeCount, bool fullNeighbours) : battle(2) {
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(nodeCount))));
        for (int i = 0; i < nodeCount; ++i) {
            battle.AddNode(2, static_cast<float>(i % columns) * kSpacing, static_cast<float>(i / columns) * kSpacing,
                           5);
        }
        for (int i = 0; i < nodeCount; ++i) {
            if (i % columns + 1 < columns && i + 1 < nodeCount) battle.Connect(i, i + 1);
            if (i + columns < nodeCount) battle.Connect(i, i + columns);
        }
        const int front = battle.AddNode(3, static_cast<float>(columns) * kSpacing,
                                         static_cast<float>((nodeCount - 1) / columns) * kSpacing, 5);
        battle.Connect(nodeCount - 1, front);
        battle.StartBattle();
        if (fullNeighbours) {
            for (int neighbour : {0, 1, columns}) {
                MapNode& node = battle.Node(neighbour);
                node.Values().SetChargeValue(node.Values().GetChargeMaxValue());
            }
        }
    }

    BattleFixture battle;
};

void Measure(benchmark::State& state, bool fullNeighbours) {
    engine::Debug::SetConsoleEnabled(false);
    FrontBlock block(static_cast<int>(state.range(0)), fullNeighbours);
    AISystem::GraphController::SearchBuffers buffers;
    const MapNode& start = block.battle.Node(0);
    bool found = false;
    for (auto _ : state) {
        MapConnection* first = nullptr;
        found = AISystem::GraphController::TryGetFirstConnectionToFrontNode(start, first, buffers);
        benchmark::DoNotOptimize(first);
    }
    state.counters["nodes"] = static_cast<double>(state.range(0));
    if (found == fullNeighbours) state.SkipWithError("the search did not end as the block is built to make it");
}

void BM_FrontSearchReachesTheFront(benchmark::State& state) { Measure(state, false); }
void BM_FrontSearchFindsNothing(benchmark::State& state) { Measure(state, true); }

BENCHMARK(BM_FrontSearchReachesTheFront)->Arg(1000)->Arg(9801)->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrontSearchFindsNothing)->Arg(1000)->Arg(9801)->Iterations(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
