// Cost of one battle tick of node growth: RefreshValues over a map-sized set of records, each
// with the listeners a live node has (its drawing's two callbacks and one event listener).

#include <vector>

#include <benchmark/benchmark.h>

#include "simulation/NodeValues.h"
#include "simulation/ValuesSystem/ModifiersUtils.h"

namespace {

using FernDock::Scripts::ValuesSystem::ModifiersUtils;

constexpr int kNodeCount = 1000;
constexpr float kFrameMs = 16.0f;

std::vector<NodeValues> BuildNodes(int& notifications) {
    std::vector<NodeValues> nodes;
    nodes.reserve(kNodeCount);
    for (int i = 0; i < kNodeCount; ++i) {
        NodeValues& values = nodes.emplace_back();
        // A perk on every node and a mode delay on some, so the periods differ and growth
        // fires on different ticks across the set.
        values.ValuesModifiers().ChargeRegenerationMsModifier().AddPerksModifier(
            ModifiersUtils::GetFloatPercentModifier(static_cast<float>(i % 20), 1));
        values.SetNodeMode(NodeModeType::NORMAL, NodeModeValues(i % 3, 0.0f, static_cast<float>(i % 7) * 50.0f, 0));
        values.SetChargeValue(i % 60);
        values.SetListeners([&notifications](int v) { notifications += v; },
                            [&notifications](int v) { notifications += v; });
        values.OnValueChanged.Subscribe(&notifications, [&notifications](int) { ++notifications; });
    }
    return nodes;
}

void BM_NodeValuesRefresh(benchmark::State& state) {
    int notifications = 0;
    std::vector<NodeValues> nodes = BuildNodes(notifications);
    for (auto _ : state) {
        for (NodeValues& values : nodes) values.RefreshValues(kFrameMs);
        benchmark::DoNotOptimize(notifications);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}

BENCHMARK(BM_NodeValuesRefresh);

}  // namespace

BENCHMARK_MAIN();
