/*
 * Checks that an engine which has settled down runs its frames without taking heap memory. The
 * frame tests build a busy scene, tick it until its containers have grown, then count allocations
 * over many more ticks and expect none. Between them they cover updates, tweens, routines and
 * recorded drawing; finding the main camera is measured on its own. Another test makes one known
 * allocation, because a zero means something only if the counter can see one.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/drawing/IPainter.h"
#include "engine/headless/HeadlessRenderer.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "support/AllocationCounter.h"

namespace {

// Moves its object in each update, so that the measured frames have transform changes to handle.
class Spinner : public engine::Behaviour {
protected:
    void Update() override {
        GetTransform().SetLocalPosition(GetTransform().LocalPosition() + engine::Vector3{1, 0, 0});
    }
};

// Never returns, so it still counts as running at the end. The test starts it in three different
// segments.
engine::Routine EveryFrame() {
    while (true) co_await engine::NextFrame();
}

// Each round waits for 0.25 seconds of time rather than for a number of frames.
engine::Routine EverySecond() {
    while (true) co_await engine::WaitSeconds(0.25f);
}

// Alternates two kinds of wait, so each round goes from the end of one frame into the next.
engine::Routine AtEveryEnd() {
    while (true) {
        co_await engine::EndOfFrame();
        co_await engine::NextFrame();
    }
}

// Takes a pointer so that the condition reads the caller's flag afresh at each check; the flag
// must therefore outlive the routine.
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

    const long allocations = allocationcounter::CountAllocations([&] {
        for (int i = 0; i < 240; ++i) engine.Tick();
    });
    EXPECT_EQ(allocations, 0);
    // 30 rounds of seven routines make 210. The exact count shows that none ended, so the quiet
    // frames were not quiet for lack of work.
    EXPECT_EQ(scheduler.RunningCount(), 210);
}

TEST(FrameAllocationTest, TheMainCameraIsFoundWithoutAllocating) {
    engine::Engine engine;
    for (int i = 0; i < 50; ++i) engine.CreateObject("filler")->AddComponent<Spinner>();
    // This camera and the disabled one are created before the right one, so a lookup that simply
    // took the first camera would fail.
    engine.CreateObject("side")->AddComponent<engine::Camera>()->isMain = false;
    engine.CreateObject("off")->AddComponent<engine::Camera>()->SetEnabled(false);
    engine::Camera* main = engine.CreateObject("main")->AddComponent<engine::Camera>();
    engine.Tick();
    engine::Camera* found = nullptr;
    // The result is kept and compared afterwards, so a lookup that found nothing could not pass
    // just by allocating nothing.
    const long allocations = allocationcounter::CountAllocations([&] { found = engine::Camera::Main(); });
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(found, main);
}

TEST(FrameAllocationTest, TheCounterSeesAnAllocation) {
    // A direct call: the compiler may drop a new-expression whose result it can see unused.
    const long allocations = allocationcounter::CountAllocations([] { ::operator delete(::operator new(16)); });
    // Exactly one: the matching delete does not add to the count.
    EXPECT_EQ(allocations, 1);
}

}  // namespace

// A world drawing that labels itself with a text made for the frame.
class CountedLabelDrawing : public engine::Behaviour, public engine::IWorldDrawing {
public:
    void DrawWorld(engine::IPainter& painter) const override {
        painter.Disc({0.0f, 0.0f}, 1.0f, engine::Color::White());
        painter.Label(label, {0.0f, 0.0f}, 1.0f, engine::Color::White());
    }
    // Built once with the component, so drawing makes no string of its own. Its length means that
    // a fresh string copy made in any frame would show up in the count.
    std::string label = "a label long enough to live on the heap, not in the string itself";
};

// Recording the frame's draw list reuses its storage: steady frames of a world and a canvas
// allocate nothing.
TEST(FrameAllocationTest, RecordedDrawListsAllocateNothingOnceSteady) {
    engine::Engine engine;
    auto owned = std::make_unique<engine::HeadlessRenderer>();
    // Taken before ownership moves to the engine; the renderer is reached through this pointer
    // from then on.
    engine::HeadlessRenderer* renderer = owned.get();
    renderer->SetRecording(true);
    engine.SetRenderer(std::move(owned));
    engine.CreateObject("Camera")->AddComponent<engine::Camera>();
    for (int i = 0; i < 40; ++i) engine.CreateObject("Node")->AddComponent<CountedLabelDrawing>();
    engine::Object* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    for (int i = 0; i < 40; ++i) {
        engine::Object* panel = engine.CreateObject("Panel", canvas);
        panel->AddComponent<engine::RectTransform>();
        // Long for the same reason as the label: a short text could be copied inside the string
        // object without the counter noticing.
        panel->AddComponent<engine::Image>()->SetSprite("a sprite name long enough to live on the heap");
        panel->AddComponent<engine::Text>()->SetText("a text long enough to live on the heap, not inline");
    }
    // These frames let the recording storage grow before anything is counted.
    for (int i = 0; i < 5; ++i) engine.Tick();
    const std::size_t commands = renderer->LastDrawList().Size();

    const long allocations = allocationcounter::CountAllocations([&] {
        for (int i = 0; i < 60; ++i) engine.Tick();
    });
    EXPECT_EQ(allocations, 0);
    // An unchanged size shows that the measured frames still recorded the whole scene.
    EXPECT_EQ(renderer->LastDrawList().Size(), commands);
    // 40 nodes with a disc and a label, plus 40 panels with an image and a text, give 160. It is a
    // lower bound because view and clip commands are recorded as well.
    EXPECT_GE(commands, 40u * 2u + 40u * 2u);
}
