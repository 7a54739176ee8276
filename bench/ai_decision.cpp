// Cost of one decision of a computer parent (attack step, mode marking, defence scoring and the
// front search) holding 10, 100 and 1 000 nodes in a square block, bordered on the left by a
// column of side 3 and on the right by a column of side 4. Every border target is too strong
// to attack, so each decision walks all attack candidates, rates every node for two modes and
// scores every interior node before it sends charge one hop towards the front. Charges are put
// back between decisions, outside the measured time. Reported beside it: the time per node of
// the whole decision and of the defence scoring alone, and the defence scoring as it would cost
// if every candidate looked for the parent's largest interior charge again.

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "ai/ParentAIBehaviorModul.h"
#include "ai/conditions/AIConditionsHelper.h"
#include "engine/core/Debug.h"
#include "tests/support/BattleFixture.h"

namespace {

using AISystem::AIConditionsHelper;
using AISystem::ParentAIBehaviorModul;

constexpr float kSpacing = 10.0f;
constexpr int kOwnCharge = 10;
constexpr int kBorderCharge = 40;
constexpr int kBorderShields = 4;

struct BorderedBlock {
    explicit BorderedBlock(int nodeCount) : battle(3) {
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(nodeCount))));
        const int rows = (nodeCount + columns - 1) / columns;
        for (int i = 0; i < nodeCount; ++i) {
            battle.AddNode(2, static_cast<float>(i % columns + 1) * kSpacing,
                           static_cast<float>(i / columns) * kSpacing, kOwnCharge);
        }
        for (int i = 0; i < nodeCount; ++i) {
            if (i % columns + 1 < columns && i + 1 < nodeCount) battle.Connect(i, i + 1);
            if (i + columns < nodeCount) battle.Connect(i, i + columns);
        }
        for (int row = 0; row < rows; ++row) {
            const int left = battle.AddNode(3, 0.0f, static_cast<float>(row) * kSpacing, kBorderCharge, kBorderShields);
            battle.Connect(left, row * columns);
            const int last = std::min(row * columns + columns - 1, nodeCount - 1);
            const int right = battle.AddNode(4, static_cast<float>(columns + 1) * kSpacing,
                                             static_cast<float>(row) * kSpacing, kBorderCharge, kBorderShields);
            battle.Connect(right, last);
        }
        battle.Parent(2).ModifiersValues().AvailableModes() = {NodeModeType::ATTACK, NodeModeType::DEFEND};
        battle.StartBattle();
        for (int i = 0; i < battle.NodeCount(); ++i) charges.push_back(battle.Node(i).Values().ChargeValue());
        behaviour =
            std::make_unique<ParentAIBehaviorModul>(std::make_shared<AISystem::AIParentSettings>(2), battle.Parent(2));
    }

    void RestoreCharges() {
        for (int i = 0; i < battle.NodeCount(); ++i) battle.Node(i).Values().SetChargeValue(charges[i]);
    }

    BattleFixture battle;
    std::vector<int> charges;
    std::unique_ptr<ParentAIBehaviorModul> behaviour;
};

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AIDecision(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    const int nodeCount = static_cast<int>(state.range(0));
    BorderedBlock block(nodeCount);
    ParentAIBehaviorModul& behaviour = *block.behaviour;

    double decisionSeconds = 0.0;
    double scoringSeconds = 0.0;
    int sends = 0;
    for (auto _ : state) {
        const int before = block.battle.ChargesInFlight();
        auto start = std::chrono::steady_clock::now();
        behaviour.RefreshModul();
        decisionSeconds += Seconds(start);
        sends += block.battle.ChargesInFlight() - before;

        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(behaviour.GetNodeCandidateToDefense(behaviour.GetParentMapNodes()));
        scoringSeconds += Seconds(start);
        block.RestoreCharges();
    }

    // The same scoring without the decision's scope: each candidate walks the parent again.
    const std::vector<MapNode*> nodes = behaviour.GetParentMapNodes();
    const auto start = std::chrono::steady_clock::now();
    int unscopedSum = 0;
    for (const MapNode* node : nodes) {
        if (!node->HasOnlyAllyOrNeutralConnections()) continue;
        unscopedSum += AIConditionsHelper::CheckConditions(node, nullptr, block.battle.Parent(2),
                                                           behaviour.DefensiveConditionsCollection());
    }
    benchmark::DoNotOptimize(unscopedSum);
    const double unscopedSeconds = Seconds(start);

    const double iterations = static_cast<double>(state.iterations());
    state.counters["nodes"] = nodeCount;
    state.counters["decision_us"] = decisionSeconds / iterations * 1e6;
    state.counters["ns_per_node"] = decisionSeconds / iterations * 1e9 / nodeCount;
    state.counters["defence_scoring_us"] = scoringSeconds / iterations * 1e6;
    state.counters["scoring_ns_per_node"] = scoringSeconds / iterations * 1e9 / nodeCount;
    state.counters["unscoped_scoring_us"] = unscopedSeconds * 1e6;
    if (sends != static_cast<int>(state.iterations())) state.SkipWithError("a decision did not send one packet");
}

BENCHMARK(BM_AIDecision)->Arg(10)->Arg(100)->Arg(1000)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
