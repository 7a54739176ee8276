// Cost of one battle frame in a steady battle: every node grows, packets are sent, fly and
// arrive every frame. One side holds a grid of nodes six units apart (about one and a half
// connections per node); each frame sends as many packets as arrive, so the number in flight
// stays put. Maps of 100, 1 000 and 10 000 nodes with about three packets per connection, and
// 10 000 nodes with 100 000 packets. Each is measured three ways: the whole frame (the sends
// and the engine's Tick), the nodes alone (growth) and the packets alone (the sends, motion,
// arrivals). Beside each stands a plain loop that reads and writes once the bytes the battle
// state itself holds (sizeof of every node, connection and packet the model stores), and the
// ratio of the measured time to it, the loop run between blocks of measured steps.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/Constants.h"
#include "tests/support/SteadyBattle.h"

namespace {

constexpr float kFrameS = SteadyBattle::kFrameS;

// Reads and writes every word of the buffer once: the floor for a pass over that much state.
double PlainLoopSeconds(std::vector<std::uint64_t>& buffer) {
    const auto start = std::chrono::steady_clock::now();
    for (std::uint64_t& word : buffer) word = word * 3 + 1;
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

enum class Part { FRAME, NODES, PACKETS };

void Measure(benchmark::State& state, Part part) {
    const int nodeCount = static_cast<int>(state.range(0));
    const int packetTarget = static_cast<int>(state.range(1));
    auto steady = std::make_unique<SteadyBattle>(nodeCount, packetTarget);
    MapManager& map = *steady->battle.map;
    const std::size_t bytes = steady->StateBytes();
    std::vector<std::uint64_t> buffer(std::max<std::size_t>(bytes / sizeof(std::uint64_t), 1), 1);
    const int packetsBefore = steady->battle.ChargesInFlight();
    double seconds = 0.0;
    // The loop runs between blocks of measured steps, so that both see the machine as it is
    // then, yet each step but the first of a block finds the state warm as a real frame does.
    constexpr int kBlock = 200;
    double loopSeconds = 0.0;
    int loops = 0;
    int step = 0;
    for (auto _ : state) {
        if (step++ % kBlock == 0) {
            for (int i = 0; i < 5; ++i, ++loops) loopSeconds += PlainLoopSeconds(buffer);
        }
        const auto start = std::chrono::steady_clock::now();
        switch (part) {
            case Part::FRAME: steady->Frame(); break;
            case Part::NODES: map.RefreshNodes(kFrameS * Constants::SECONDS_TO_MILI_FACTOR); break;
            case Part::PACKETS:
                steady->Send();
                map.RefreshConnections(kFrameS);
                break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perIteration = seconds / static_cast<double>(state.iterations());
    loopSeconds /= static_cast<double>(loops);
    const int packets = steady->battle.ChargesInFlight();
    state.counters["nodes"] = nodeCount;
    state.counters["connections"] = static_cast<double>(map.MapConnectionsCollection().Size());
    state.counters["packets"] = packets;
    state.counters["sends_per_frame"] = steady->sendsPerFrame;
    state.counters["state_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["loop_us"] = loopSeconds * 1e6;
    state.counters["time_to_loop"] = perIteration / loopSeconds;
    if (part != Part::NODES && std::abs(packets - packetsBefore) > packetsBefore / 5 + 10) {
        state.SkipWithError("the number of packets in flight drifted: the battle was not steady");
    }
}

void BM_BattleFrame(benchmark::State& state) { Measure(state, Part::FRAME); }
void BM_NodesAlone(benchmark::State& state) { Measure(state, Part::NODES); }
void BM_PacketsAlone(benchmark::State& state) { Measure(state, Part::PACKETS); }

void Maps(benchmark::internal::Benchmark* benchmark) {
    // (nodes, packets in flight): about three packets per connection, then a crowded map.
    benchmark->Args({100, 450})->Args({1000, 4500})->Args({10000, 45000})->Args({10000, 100000});
    benchmark->Iterations(600)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_BattleFrame)->Apply(Maps);
BENCHMARK(BM_NodesAlone)->Apply(Maps);
BENCHMARK(BM_PacketsAlone)->Apply(Maps);

}  // namespace

BENCHMARK_MAIN();
