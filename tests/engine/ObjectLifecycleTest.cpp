/*
 * Runs a real engine frame by frame and checks which component hooks fire, in what order and in
 * which frame. In the hook tests a HookRecorder writes each hook into a shared Log, which is
 * usually cleared after set-up and compared after one or more Ticks, so a comparison covers just
 * the steps since the last clear. Awake, OnEnable and OnDisable run inside the call that causes
 * them, whereas Start, Update and OnDestroy wait for a Tick or for the engine's shutdown. Other
 * tests cover lookups, reparenting, templates and world placement. The last group checks which
 * behaviours enter the list that is walked every frame, read through EveryFrameCount.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/headless/HeadlessInputBackend.h"

namespace {

using enginetest::HookRecorder;
using enginetest::Marker;
using Log = std::vector<std::string>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ObjectLifecycleTest, HooksFollowTheEngineOrderAcrossFrames) {
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    // A name before :: is looked up among namespaces and types only, so the local variable called
    // engine does not hide the namespace engine here.
    engine::Object* object = engine.CreateObject("a");
    // The third argument makes the recorder append "@" and the current frame count to each entry.
    // Before the first Tick that count is 0, hence "a.Awake@0".
    object->AddComponent<HookRecorder>(log, "a", true);
    EXPECT_THAT(log, ElementsAre("a.Awake@0", "a.OnEnable@0"));

    log.clear();
    engine.Tick();
    engine.Tick();
    // The frame count rises before the hooks run, so the first Tick is frame 1. Start comes once,
    // just ahead of the first Update, and the second Tick adds an Update alone.
    EXPECT_THAT(log, ElementsAre("a.Start@1", "a.Update@1", "a.Update@2"));

    log.clear();
    // SetActive calls OnDisable at once, between frames, so the entry carries the last finished
    // frame, 2. The Tick that follows is frame 3 and logs nothing. Switching on again is stamped
    // 3, and frame 4 brings an Update without a second Start.
    object->SetActive(false);
    engine.Tick();
    object->SetActive(true);
    engine.Tick();
    EXPECT_THAT(log, ElementsAre("a.OnDisable@2", "a.OnEnable@3", "a.Update@4"));

    log.clear();
    // Destroy just marks the object here. The next Tick, frame 5, skips its Update and runs
    // OnDisable and then OnDestroy as the frame ends.
    engine.Destroy(object);
    EXPECT_THAT(log, IsEmpty()) << "destruction waits for the end of the frame";
    engine.Tick();
    EXPECT_THAT(log, ElementsAre("a.OnDisable@5", "a.OnDestroy@5")) << "a dead object gets no more updates";
}

// How an object or component that starts out switched off catches up once switched on.
struct DormantCase {
    // Becomes the last part of the test's name through the generator at the end of the suite, so
    // it must be unique and made of characters that GoogleTest accepts in names.
    const char* name;
    // Runs inside the build, before any hook of the component has run.
    std::function<void(engine::Object& parent, engine::Object& child, HookRecorder& hooks)> switchOff;
    std::function<void(engine::Object& parent, engine::Object& child, HookRecorder& hooks)> switchOn;
    // The whole log after the build has ended and one Tick has passed with the switch off.
    Log whileOff;
    // What switchOn and the Tick after it add; the log is cleared in between, so hooks that
    // already ran while off must not be listed again.
    Log afterOn;
};

class DormantHooksTest : public ::testing::TestWithParam<DormantCase> {};

// Each case throws its switch during a build, ends the build, ticks, throws the switch back and
// ticks again. Comparing the log after each half shows which hooks were held back and which had
// already run.
TEST_P(DormantHooksTest, HooksWaitUntilTheComponentIsActiveAndEnabled) {
    const DormantCase& test = GetParam();
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    // Built like a template whose parts are stored switched off: the switch is off before Awake.
    engine.GetObjects().BeginBuild();
    engine::Object* parent = engine.CreateObject("parent");
    // The recorder goes on the child, so a case can put it to sleep through its own object,
    // through the parent or through the component's enabled flag.
    engine::Object* child = engine.CreateObject("child", parent);
    HookRecorder* hooks = child->AddComponent<HookRecorder>(log, "c");
    test.switchOff(*parent, *child, *hooks);
    // Ending the build delivers the Awake and OnEnable that were held back, judged by the switches
    // as they stand now. With nothing switched off, both would be logged here.
    engine.GetObjects().EndBuild();
    engine.Tick();
    EXPECT_EQ(log, test.whileOff);

    log.clear();
    test.switchOn(*parent, *child, *hooks);
    engine.Tick();
    EXPECT_EQ(log, test.afterOn);
}

// An inactive object or parent holds back every hook, Awake included, while a disabled component
// on an active object still gets Awake. So "c.Awake" stands in whileOff for the disabled case and
// in afterOn for the first two.
INSTANTIATE_TEST_SUITE_P(Cases, DormantHooksTest,
                         ::testing::Values(DormantCase{"InactiveObject",
                                                       [](auto&, auto& child, auto&) { child.SetActive(false); },
                                                       [](auto&, auto& child, auto&) { child.SetActive(true); },
                                                       {},
                                                       {"c.Awake", "c.OnEnable", "c.Start", "c.Update"}},
                                           DormantCase{"InactiveParent",
                                                       [](auto& parent, auto&, auto&) { parent.SetActive(false); },
                                                       [](auto& parent, auto&, auto&) { parent.SetActive(true); },
                                                       {},
                                                       {"c.Awake", "c.OnEnable", "c.Start", "c.Update"}},
                                           DormantCase{"ChildSwitchedOnUnderInactiveParentStaysAsleep",
                                                       [](auto& parent, auto& child, auto&) {
                                                           // Both switches are off and switchOn turns on the
                                                           // child alone. The child is then active itself but
                                                           // not in the hierarchy, so both expected logs stay
                                                           // empty.
                                                           parent.SetActive(false);
                                                           child.SetActive(false);
                                                       },
                                                       [](auto&, auto& child, auto&) { child.SetActive(true); },
                                                       {},
                                                       {}},
                                           DormantCase{"DisabledComponentStillAwakes",
                                                       [](auto&, auto&, auto& hooks) { hooks.SetEnabled(false); },
                                                       [](auto&, auto&, auto& hooks) { hooks.SetEnabled(true); },
                                                       {"c.Awake"},
                                                       {"c.OnEnable", "c.Start", "c.Update"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A frame makes two passes: every pending Start first, then the updates, each in creation order. A
// component can therefore rely in its first Update on the Start of the others that began in the
// same frame.
TEST(ObjectLifecycleTest, AllStartsOfAFrameRunBeforeItsUpdates) {
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    engine.CreateObject("a")->AddComponent<HookRecorder>(log, "a");
    engine.CreateObject("b")->AddComponent<HookRecorder>(log, "b");
    log.clear();
    engine.Tick();
    EXPECT_THAT(log, ElementsAre("a.Start", "b.Start", "a.Update", "b.Update"));
}

TEST(ObjectLifecycleTest, ComponentMadeDuringTheUpdatePhaseStartsNextFrame) {
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    auto* spawner = engine.CreateObject("spawner")->AddComponent<HookRecorder>(log, "s", true);
    // Runs in the middle of the update pass of frame 1. The new component wakes inside
    // AddComponent, but the Starts of this frame are over, so its Start and first Update fall in
    // frame 2. The frame check keeps frame 2 from making another.
    spawner->onUpdate = [&] {
        if (engine.GetTime().frameCount == 1)
            engine.CreateObject("late")->AddComponent<HookRecorder>(log, "late", true);
    };
    log.clear();
    engine.Tick();
    engine.Tick();
    // In frame 2 "late.Start@2" comes before "s.Update@2" although the spawner is older, because
    // the pass of Starts goes ahead of all updates.
    EXPECT_THAT(log, ElementsAre("s.Start@1", "s.Update@1", "late.Awake@1", "late.OnEnable@1", "late.Start@2",
                                 "s.Update@2", "late.Update@2"));
}

TEST(ObjectLifecycleTest, ComponentMadeBeforeTheUpdatePhaseStartsInTheSameFrame) {
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    auto input = std::make_unique<engine::HeadlessInputBackend>();
    // The poll hook runs within Tick, after the frame count has risen to 1 and before the Starts.
    // An object made there gets all four hooks in that one frame.
    input->SetPollHook([&](engine::Engine& e) {
        if (e.GetTime().frameCount == 1) e.CreateObject("early")->AddComponent<HookRecorder>(log, "early", true);
    });
    // Ownership of the backend passes to the engine here, so the hook has to be set through input
    // beforehand.
    engine.SetInputBackend(std::move(input));
    engine.Tick();
    EXPECT_THAT(log, ElementsAre("early.Awake@1", "early.OnEnable@1", "early.Start@1", "early.Update@1"));
}

TEST(ObjectLifecycleTest, DestroyTakesTheSubtreeAtOnceForTheGameAndFreesItAtTheEndOfTheFrame) {
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    engine::Object* parent = engine.CreateObject("parent");
    parent->AddComponent<HookRecorder>(log, "parent");
    engine::Object* child = engine.CreateObject("child", parent);
    child->AddComponent<HookRecorder>(log, "child");
    child->AddComponent<Marker>(7);
    engine::Object* killer = engine.CreateObject("killer");
    // The killer is created last, so parent and child have had their Update of this frame when it
    // runs. Destroying the parent marks the child as well, and lookups stop finding the child's
    // Marker at once, though the memory stays until the frame ends.
    killer->AddComponent<HookRecorder>(log, "killer")->onUpdate = [&] {
        engine.Destroy(parent);
        EXPECT_TRUE(child->IsDestroyed());
        EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
    };
    // Taken while both are alive. The raw child pointer must not be used once the Tick has freed
    // the object, whereas these handles then test as false.
    const engine::Ref<engine::Object> childRef(child);
    const engine::Ref<Marker> markerRef(child->GetComponent<Marker>());
    EXPECT_EQ(markerRef.Get()->id, 7);
    log.clear();

    engine.Tick();

    // Teardown goes from the parent down, and each object gets its OnDisable and OnDestroy
    // together before the next object has its turn.
    EXPECT_THAT(log, ElementsAre("parent.Start", "child.Start", "killer.Start", "parent.Update", "child.Update",
                                 "killer.Update", "parent.OnDisable", "parent.OnDestroy", "child.OnDisable",
                                 "child.OnDestroy"));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(markerRef);
    EXPECT_EQ(engine.GetObjects().Objects().size(), 1u) << "only the killer is left";
}

// Destroy marks the child along with its parent, so moving it to the root during the parent's
// OnDestroy does not save it. It must still be torn down in the same frame even though it is no
// longer below the parent when the walk gets there.
TEST(ObjectLifecycleTest, ChildMovedOutOfADyingParentStillGetsItsHooks) {
    struct Releaser : engine::Behaviour {
        engine::Object* child = nullptr;
        void OnDestroy() override { child->SetParent(nullptr); }
    };
    Log log;
    engine::Engine engine;
    engine::Object* parent = engine.CreateObject("parent");
    engine::Object* child = engine.CreateObject("child", parent);
    child->AddComponent<HookRecorder>(log, "child");
    parent->AddComponent<Releaser>()->child = child;
    log.clear();
    engine.Destroy(parent);
    engine.Tick();
    // Both objects were marked before their first Tick, so the child logs neither Start nor
    // Update.
    EXPECT_THAT(log, ElementsAre("child.OnDisable", "child.OnDestroy"));
    EXPECT_EQ(engine.GetObjects().Objects().size(), 0u);
}

// The inner block ends the engine's life while the log lives on to be read. The object "off" had
// its OnDisable when it was switched off, before the clear, so shutdown gives it OnDestroy alone.
TEST(ObjectLifecycleTest, ShutdownDisablesAndDestroysEveryObject) {
    Log log;
    {
        engine::Engine engine;
        engine.CreateObject("a")->AddComponent<HookRecorder>(log, "a");
        engine::Object* off = engine.CreateObject("off");
        off->AddComponent<HookRecorder>(log, "off");
        off->SetActive(false);
        engine.Tick();
        log.clear();
    }
    EXPECT_THAT(log, ElementsAre("a.OnDisable", "a.OnDestroy", "off.OnDestroy"));
}

TEST(ObjectLifecycleTest, ObjectThatNeverWokeGetsNoOnDestroy) {
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    engine::Object* object = engine.CreateObject("sleeper");
    // The object must be off before the component is added; otherwise Awake would run inside
    // AddComponent. OnDestroy is the counterpart of Awake, so a component that was not woken gets
    // neither.
    object->SetActive(false);
    object->AddComponent<HookRecorder>(log, "sleeper");
    engine.Destroy(object);
    engine.Tick();
    EXPECT_THAT(log, IsEmpty());
}

TEST(ObjectLifecycleTest, ObjectSwitchedOffInItsOwnAwakeGetsOnEnableOnlyWhenSwitchedOn) {
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    engine::Object* object = engine.CreateObject("a");
    auto* hooks = object->AddComponent<HookRecorder>(log, "a", false);
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable"));
    // The build holds Awake back until EndBuild, which leaves time to set onAwake on the new
    // recorder. Outside a build Awake would have run inside AddComponent, before the callback was
    // there.
    engine.GetObjects().BeginBuild();
    engine::Object* second = engine.CreateObject("b");
    auto* selfDisabling = second->AddComponent<HookRecorder>(log, "b");
    // The object goes inactive between Awake and the OnEnable that would follow. OnEnable is then
    // skipped, and so is OnDisable, since the component was not yet enabled.
    selfDisabling->onAwake = [second] { second->SetActive(false); };
    engine.GetObjects().EndBuild();
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "b.Awake"));

    log.clear();
    // On, off and on again gives an OnEnable, an OnDisable and an OnEnable at once. The Start
    // stays pending through this and comes a single time in the Tick.
    second->SetActive(true);
    second->SetActive(false);
    second->SetActive(true);
    // Component "a" is disabled before its first Tick, so it logs OnDisable and then neither Start
    // nor Update.
    hooks->SetEnabled(false);
    engine.Tick();
    EXPECT_THAT(log, ElementsAre("b.OnEnable", "b.OnDisable", "b.OnEnable", "a.OnDisable", "b.Start", "b.Update"));
}

// The thrower is created first, so its exception comes up before the good component's turn. The
// engine catches it per hook, logs the hook, the object and the message, and carries on with the
// pass.
TEST(ObjectLifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    engine.CreateObject("bad")->AddComponent<Thrower>();
    engine.CreateObject("good")->AddComponent<HookRecorder>(log, "good");
    engine::LogCapture capture;
    engine.Tick();
    EXPECT_TRUE(capture.Contains("Update on bad threw: boom"));
    EXPECT_THAT(log, ::testing::Contains("good.Update"));
}

// Three Markers must be passed over: 1 sits on an inactive object, 2 on one that is marked but not
// yet freed, as no Tick runs, and 3 on an active object under an inactive parent. That leaves 4
// and 5.
TEST(ObjectLifecycleTest, FindObjectOfTypeTakesTheFirstLiveActiveObjectInCreationOrder) {
    engine::Engine engine;
    engine::Object* hidden = engine.CreateObject("hidden");
    hidden->AddComponent<Marker>(1);
    hidden->SetActive(false);
    engine::Object* dead = engine.CreateObject("dead");
    dead->AddComponent<Marker>(2);
    engine.Destroy(dead);
    engine::Object* parentOff = engine.CreateObject("parentOff");
    engine.CreateObject("underOff", parentOff)->AddComponent<Marker>(3);
    parentOff->SetActive(false);
    engine.CreateObject("special")->AddComponent<enginetest::SpecialMarker>(4);
    engine.CreateObject("plain")->AddComponent<Marker>(5);

    // An ASSERT, because the next line reads through the pointer and a null must end the test
    // here.
    ASSERT_NE(engine.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Marker>()->id, 4) << "a derived type counts as its base";
    EXPECT_EQ(engine.FindObjectOfType<enginetest::SpecialMarker>()->id, 4);
    std::vector<int> ids;
    // The free function is given no engine, yet it finds the objects of the one made above.
    for (Marker* marker : engine::FindObjectsOfType<Marker>()) ids.push_back(marker->id);
    EXPECT_THAT(ids, ElementsAre(4, 5));
    EXPECT_EQ(engine.FindObjectOfType<HookRecorder>(), nullptr);
}

TEST(ObjectLifecycleTest, ComponentLookupsWalkTheHierarchy) {
    engine::Engine engine;
    engine::Object* root = engine.CreateObject("root");
    engine::Object* panel = engine.CreateObject("Panel", root);
    engine::Object* button = engine.CreateObject("Button", panel);
    engine::Object* hidden = engine.CreateObject("Hidden", panel);
    root->AddComponent<Marker>(1);
    button->AddComponent<Marker>(2);
    hidden->AddComponent<Marker>(3);
    hidden->SetActive(false);

    // The path is relative to the object it is called on, with one name per level, and the object
    // itself is not part of it.
    EXPECT_EQ(root->FindChild("Panel/Button"), button);
    EXPECT_EQ(root->FindChild("Panel/Missing"), nullptr);
    // The upward search begins with the object itself: the button finds its own Marker 2, while
    // the panel has none and goes up to the root's Marker 1.
    EXPECT_EQ(button->GetComponentInParent<Marker>()->id, 2);
    EXPECT_EQ(panel->GetComponentInParent<Marker>()->id, 1);
    EXPECT_EQ(panel->GetComponentInChildren<Marker>()->id, 2);
    std::vector<int> active;
    for (Marker* marker : root->GetComponentsInChildren<Marker>()) active.push_back(marker->id);
    std::vector<int> all;
    // With true, inactive objects are included, which adds the hidden Marker 3. The order is the
    // same in both walks.
    for (Marker* marker : root->GetComponentsInChildren<Marker>(true)) all.push_back(marker->id);
    EXPECT_THAT(active, ElementsAre(1, 2));
    EXPECT_THAT(all, ElementsAre(1, 2, 3));
}

TEST(ObjectLifecycleTest, ReparentingMovesActivationAndPlacement) {
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    engine::Object* off = engine.CreateObject("off");
    off->SetActive(false);
    off->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    off->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    engine::Object* item = engine.CreateObject("item");
    item->GetTransform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    item->AddComponent<HookRecorder>(log, "item");
    log.clear();

    // By default the local position (1, 1, 0) is kept and read in the new parent's space: x is 10
    // + 2 * 1 = 12 and y is 0 + 2 * 1 = 2. The inactive parent also causes OnDisable at once.
    item->SetParent(off);
    EXPECT_FALSE(item->ActiveInHierarchy());
    EXPECT_EQ(item->GetTransform().Position(), (engine::Vector3{12.0f, 2.0f, 0.0f})) << "local placement kept";
    // With true the world position is kept, so the local position is rewritten to (12, 2, 0).
    // Without it the item would fall back to (1, 1, 0).
    item->SetParent(nullptr, true);
    EXPECT_TRUE(item->ActiveInHierarchy());
    EXPECT_EQ(item->GetTransform().Position(), (engine::Vector3{12.0f, 2.0f, 0.0f})) << "world position kept";
    EXPECT_THAT(log, ElementsAre("item.OnDisable", "item.OnEnable"));

    engine::LogCapture capture;
    engine::Object* child = engine.CreateObject("child", item);
    // Hanging an object below its own child would make a loop in the tree. The call is refused
    // with a log entry and the item stays at the root.
    item->SetParent(child);
    EXPECT_EQ(item->Parent(), nullptr);
    EXPECT_TRUE(capture.Contains("inside its own subtree"));
}

// The controller is added before the Marker it looks for exists. Its Awake can find the Marker
// only because Instantiate holds hooks back until the builder has returned.
TEST(ObjectLifecycleTest, TemplateBuildsTheWholeTreeBeforeItsAwake) {
    struct Controller : engine::Behaviour {
        Marker* found = nullptr;
        void Awake() override { found = GetObject().GetComponentInChildren<Marker>(); }
    };
    engine::Engine engine;
    engine.GetTemplates().Register("Panel", [](engine::Object& root) {
        root.AddComponent<Controller>();
        root.GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f});
        root.GetEngine().CreateObject("Content", &root)->AddComponent<Marker>(9);
    });
    engine::Object* canvas = engine.CreateObject("Canvas");

    engine::Object* panel = engine.Instantiate("Panel", canvas);

    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "Panel");
    EXPECT_EQ(panel->Parent(), canvas);
    EXPECT_EQ(panel->GetTransform().LocalPosition().y, 5.0f);
    ASSERT_NE(panel->GetComponent<Controller>()->found, nullptr);
    EXPECT_EQ(panel->GetComponent<Controller>()->found->id, 9);
}

TEST(ObjectLifecycleTest, UnknownOrFailingTemplateLogsAndGivesNone) {
    engine::Engine engine;
    // Throws after one child has been made, so there is a partial tree to remove. Instantiate
    // catches the exception, logs its message and returns null.
    engine.GetTemplates().Register("Broken", [](engine::Object& root) {
        root.GetEngine().CreateObject("part", &root);
        throw std::runtime_error("missing sprite");
    });
    engine::LogCapture capture;
    EXPECT_EQ(engine::Instantiate("Nothing"), nullptr);
    EXPECT_TRUE(capture.Contains("Unknown template: Nothing"));
    EXPECT_EQ(engine.Instantiate("Broken"), nullptr);
    EXPECT_TRUE(capture.Contains("Template Broken failed while building: missing sprite"));
    // No Tick has run, so this count must drop without waiting for the end of a frame.
    EXPECT_EQ(engine.GetObjects().LiveCount(), 0) << "the half-built tree is destroyed";
}

TEST(ObjectLifecycleTest, WorldPlacementFollowsParentsPositionAndScale) {
    engine::Engine engine;
    engine::Object* root = engine.CreateObject("root");
    root->GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    root->GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
    engine::Object* child = engine.CreateObject("child", root);
    child->GetTransform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    child->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});

    // World position is the parent's position plus its scale times the local position: 1 + 2 * 1 =
    // 3 and 2 + 3 * 1 = 5. Scales multiply per axis: 2 * 0.5 = 1 and 3 * 0.5 = 1.5.
    EXPECT_EQ(child->GetTransform().Position(), (engine::Vector3{3.0f, 5.0f, 0.0f}));
    EXPECT_EQ(child->GetTransform().LossyScale(), (engine::Vector3{1.0f, 1.5f, 1.0f}));
    // Setting a world position solves the same sum backwards: (5 - 1) / 2 = 2 and (2 - 2) / 3 = 0.
    child->GetTransform().SetPosition({5.0f, 2.0f, 0.0f});
    EXPECT_EQ(child->GetTransform().LocalPosition(), (engine::Vector3{2.0f, 0.0f, 0.0f}));
}

}  // namespace

namespace {

class Quiet : public engine::Behaviour {};

class Loud : public engine::Behaviour {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

TEST(ObjectLifecycleTest, BehavioursWithoutAnUpdateAreLeftOutWhileTheOthersKeepTheirOrder) {
    engine::Engine engine;
    engine::Object* object = engine.CreateObject("Mixed");
    object->AddComponent<Quiet>();
    auto* loud = object->AddComponent<Loud>();
    object->AddComponent<Quiet>();
    // Three behaviours are attached, but just the one that overrides Update is counted.
    EXPECT_EQ(engine.GetObjects().EveryFrameCount(), 1u) << "decided when added, before any frame";
    for (int frame = 0; frame < 5; ++frame) engine.Tick();
    EXPECT_EQ(loud->updates, 5);
    EXPECT_EQ(engine.GetObjects().EveryFrameCount(), 1u);

    // Disabled and enabled again, or added later, the behaviour with an Update still runs.
    loud->SetEnabled(false);
    engine.Tick();
    loud->SetEnabled(true);
    auto* late = engine.CreateObject("Late")->AddComponent<Loud>();
    engine.Tick();
    engine.Tick();
    // Five frames, none while disabled, then two more make 7. The late one was there for the last
    // two frames.
    EXPECT_EQ(loud->updates, 7);
    EXPECT_EQ(late->updates, 2);
}

// The ways a type can come by an Update, or not; each counts its updates into `updates`.
class Counting : public engine::Behaviour {
public:
    // Keeps a pointer to the caller's int without owning it, so the int must exist whenever an
    // Update runs.
    explicit Counting(int& updates) : updates_(&updates) {}

protected:
    void Count() { ++*updates_; }

private:
    int* updates_;
};

// Overrides hooks other than Update, which must not be enough to get it into the every-frame list.
// The inherited constructor lets AddComponent pass the counter on.
class QuietCounting : public Counting {
public:
    using Counting::Counting;

protected:
    void Start() override {}
    void OnEnable() override {}
};

class FinalQuiet final : public Counting {
public:
    using Counting::Counting;
};

class ProtectedUpdate : public Counting {
public:
    using Counting::Counting;

protected:
    void Update() override { Count(); }
};

class PublicUpdate : public Counting {
public:
    using Counting::Counting;
    void Update() override { Count(); }
};

class PrivateUpdate : public Counting {
public:
    using Counting::Counting;

private:
    // Access is checked against the type used for the call, so the engine can still reach this
    // private override through the virtual function of the base.
    void Update() override { Count(); }
};

// Declares no Update itself. The list must take account of the one it inherits, not just of what
// the class overrides directly.
class InheritedUpdate : public ProtectedUpdate {
public:
    using ProtectedUpdate::ProtectedUpdate;
};

class FinalInheritedUpdate final : public ProtectedUpdate {
public:
    using ProtectedUpdate::ProtectedUpdate;
};

struct EveryFrameCase {
    const char* name;
    std::function<engine::Behaviour*(engine::Object&, int& updates)> add;
    bool everyFrame;
};

// Wraps AddComponent for one type in a common signature, so that cases for different classes fit
// into one parameter list.
template <class T>
std::function<engine::Behaviour*(engine::Object&, int&)> Adding() {
    return [](engine::Object& object, int& updates) { return object.AddComponent<T>(updates); };
}

// How the behaviour sits when it is added.
enum class Placement { Shown, HiddenObject, HiddenParent, Disabled };

class EveryFrameListTest : public ::testing::TestWithParam<EveryFrameCase> {};

TEST_P(EveryFrameListTest, HoldsOnlyBehavioursWithAnUpdateShownOrHidden) {
    const EveryFrameCase& test = GetParam();
    // Every placement gets a fresh engine and counter, so nothing carries over from the one
    // before.
    for (const Placement placement :
         {Placement::Shown, Placement::HiddenObject, Placement::HiddenParent, Placement::Disabled}) {
        SCOPED_TRACE(static_cast<int>(placement));
        engine::Engine engine;
        int updates = 0;
        engine::Object* parent = engine.CreateObject("parent");
        engine::Object* object = engine.CreateObject("object", parent);
        // The Marker must not be counted either: with it in place the expected count is still 0 or
        // 1.
        object->AddComponent<Marker>();
        if (placement == Placement::HiddenObject) object->SetActive(false);
        if (placement == Placement::HiddenParent) parent->SetActive(false);
        engine::Behaviour* behaviour = test.add(*object, updates);
        if (placement == Placement::Disabled) behaviour->SetEnabled(false);
        const std::size_t listed = test.everyFrame ? 1 : 0;
        EXPECT_EQ(engine.GetObjects().EveryFrameCount(), listed) << "decided when added";

        engine.Tick();
        engine.Tick();
        // The list holds hidden and disabled behaviours too, but they are skipped when it is
        // walked. After two frames a shown one has counted 2 and the others 0.
        const int shownFrames = placement == Placement::Shown ? 2 : 0;
        EXPECT_EQ(updates, test.everyFrame ? shownFrames : 0);
        EXPECT_EQ(engine.GetObjects().EveryFrameCount(), listed);

        // All three switches are set whatever the placement was; those already on change nothing.
        // One more frame then gives 3 for the shown case and 1 for each of the others.
        object->SetActive(true);
        parent->SetActive(true);
        behaviour->SetEnabled(true);
        engine.Tick();
        EXPECT_EQ(updates, test.everyFrame ? shownFrames + 1 : 0) << "shown again, it updates";
        EXPECT_EQ(engine.GetObjects().EveryFrameCount(), listed);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EveryFrameListTest,
                         ::testing::Values(EveryFrameCase{"OtherHooksOnly", Adding<QuietCounting>(), false},
                                           EveryFrameCase{"FinalWithoutUpdate", Adding<FinalQuiet>(), false},
                                           EveryFrameCase{"ProtectedUpdate", Adding<ProtectedUpdate>(), true},
                                           EveryFrameCase{"PublicUpdate", Adding<PublicUpdate>(), true},
                                           EveryFrameCase{"PrivateUpdate", Adding<PrivateUpdate>(), true},
                                           EveryFrameCase{"UpdateFromABase", Adding<InheritedUpdate>(), true},
                                           EveryFrameCase{"FinalWithUpdateFromABase", Adding<FinalInheritedUpdate>(),
                                                          true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Records its Start only: it has no every-frame hook.
class StartRecorder : public engine::Behaviour {
public:
    StartRecorder(Log& log, std::string name) : log_(&log), name_(std::move(name)) {}

protected:
    void Start() override { log_->push_back(name_ + ".Start"); }

private:
    Log* log_;
    std::string name_;
};

// Starts are handed out apart from the every-frame list, so a behaviour without an Update still
// gets its Start in its place by creation order, between "a" and "b".
TEST(ObjectLifecycleTest, BehaviourWithoutAnUpdateStillStartsAmongTheOthers) {
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    auto* first = engine.CreateObject("a")->AddComponent<enginetest::HookRecorder>(log, "a");
    engine.CreateObject("q")->AddComponent<StartRecorder>(log, "q");
    engine.CreateObject("b")->AddComponent<enginetest::HookRecorder>(log, "b");
    engine::Object* hidden = engine.CreateObject("h");
    hidden->SetActive(false);
    hidden->AddComponent<StartRecorder>(log, "h");
    first->onUpdate = [&] {
        // Frame 2 is the first of the two Ticks below. The object is made during that frame's
        // updates, so its Start opens frame 3.
        if (engine.GetTime().frameCount == 2) engine.CreateObject("late")->AddComponent<StartRecorder>(log, "late");
    };
    log.clear();

    engine.Tick();
    EXPECT_THAT(log, ElementsAre("a.Start", "q.Start", "b.Start", "a.Update", "b.Update"));

    log.clear();
    hidden->SetActive(true);
    engine.Tick();
    engine.Tick();
    EXPECT_THAT(log, ElementsAre("h.Start", "a.Update", "b.Update", "late.Start", "a.Update", "b.Update"))
        << "shown before a frame it starts in that frame; made during the pass, in the next";
}

}  // namespace
