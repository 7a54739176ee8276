// Cost of destruction among many objects: N objects exist, each with a behaviour that has an
// every-frame hook and one that has none; per iteration a few of them, picked at random, are
// destroyed and replaced, and the end-of-frame release step runs. The objects either all sit
// at the top level or all under one container, as a map's drawings do. The time per iteration
// should not depend on N; beside it, the slots the release steps visited per iteration (the
// released objects and, amortised, the packing of the lists).

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace {

constexpr int kChurn = 4;  // objects destroyed and made per iteration

class Ticking : public engine::Behaviour {
protected:
    void Update() override { ++ticks_; }

private:
    int ticks_ = 0;
};

class Still : public engine::Behaviour {};

engine::Object* MakeObject(engine::Engine& engine, engine::Object* container) {
    engine::Object* object = engine.CreateObject("item", container);
    object->AddComponent<Ticking>();
    object->AddComponent<Still>();
    return object;
}

void BM_EngineDestroy(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool contained = state.range(1) != 0;
    engine::Engine engine;
    engine::Object* container = contained ? engine.CreateObject("container") : nullptr;
    std::vector<engine::Object*> live;
    live.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) live.push_back(MakeObject(engine, container));
    engine.Tick();  // every behaviour started, as in a running battle

    engine::Random random(7);
    engine::ObjectRegistry& objects = engine.GetObjects();
    const std::size_t visitsBefore = objects.ReleaseVisits();
    for (auto _ : state) {
        for (int i = 0; i < kChurn; ++i) {
            engine::Object*& slot = live[static_cast<std::size_t>(random.Range(0, count))];
            engine.Destroy(slot);
            slot = MakeObject(engine, container);
        }
        objects.FlushDestroyed();
    }
    state.SetItemsProcessed(state.iterations() * kChurn);
    state.counters["objects"] = static_cast<double>(objects.LiveCount());
    state.counters["visits_per_iteration"] =
        static_cast<double>(objects.ReleaseVisits() - visitsBefore) / static_cast<double>(state.iterations());
    if (objects.LiveCount() != count + (contained ? 1 : 0)) state.SkipWithError("the object count drifted");
}

BENCHMARK(BM_EngineDestroy)
    ->ArgNames({"objects", "contained"})
    ->ArgsProduct({{1000, 100000, 300000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
