// What a node costs headless: the heap allocations and bytes made while a saved map is built
// again (nodes rebuilt, connections resolved, modes set, the sides' perks applied), over the
// number of nodes, beside sizeof(MapNode). Two maps: nodes alone, and the steady grid (about one
// and a half connections per node), whose figure also carries the connections' share.
// Allocations freed again within the load (a list that grows) count too.

#include <string>

#include <benchmark/benchmark.h>

#include "simulation/MapManagerMemento.h"
#include "simulation/ParentsManagerMemento.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BattleFixture.h"

namespace {

constexpr float kFootprintSpacing = 6.0f;

void BM_NodeFootprint(benchmark::State& state) {
    const int nodeCount = static_cast<int>(state.range(0));
    const bool connected = state.range(1) != 0;
    BattleFixture battle(2);
    const int columns = 100;
    for (int i = 0; i < nodeCount; ++i) {
        battle.AddNode(1 + i % 3, static_cast<float>(i % columns) * kFootprintSpacing,
                       static_cast<float>(i / columns) * kFootprintSpacing, 20);
    }
    if (connected) {
        for (int i = 0; i < nodeCount; ++i) {
            if (i % columns + 1 < columns && i + 1 < nodeCount) battle.Connect(i, i + 1);
            if ((i + i / columns) % 2 == 0 && i + columns < nodeCount) battle.Connect(i, i + columns);
        }
    }
    const nlohmann::json parentsSaved = battle.parents->CreateMemento().ToJson();
    const nlohmann::json mapSaved = battle.map->CreateMemento().ToJson();
    long allocations = 0;
    long bytes = 0;
    for (auto _ : state) {
        battle.map->UnloadContent();
        battle.parents->UnloadContent();
        ParentsManagerMemento parentsMemento;
        MapManagerMemento mapMemento;
        SaveLoadSystem::MementoReader parentsReader(parentsSaved);
        SaveLoadSystem::MementoReader mapReader(mapSaved);
        if (!parentsMemento.FromJson(parentsReader) || !mapMemento.FromJson(mapReader)) {
            state.SkipWithError("the saved map does not read back");
            return;
        }
        allocations = allocationcounter::CountAllocations([&] {
            battle.parents->LoadManager(parentsMemento);
            battle.map->LoadManager(mapMemento);
            battle.map->LoadContent();
            battle.parents->LoadContent();
        });
        bytes = allocationcounter::bytes.load();
    }
    state.SetLabel(connected ? "grid" : "nodes alone");
    state.counters["nodes"] = nodeCount;
    state.counters["sizeof_MapNode"] = static_cast<double>(sizeof(MapNode));
    state.counters["allocations_per_node"] = static_cast<double>(allocations) / nodeCount;
    state.counters["bytes_per_node"] = static_cast<double>(bytes) / nodeCount;
}

BENCHMARK(BM_NodeFootprint)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
