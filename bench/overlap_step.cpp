// Cost of one overlap step for maps with many moving circles, at the density of a busy battle.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/overlaps/CircleShape.h"
#include "engine/overlaps/OverlapWorld.h"

namespace {

struct Mover {
    std::unique_ptr<engine::CircleShape> shape;
    float vx = 0.0f;
    float vy = 0.0f;
};

// The circles start in a square of side 6 * sqrt(count): 100 of them share 60 by 60 units and
// 10000 share 600 by 600, so each has 36 square units on average.
void BM_OverlapStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // The area grows with the count, so each shape has about the same number of neighbours.
    const float side = 6.0f * std::sqrt(static_cast<float>(count));
    // The fixed seed gives each run with the same count the same radii, positions and speeds,
    // which keeps timings comparable.
    engine::Random random(42);
    engine::OverlapWorld world;
    std::vector<Mover> movers(count);
    long long begins = 0;
    for (Mover& mover : movers) {
        float radius = random.Value() < 0.05f ? random.Range(2.0f, 4.0f) : random.Range(0.3f, 1.0f);
        mover.shape = std::make_unique<engine::CircleShape>(random.Range(0.0f, side), random.Range(0.0f, side), radius);
        mover.shape->SetOnOverlapBegin([&begins](engine::CircleShape&) { ++begins; });
        mover.vx = random.Range(-0.2f, 0.2f);
        mover.vy = random.Range(-0.2f, 0.2f);
        // The world gets a raw pointer while the mover keeps ownership; the shape lives on the
        // heap, so its address does not depend on where the mover sits.
        world.Add(mover.shape.get());
    }
    for (auto _ : state) {
        for (Mover& mover : movers) {
            engine::CircleShape& shape = *mover.shape;
            float x = shape.X() + mover.vx;
            float y = shape.Y() + mover.vy;
            // Only the speed turns here; the circle is still placed slightly outside and comes
            // back on the next step.
            if (x < 0.0f || x > side) mover.vx = -mover.vx;
            if (y < 0.0f || y > side) mover.vy = -mover.vy;
            shape.SetPosition(x, y);
        }
        world.Step();
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The count left after the last step, not an average over the run.
    state.counters["overlaps"] = world.OverlapCount();
    state.counters["begins/step"] = benchmark::Counter(static_cast<double>(begins) / state.iterations());
}

BENCHMARK(BM_OverlapStep)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
