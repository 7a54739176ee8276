#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/RoutineWaits.h"

// Counts heap allocations while a test asks for it. Replacing the global operators is the one
// way to see every allocation, including those inside the standard containers.
namespace {
std::atomic<bool> countAllocations{false};
std::atomic<long> allocationCount{0};
}  // namespace

// The replacements pair malloc with free; GCC cannot see that they replace the operators it
// tracks and warns where they are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (countAllocations.load(std::memory_order_relaxed)) allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

#pragma GCC diagnostic pop

namespace {

class Spinner : public engine::Behaviour {
protected:
    void Update() override {
        GetTransform().SetLocalPosition(GetTransform().LocalPosition() + engine::Vector3{1, 0, 0});
    }
};

engine::Routine EveryFrame() {
    while (true) co_await engine::NextFrame();
}

engine::Routine EverySecond() {
    while (true) co_await engine::WaitSeconds(0.25f);
}

engine::Routine AtEveryEnd() {
    while (true) {
        co_await engine::EndOfFrame();
        co_await engine::NextFrame();
    }
}

engine::Routine WhileFalse(const bool* flag) {
    co_await engine::WaitUntil([flag] { return *flag; });
}

engine::Routine FixedSteps() {
    while (true) co_await engine::NextFixedStep();
}

TEST(FrameAllocationTest, SteadyFramesAllocateNothing) {
    engine::Engine engine;
    auto& scheduler = engine.GetScheduler();
    bool never = false;
    for (int i = 0; i < 30; ++i) {
        engine::Object* object = engine.CreateObject("spinner");
        object->AddComponent<Spinner>();
        engine.GetTweens().ScaleTo(object->GetTransform(), 2.0f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
        scheduler.Start(EveryFrame(), engine::Segment::Update, object);
        scheduler.Start(EverySecond());
        scheduler.Start(AtEveryEnd());
        scheduler.Start(EveryFrame(), engine::Segment::SlowUpdate);
        scheduler.Start(EveryFrame(), engine::Segment::EndOfFrame);
        scheduler.Start(WhileFalse(&never));
        scheduler.Start(FixedSteps());
    }
    // Let every list reach its working size.
    for (int i = 0; i < 30; ++i) engine.Tick();

    allocationCount = 0;
    countAllocations = true;
    for (int i = 0; i < 240; ++i) engine.Tick();
    countAllocations = false;

    EXPECT_EQ(allocationCount.load(), 0);
    EXPECT_EQ(scheduler.RunningCount(), 210);
}

}  // namespace
