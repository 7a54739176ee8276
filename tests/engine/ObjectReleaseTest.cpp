/*
 * Checks how destroyed objects leave the engine: the order the survivors keep, the work a release
 * costs, and what hooks may do while it runs. Destroy marks an object at once, and the end of the
 * Tick calls OnDestroy and removes it from the object list, its parent's children and the
 * every-frame list. A Scripted component logs its hooks and then runs a callback, through which
 * tests destroy, create, reparent or flush from inside a hook. The expected logs therefore show
 * both the order of the hooks and when a change made within one takes effect.
 */
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace {

using enginetest::Marker;
using Log = std::vector<std::string>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Logs "<object>.Update" and "<object>.OnDestroy", and runs what a test gives it there.
class Scripted : public engine::Behaviour {
public:
    explicit Scripted(Log& log) : log_(&log) {}

    // Both callbacks run after the hook's own entry has been logged, so whatever a callback sets
    // off appears later in the log. An empty one is skipped.
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

protected:
    void Update() override {
        log_->push_back(GetObject().Name() + ".Update");
        if (onUpdate) onUpdate();
    }
    void OnDestroy() override {
        log_->push_back(GetObject().Name() + ".OnDestroy");
        if (onDestroy) onDestroy();
    }

private:
    Log* log_;
};

Scripted* MakeScripted(engine::Engine& engine, Log& log, const std::string& name, engine::Object* parent = nullptr) {
    return engine.CreateObject(name, parent)->AddComponent<Scripted>(log);
}

// Takes any list that can be walked as object pointers, such as Objects() and Children(). Every
// entry is dereferenced, so the walk must not hand out the gap a released object left.
template <class List>
std::vector<std::string> NamesOf(const List& objects) {
    std::vector<std::string> names;
    for (const engine::Object* object : objects) names.push_back(object->Name());
    return names;
}

// Which of twelve children of one container are destroyed in one frame.
struct SurvivorCase {
    const char* name;
    // Indexes from 0 to 11. At least one must be left out, since the test reads the first and last
    // survivor.
    std::vector<int> destroyed;
};

class CreationOrderTest : public ::testing::TestWithParam<SurvivorCase> {};

// Destroys some children, lets a Tick release them, then adds two objects and compares every list
// with one built by hand. For {5} that gives 14 objects: the container, 11 survivors, "late" and
// "top".
TEST_P(CreationOrderTest, SurvivorsKeepTheirOrderEverywhereAfterARelease) {
    const SurvivorCase& test = GetParam();
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    engine::Object* container = engine.CreateObject("container");
    std::vector<engine::Object*> items;
    for (int i = 0; i < 12; ++i) {
        Scripted* item = MakeScripted(engine, log, "o" + std::to_string(i), container);
        item->GetObject().AddComponent<Marker>(i);
        items.push_back(&item->GetObject());
    }
    engine.Tick();
    for (const int index : test.destroyed) engine.Destroy(items[static_cast<std::size_t>(index)]);
    // The release happens here, so the two objects made next join lists that have already lost
    // entries, and they must still come last.
    engine.Tick();
    MakeScripted(engine, log, "late", container);
    MakeScripted(engine, log, "top");

    std::vector<std::string> survivors;
    std::vector<int> ids;
    for (int i = 0; i < 12; ++i) {
        if (std::find(test.destroyed.begin(), test.destroyed.end(), i) != test.destroyed.end()) continue;
        survivors.push_back("o" + std::to_string(i));
        ids.push_back(i);
    }
    std::vector<std::string> children = survivors;
    children.push_back("late");
    std::vector<std::string> objects = children;
    objects.insert(objects.begin(), "container");
    objects.push_back("top");
    std::vector<std::string> updates;
    for (const std::string& name : objects) {
        // The container has no Scripted component and so no place in the every-frame pass. For {5}
        // this leaves 13 updates.
        if (name != "container") updates.push_back(name + ".Update");
    }

    log.clear();
    engine.Tick();
    EXPECT_EQ(log, updates) << "the every-frame pass";
    EXPECT_EQ(NamesOf(engine.GetObjects().Objects()), objects);
    // The size is checked apart from the walk, because a list that skips gaps could give the right
    // names and still count the gaps.
    EXPECT_EQ(engine.GetObjects().Objects().size(), objects.size());
    EXPECT_EQ(NamesOf(container->Children()), children);
    EXPECT_EQ(container->Children().size(), children.size());
    std::vector<int> found;
    for (const Marker* marker : engine.FindObjectsOfType<Marker>()) found.push_back(marker->id);
    EXPECT_EQ(found, ids);
    EXPECT_EQ(engine.FindObjectOfType<Marker>()->id, ids.front());
    EXPECT_EQ(container->FindChild(survivors.back()), items[static_cast<std::size_t>(ids.back())]);
    EXPECT_EQ(container->FindChild("late")->Name(), "late");
    EXPECT_EQ(engine.GetObjects().EveryFrameCount(), updates.size());
}

// The cases take entries from the middle, from both ends, and in such numbers that few remain. In
// the last one "o11" is both the first and the last survivor.
INSTANTIATE_TEST_SUITE_P(Cases, CreationOrderTest,
                         ::testing::Values(SurvivorCase{"OneInTheMiddle", {5}},
                                           SurvivorCase{"TheFirstAndTheLast", {0, 11}},
                                           SurvivorCase{"MostOfThem", {0, 1, 3, 4, 6, 7, 9, 10}},
                                           SurvivorCase{"AllButTheLast", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectReleaseTest, ChildrenMovedAwayAndBackKeepTheOrderTheyJoinedIn) {
    engine::Engine engine;
    engine::Object* from = engine.CreateObject("from");
    engine::Object* to = engine.CreateObject("to");
    std::vector<engine::Object*> children;
    for (int i = 0; i < 6; ++i) {
        children.push_back(engine.CreateObject("c" + std::to_string(i), from));
        children.back()->AddComponent<Marker>(i);
    }
    children[1]->SetParent(to);
    children[2]->SetParent(to);
    children[4]->SetParent(to);
    // Coming back counts as joining anew: c2 goes behind c5 and does not return to its old place
    // after c0.
    children[2]->SetParent(from);
    EXPECT_THAT(NamesOf(from->Children()), ElementsAre("c0", "c3", "c5", "c2"));
    EXPECT_THAT(NamesOf(to->Children()), ElementsAre("c1", "c4"));

    engine.Tick();  // the end of the frame closes the gaps
    engine.Destroy(children[3]);
    engine.Tick();
    EXPECT_THAT(NamesOf(from->Children()), ElementsAre("c0", "c5", "c2"));
    std::vector<int> ids;
    // The downward search follows the order of the children, not of creation, so Marker 2 comes
    // last.
    for (const Marker* marker : from->GetComponentsInChildren<Marker>()) ids.push_back(marker->id);
    EXPECT_THAT(ids, ElementsAre(0, 5, 2));

    // Moving each child while walking the list reaches every one of them.
    for (engine::Object* child : from->Children()) child->SetParent(to);
    EXPECT_THAT(NamesOf(from->Children()), IsEmpty());
    EXPECT_TRUE(from->Children().empty());
    // The moved children are added behind c1 and c4 in the order in which the walk reached them.
    EXPECT_THAT(NamesOf(to->Children()), ElementsAre("c1", "c4", "c0", "c5", "c2"));
}

// Counts the updates of every object that has it.
class Ticking : public engine::Behaviour {
public:
    explicit Ticking(int& updates) : updates_(&updates) {}

protected:
    void Update() override { ++*updates_; }

private:
    int* updates_;
};

class Still : public engine::Behaviour {};

// N objects, half of them under one container, each with a behaviour that has an Update and
// one that has none; some are destroyed in each of a few frames, and replaced or not.
struct ChurnCase {
    const char* name;
    int objects;
    // The number of random draws, which is an upper limit: a draw that hits an already emptied
    // slot destroys nothing.
    int destroyedPerFrame;
    int frames;
    // If true, each destroyed object gets a successor in the same slot before the Tick, so the
    // number alive stays the same.
    bool replaced;
    bool packs;  // so many go that the lists are packed
};

class ReleaseCostTest : public ::testing::TestWithParam<ChurnCase> {};

// Destroys random objects over some frames and reads the registry's own count of visits instead of
// measuring time. The count has to follow the number destroyed, whether a thousand or twenty
// thousand others are alive.
TEST_P(ReleaseCostTest, ReleasingVisitsWhatWasDestroyedNotTheOthers) {
    const ChurnCase& test = GetParam();
    engine::Engine engine;
    int updates = 0;
    engine::Object* container = engine.CreateObject("container");
    std::vector<engine::Object*> live;
    int made = 0;
    // Even slots go under the container and odd ones to the root, and a replacement keeps its
    // slot's side. The name is a running number, so a higher number means a later creation.
    const auto make = [&](std::size_t index) {
        engine::Object* object = engine.CreateObject(std::to_string(made++), index % 2 == 0 ? container : nullptr);
        object->AddComponent<Ticking>(updates);
        object->AddComponent<Still>();
        return object;
    };
    for (int i = 0; i < test.objects; ++i) live.push_back(make(live.size()));
    engine.Tick();
    engine::ObjectRegistry& registry = engine.GetObjects();
    // Taken after the set-up and its first Tick, so that the visits compared later belong to the
    // releases below.
    const std::size_t visitsBefore = registry.ReleaseVisits();

    // The fixed seed makes each run destroy the same slots. The drawn number is used as an index,
    // so it must stay below test.objects.
    engine::Random random(11);
    int destroyed = 0;
    int alive = test.objects;
    for (int frame = 0; frame < test.frames; ++frame) {
        for (int i = 0; i < test.destroyedPerFrame; ++i) {
            const auto index = static_cast<std::size_t>(random.Range(0, test.objects));
            if (live[index] == nullptr) continue;
            engine.Destroy(live[index]);
            ++destroyed;
            if (test.replaced) {
                live[index] = make(index);
            } else {
                live[index] = nullptr;
                --alive;
            }
        }
        updates = 0;
        engine.Tick();
        // The destroyed ones are skipped although they are not yet released when the updates run,
        // and the replacements, made before the Tick, start and update in it.
        EXPECT_EQ(updates, alive) << "every survivor and replacement still updates";
    }

    const std::size_t visits = registry.ReleaseVisits() - visitsBefore;
    // The one extra is the container. It has no behaviour, so the every-frame count below is
    // without it.
    EXPECT_EQ(registry.LiveCount(), alive + 1);
    EXPECT_EQ(registry.Objects().size(), static_cast<std::size_t>(alive + 1));
    EXPECT_EQ(registry.EveryFrameCount(), static_cast<std::size_t>(alive));
    std::vector<int> order;
    for (const engine::Object* object : live) {
        if (object != nullptr) order.push_back(std::stoi(object->Name()));
    }
    // Slots are not in creation order once replacements fill them. Sorting the names as numbers
    // restores it; sorted as text, "10" would come before "9".
    std::sort(order.begin(), order.end());
    std::vector<std::string> names{"container"};
    for (const int serial : order) names.push_back(std::to_string(serial));
    EXPECT_EQ(NamesOf(registry.Objects()), names) << "the survivors, in creation order";
    if (test.packs) {
        // Each released object leaves three gaps (object list, container, every-frame list);
        // packing a list walks fewer slots than twice the gaps it closes.
        EXPECT_GT(visits, static_cast<std::size_t>(destroyed));
        // The factor is one visit for the release itself plus up to two for each of at most three
        // gaps: 1 + 3 * 2 = 7.
        EXPECT_LE(visits, static_cast<std::size_t>(7 * destroyed));
    } else {
        EXPECT_EQ(visits, static_cast<std::size_t>(destroyed)) << "one visit per released object";
    }
}

// The first two cases differ just in size and both destroy 3 * 40 = 120 objects, as every slot is
// refilled. Both must therefore cost exactly 120 visits.
INSTANTIATE_TEST_SUITE_P(Cases, ReleaseCostTest,
                         ::testing::Values(ChurnCase{"FewAmongAThousand", 1000, 3, 40, true, false},
                                           ChurnCase{"FewAmongTwentyThousand", 20000, 3, 40, true, false},
                                           ChurnCase{"OneAmongTwentyThousand", 20000, 1, 1, false, false},
                                           ChurnCase{"MostAtOnce", 5000, 9000, 1, false, true},
                                           ChurnCase{"MostOverManyFrames", 2000, 100, 30, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectReleaseTest, OnDestroyThatDestroysAndCreatesFinishesInTheSameFrame) {
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    engine::Object* a = &MakeScripted(engine, log, "a")->GetObject();
    Scripted* b = MakeScripted(engine, log, "b");
    MakeScripted(engine, log, "c");
    engine::Object* d = &MakeScripted(engine, log, "d")->GetObject();
    // Runs while the release is under way. The two objects it destroys are added to the same
    // release in the order asked for, d before a, although a is older.
    b->onDestroy = [&] {
        engine.Destroy(d);
        engine.Destroy(a);
        MakeScripted(engine, log, "e");
    };
    engine.Destroy(&b->GetObject());

    engine.Tick();
    EXPECT_THAT(log, ElementsAre("a.Update", "c.Update", "d.Update", "b.OnDestroy", "d.OnDestroy", "a.OnDestroy"));
    // The new object "e" is in the list at once but missed the updates of this frame, so its first
    // Update comes in the next Tick.
    EXPECT_THAT(NamesOf(engine.GetObjects().Objects()), ElementsAre("c", "e"));
    log.clear();
    engine.Tick();
    EXPECT_THAT(log, ElementsAre("c.Update", "e.Update"));
}

TEST(ObjectReleaseTest, DestructionDuringTheUpdatePassTakesEffectAtOnce) {
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    std::vector<engine::Object*> objects;
    std::vector<Scripted*> scripts;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        scripts.push_back(MakeScripted(engine, log, name));
        objects.push_back(&scripts.back()->GetObject());
    }
    scripts[2]->onUpdate = [&] {
        if (engine.GetTime().frameCount != 1) return;
        // An earlier one, a later one, itself and a later one again, which is already dead.
        engine.Destroy(objects[0]);
        engine.Destroy(objects[4]);
        // It destroys its own object while its Update is running. The object is not freed until
        // the frame ends, so the rest of the callback can still run.
        engine.Destroy(objects[2]);
        engine.Destroy(objects[4]);
        MakeScripted(engine, log, "g");
        // Made and destroyed while it waits for its Start.
        engine.Destroy(&MakeScripted(engine, log, "doomed")->GetObject());
    };

    engine.Tick();
    // "a" had its turn before it was destroyed, and "e" loses its own. OnDestroy follows the order
    // of the requests, and the second request for "e" adds no second call.
    EXPECT_THAT(log, ElementsAre("a.Update", "b.Update", "c.Update", "d.Update", "f.Update", "a.OnDestroy",
                                 "e.OnDestroy", "c.OnDestroy", "doomed.OnDestroy"));
    log.clear();
    engine.Tick();
    EXPECT_THAT(log, ElementsAre("b.Update", "d.Update", "f.Update", "g.Update"));
    EXPECT_EQ(engine.GetObjects().EveryFrameCount(), 4u);
}

TEST(ObjectReleaseTest, DestructionDuringASceneTeardownReachesSurvivorsAtTheEndOfTheFrame) {
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    engine::Object* keeper = &MakeScripted(engine, log, "keeper")->GetObject();
    // The keeper has to outlast both scene loads, so that the hook of x is what destroys it.
    engine.DontDestroyOnLoad(keeper);
    engine::SceneManager& scenes = engine.GetScenes();
    scenes.RegisterScene(1, "First", [&](engine::Engine& e) {
        Scripted* x = MakeScripted(e, log, "x");
        Scripted* y = MakeScripted(e, log, "y");
        x->onDestroy = [&] {
            e.Destroy(keeper);
            MakeScripted(e, log, "spawned");
        };
        // The pointer x is captured by value, since the local variable ends with this builder and
        // the hook runs later. By then x has had its own OnDestroy, so the request must not cause
        // a second one.
        y->onDestroy = [&e, x] { e.Destroy(&x->GetObject()); };
    });
    scenes.RegisterScene(2, "Second", [&](engine::Engine& e) { MakeScripted(e, log, "z"); });
    scenes.LoadScene(1);
    engine.Tick();

    log.clear();
    // Loading the second scene tears down x and y inside the call, without waiting for a Tick. The
    // object "spawned" is made during that teardown and is not swept away by it.
    scenes.LoadScene(2);
    EXPECT_THAT(log, ElementsAre("x.OnDestroy", "y.OnDestroy"));
    EXPECT_TRUE(keeper->IsDestroyed()) << "dead for the game at once";
    engine.Tick();
    // The keeper gets no Update, as it is already marked, and its OnDestroy waits for the end of
    // this frame.
    EXPECT_THAT(log, ElementsAre("x.OnDestroy", "y.OnDestroy", "spawned.Update", "z.Update", "keeper.OnDestroy"));
    EXPECT_THAT(NamesOf(engine.GetObjects().Objects()), ElementsAre("spawned", "z"));
}

TEST(ObjectReleaseTest, ChildrenMovedOutOfADyingParentGetTheirHooksInCreationOrder) {
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    engine::Object* bystander = &MakeScripted(engine, log, "bystander")->GetObject();
    Scripted* parent = MakeScripted(engine, log, "parent");
    Scripted* c1 = MakeScripted(engine, log, "c1", &parent->GetObject());
    MakeScripted(engine, log, "c2", &parent->GetObject());
    Scripted* c3 = MakeScripted(engine, log, "c3", &parent->GetObject());
    parent->onDestroy = [&] {
        // c3 is moved out before c1, the reverse of creation order, so the log can tell the two
        // orders apart.
        c3->GetObject().SetParent(nullptr);
        c1->GetObject().SetParent(nullptr);
    };
    c1->onDestroy = [&] { engine.Destroy(bystander); };
    engine.Tick();
    log.clear();

    engine.Destroy(&parent->GetObject());
    engine.Tick();
    // c2 is still below the parent and goes with it. The two that were moved out follow, c1 before
    // c3 by creation. The bystander, destroyed by the hook of c1, comes last but still within this
    // frame.
    EXPECT_THAT(log, ElementsAre("bystander.Update", "parent.OnDestroy", "c2.OnDestroy", "c1.OnDestroy", "c3.OnDestroy",
                                 "bystander.OnDestroy"));
    EXPECT_TRUE(engine.GetObjects().Objects().empty());
    EXPECT_EQ(engine.GetObjects().LiveCount(), 0);
}

TEST(ObjectReleaseTest, ReleasingFromInsideAHookIsRefused) {
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    Scripted* a = MakeScripted(engine, log, "a");
    Scripted* b = MakeScripted(engine, log, "b");
    MakeScripted(engine, log, "c");
    // This request comes in the middle of the update pass, which is still walking the objects. It
    // is logged and ignored, and "b" is released at the usual time.
    a->onUpdate = [&] {
        engine.Destroy(&b->GetObject());
        engine.GetObjects().FlushDestroyed();
    };
    // The second refusal: here the release itself is running, and a nested one is turned away too.
    b->onDestroy = [&] { engine.GetObjects().FlushDestroyed(); };
    engine::LogCapture capture;

    engine.Tick();
    EXPECT_EQ(capture.Count("FlushDestroyed called from inside a hook"), 2);
    EXPECT_THAT(log, ElementsAre("a.Update", "c.Update", "b.OnDestroy"));
    EXPECT_THAT(NamesOf(engine.GetObjects().Objects()), ElementsAre("a", "c"));
}

TEST(ObjectReleaseTest, ReleasingFromAHookOutsideTheFrameIsRefusedToo) {
    Log log;  // outlives the engine, whose shutdown still runs hooks
    engine::Engine engine;
    // Switching the parent on wakes both children in turn; the dead one must still be there
    // when its turn comes, whatever the first one's Awake asks for.
    engine::Object* parent = engine.CreateObject("parent");
    // With the parent off, the components added below do not wake yet. That leaves time to set
    // onAwake and to destroy the second child first.
    parent->SetActive(false);
    auto* first = engine.CreateObject("first", parent)->AddComponent<enginetest::HookRecorder>(log, "first");
    engine::Object* dead = engine.CreateObject("dead", parent);
    dead->AddComponent<enginetest::HookRecorder>(log, "dead");
    first->onAwake = [&] { engine.GetObjects().FlushDestroyed(); };
    engine.Destroy(dead);
    engine::LogCapture capture;

    parent->SetActive(true);
    EXPECT_EQ(capture.Count("FlushDestroyed called from inside a hook"), 1);
    // The dead child is skipped when its turn comes and logs nothing. As it was not woken, it gets
    // no OnDestroy in the later Tick either.
    EXPECT_THAT(log, ElementsAre("first.Awake", "first.OnEnable"));
    EXPECT_EQ(engine.GetObjects().Objects().size(), 3u) << "the dead child waits for the end of the frame";
    engine.Tick();
    EXPECT_THAT(NamesOf(engine.GetObjects().Objects()), ElementsAre("parent", "first"));
}

// Shutdown must go on until nothing is left: "b" gets a single OnDestroy although a hook asks for
// it as well, and "late", made while shutdown is running, is torn down too.
TEST(ObjectReleaseTest, ShutdownTearsDownWhatItsOwnHooksCreate) {
    Log log;
    {
        engine::Engine engine;
        Scripted* a = MakeScripted(engine, log, "a");
        engine::Object* b = &MakeScripted(engine, log, "b")->GetObject();
        a->onDestroy = [&] {
            engine.Destroy(b);
            MakeScripted(engine, log, "late");
        };
        engine.Tick();
        log.clear();
    }
    EXPECT_THAT(log, ElementsAre("a.OnDestroy", "b.OnDestroy", "late.OnDestroy"));
}

}  // namespace
