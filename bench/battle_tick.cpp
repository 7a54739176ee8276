// Cost of one whole battle frame (engine Tick: overlap step, node growth, packet motion) on maps
// of 100, 1 000 and 10 000 nodes with about three connections per node and three packets in
// flight per connection, all of one side on a grid wide enough that nothing arrives while the
// benchmark runs. Reported beside it: the time per node and per packet, the heap held per node
// (with its share of connections and all drawings) and per packet (with its drawing), counted
// by the allocator while the map is built, and the ratio of the frame to a plain loop that
// reads and writes as many bytes as the map holds.

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "tests/support/BattleGrid.h"

namespace {
long long liveBytes = 0;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) throw std::bad_alloc();
    liveBytes += static_cast<long long>(malloc_usable_size(memory));
    return memory;
}

void operator delete(void* memory) noexcept {
    if (memory != nullptr) liveBytes -= static_cast<long long>(malloc_usable_size(memory));
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }

#pragma GCC diagnostic pop

namespace {

constexpr int kFrames = 600;  // 10 s of game time: packets fly 50 of the 150 units between nodes

// Reads and writes every word of the buffer once; the floor a frame over that much state has.
double PlainLoopSeconds(std::vector<std::uint64_t>& buffer) {
    double best = 1e9;
    for (int repeat = 0; repeat < 20; ++repeat) {
        const auto start = std::chrono::steady_clock::now();
        for (std::uint64_t& word : buffer) word = word * 3 + 1;
        benchmark::ClobberMemory();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_BattleFrame(benchmark::State& state) {
    const int nodeCount = static_cast<int>(state.range(0));
    // Nodes and connections alone first, to tell their bytes from the packets'.
    double bytesPerNode = 0.0;
    {
        BattleFixture sizing;
        const long long afterEngine = liveBytes;
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(nodeCount))));
        for (int i = 0; i < nodeCount; ++i) {
            sizing.AddNode(1, static_cast<float>(i % columns) * BattleGrid::kSpacing,
                           static_cast<float>(i / columns) * BattleGrid::kSpacing, 10);
        }
        for (int i = 0; i < nodeCount; ++i) {
            if (i % columns + 1 < columns && i + 1 < nodeCount) sizing.Connect(i, i + 1);
            if ((i + i / columns) % 2 == 0 && i + columns < nodeCount) sizing.Connect(i, i + columns);
        }
        bytesPerNode = static_cast<double>(liveBytes - afterEngine) / nodeCount;
    }

    auto battle = std::make_unique<BattleFixture>();
    const long long beforeGrid = liveBytes;
    BattleGrid grid(*battle, nodeCount);
    battle->Frames(2);  // let the objects of the reload go
    const long long mapBytes = liveBytes - beforeGrid;
    const int packets = battle->ChargesInFlight();
    const double bytesPerPacket = (static_cast<double>(mapBytes) - bytesPerNode * nodeCount) / std::max(packets, 1);

    std::vector<std::uint64_t> buffer(static_cast<std::size_t>(mapBytes) / sizeof(std::uint64_t), 1);
    const double loopSeconds = PlainLoopSeconds(buffer);

    double frameSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        battle->engine.Tick();
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perFrame = frameSeconds / static_cast<double>(state.iterations());
    state.counters["nodes"] = nodeCount;
    state.counters["packets"] = packets;
    state.counters["ns_per_node"] = perFrame * 1e9 / nodeCount;
    state.counters["ns_per_packet"] = perFrame * 1e9 / std::max(packets, 1);
    state.counters["bytes_per_node"] = bytesPerNode;
    state.counters["bytes_per_packet"] = bytesPerPacket;
    state.counters["map_MB"] = static_cast<double>(mapBytes) / 1e6;
    state.counters["loop_us"] = loopSeconds * 1e6;
    state.counters["frame_to_loop"] = perFrame / loopSeconds;
    if (battle->ChargesInFlight() != packets) state.SkipWithError("packets arrived: the frames were not steady");
}

BENCHMARK(BM_BattleFrame)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
