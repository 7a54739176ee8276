/*
 * Checks that an OverlapWorld tells circles when they begin to overlap, and in which order. The
 * fixture builds shapes whose handlers write each call into a list, so a test moves, disables or
 * removes shapes, calls Step and compares the list with the expected calls. Reactions let a
 * handler change the world in the middle of a step. Later tests compare the world with a check of
 * every pair and with point queries, which need no step.
 */
#include "engine/overlaps/OverlapWorld.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/overlaps/CircleShape.h"

namespace {

using engine::CircleShape;
using engine::OverlapWorld;
using Call = std::pair<int, int>;  // (shape told, the other shape), by index in the fixture
using Calls = std::vector<Call>;

// Shapes numbered in the order they were made; every handler call is written down.
class OverlapWorldTest : public ::testing::Test {
protected:
    // Makes a shape whose index is also its layer, so a handler can tell from Layer() which shape
    // it met. The call is written down before the reaction runs, so it stays in the list even if
    // the reaction removes a shape. The reaction is looked up at call time and may be set after
    // the shape is made.
    int Make(float x, float y, float radius, bool add = true) {
        int index = static_cast<int>(shapes_.size());
        auto shape = std::make_unique<CircleShape>(x, y, radius);
        shape->SetLayer(index);
        shape->SetOnOverlapBegin([this, index](CircleShape& other) {
            calls_.emplace_back(index, other.Layer());
            if (index < static_cast<int>(reactions_.size()) && reactions_[index]) reactions_[index](other);
        });
        if (add) world_.Add(shape.get());
        shapes_.push_back(std::move(shape));
        return index;
    }
    CircleShape& S(int index) { return *shapes_[index]; }
    // Call this between steps and not from a reaction: growing or overwriting the list would move
    // or replace the function that is still running.
    void React(int index, std::function<void(CircleShape&)> reaction) {
        if (reactions_.size() <= static_cast<size_t>(index)) reactions_.resize(index + 1);
        reactions_[index] = std::move(reaction);
    }
    // Returns just this step's calls, as a copy that the next step does not clear.
    Calls Step() {
        calls_.clear();
        world_.Step();
        return calls_;
    }

    // Declared first and so destroyed last: the shapes leave a world that still exists.
    OverlapWorld world_;
    std::vector<std::unique_ptr<CircleShape>> shapes_;
    std::vector<std::function<void(CircleShape&)>> reactions_;
    Calls calls_;
};

TEST_F(OverlapWorldTest, OverlapIsReportedOnceWhenItBeginsToBothShapes) {
    int a = Make(0, 0, 1);
    int b = Make(1.5f, 0, 1);
    EXPECT_EQ(Step(), (Calls{{a, b}, {b, a}}));
    EXPECT_EQ(Step(), Calls{});
    S(b).SetPosition(1.0f, 0.5f);  // still overlapping
    EXPECT_EQ(Step(), Calls{});
    EXPECT_EQ(world_.OverlapCount(), 1);
}

TEST_F(OverlapWorldTest, OverlapIsReportedAgainOnlyAfterItEndedAndBeganAnew) {
    int a = Make(0, 0, 1);
    int b = Make(1.5f, 0, 1);
    Step();
    S(b).SetPosition(5, 0);
    EXPECT_EQ(Step(), Calls{});
    EXPECT_EQ(world_.OverlapCount(), 0);
    EXPECT_EQ(Step(), Calls{});
    S(b).SetPosition(-1, 0);
    EXPECT_EQ(Step(), (Calls{{a, b}, {b, a}}));
    EXPECT_EQ(Step(), Calls{});
}

TEST_F(OverlapWorldTest, OverlapNeedsTheCirclesToTouch) {
    // Touching counts as overlap. The diagonal row has centres 5 apart and radii 2 + 3, so it just
    // meets. With offsets of 1.9 on both axes the centres are about 2.69 apart, more than the
    // reach of 2, although the bounding boxes meet. A negative radius acts as 0.
    struct Case {
        const char* name;
        float ax, ay, ar, bx, by, br;
        bool overlap;
    };
    const std::vector<Case> cases = {
        {"touching along x", 0, 0, 1, 2, 0, 1, true},
        {"touching on a 3-4-5 diagonal", 0, 0, 2, 3, 4, 3, true},
        {"just apart", 0, 0, 1, 2.001f, 0, 1, false},
        {"boxes touch, circles do not", 0, 0, 1, 1.9f, 1.9f, 1, false},
        {"one inside the other", 0, 0, 5, 1, 1, 0.5f, true},
        {"point inside a circle", 0, 0, 1, 0.5f, 0, 0, true},
        {"point on the rim", 0, 0, 1, 1, 0, 0, true},
        {"two points at one place", 3, 3, 0, 3, 3, 0, true},
        {"far apart", -100, 0, 1, 100, 0, 1, false},
        {"negative radius is a point", 0, 0, 1, 0.5f, 0, -4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverlapWorld world;
        CircleShape a(c.ax, c.ay, c.ar);
        CircleShape b(c.bx, c.by, c.br);
        int told = 0;
        // A call naming the wrong shape adds 100, so a sum of 2 is reached only when each shape is
        // told once about the other.
        a.SetOnOverlapBegin([&](CircleShape& other) { told += &other == &b ? 1 : 100; });
        b.SetOnOverlapBegin([&](CircleShape& other) { told += &other == &a ? 1 : 100; });
        world.Add(&a);
        world.Add(&b);
        world.Step();
        EXPECT_EQ(told, c.overlap ? 2 : 0);
    }
}

TEST_F(OverlapWorldTest, NewOverlapsAreReportedInTheOrderShapesWereAdded) {
    // Made in one order, added to the world in another.
    int a = Make(0, 0, 1, false);
    int b = Make(0.5f, 0, 1, false);
    int c = Make(1, 0, 1, false);
    world_.Add(&S(c));
    world_.Add(&S(a));
    world_.Add(&S(b));
    // Pairs are sorted by their earlier shape and then by their later one, counted by when they
    // were added. Within a pair the earlier shape is told first. With the order c, a, b that gives
    // c-a, c-b, a-b.
    EXPECT_EQ(Step(), (Calls{{c, a}, {a, c}, {c, b}, {b, c}, {a, b}, {b, a}}));
}

TEST_F(OverlapWorldTest, DisablingOrRemovingEndsOverlapsAndComingBackStartsNewOnes) {
    int a = Make(0, 0, 1);
    int b = Make(1, 0, 1);
    Step();

    S(b).SetEnabled(false);
    EXPECT_EQ(Step(), Calls{});
    EXPECT_EQ(world_.OverlapCount(), 0);
    S(b).SetEnabled(true);
    EXPECT_EQ(Step(), (Calls{{a, b}, {b, a}}));

    // Off and on again between two steps still counts as leaving.
    S(a).SetEnabled(false);
    S(a).SetEnabled(true);
    EXPECT_EQ(Step(), (Calls{{a, b}, {b, a}}));

    world_.Remove(&S(a));
    EXPECT_EQ(world_.ShapeCount(), 1);
    EXPECT_EQ(Step(), Calls{});
    world_.Add(&S(a));
    // Coming back puts the shape at the end of the order, so b is now told first.
    EXPECT_EQ(Step(), (Calls{{b, a}, {a, b}}));  // a is now the later one
}

TEST_F(OverlapWorldTest, ShapeRemovedByAHandlerGetsNoMoreCallsThisStep) {
    int a = Make(0, 0, 1);
    int b = Make(1, 0, 1);
    int c = Make(0, 1, 1);
    int d = Make(1, 1, 1);
    // All four shapes overlap one another, which makes 6 pairs and 12 calls. Removing b on the
    // very first call drops the 5 others that involve it, including those that would tell c and d
    // about b, and leaves 7.
    React(a, [&](CircleShape& other) {
        if (other.Layer() == b) world_.Remove(&other);
    });
    EXPECT_EQ(Step(), (Calls{{a, b}, {a, c}, {c, a}, {a, d}, {d, a}, {c, d}, {d, c}}));
    EXPECT_EQ(S(b).World(), nullptr);
    EXPECT_EQ(Step(), Calls{});
}

TEST_F(OverlapWorldTest, HandlersMayDestroyOtherShapesAndRemoveTheirOwn) {
    int a = Make(0, 0, 1);
    int b = Make(1, 0, 1);
    int c = Make(2, 0, 1);
    // Resetting the slot destroys the shape but keeps the indices of the others. Both pairs with c
    // were already found in this step, so the world has to drop them instead of calling a dead
    // shape.
    React(a, [&](CircleShape&) { shapes_[c].reset(); });
    React(b, [&](CircleShape& other) {
        if (other.Layer() == a) world_.Remove(&S(b));
    });
    EXPECT_EQ(Step(), (Calls{{a, b}, {b, a}}));
    EXPECT_EQ(world_.ShapeCount(), 1);
    EXPECT_EQ(Step(), Calls{});
}

TEST_F(OverlapWorldTest, DisablingTheOtherShapeInAHandlerSkipsItsCall) {
    int a = Make(0, 0, 1);
    int b = Make(1, 0, 1);
    React(a, [](CircleShape& other) { other.SetEnabled(false); });
    EXPECT_EQ(Step(), (Calls{{a, b}}));
    // Turns into an empty function, which the handler checks for before it calls.
    React(a, nullptr);
    S(b).SetEnabled(true);
    EXPECT_EQ(Step(), (Calls{{a, b}, {b, a}}));
}

TEST_F(OverlapWorldTest, MovesAndAddsInAHandlerCountFromTheNextStep) {
    int a = Make(0, 0, 1);
    int b = Make(1, 0, 1);
    int c = Make(10, 0, 1);
    int added = -1;
    React(a, [&](CircleShape&) {
        // Runs the changes once; a is told of new overlaps in the second step too and would
        // otherwise make more shapes. The first step reports a-b alone, because its pairs were
        // settled before the handlers ran. In the second, a-b is no longer new, and c at (0, 1)
        // just touches the added shape at (0, -1).
        if (added >= 0) return;
        S(c).SetPosition(0, 1);
        added = Make(0, -1, 1);
    });
    EXPECT_EQ(Step(), (Calls{{a, b}, {b, a}}));
    EXPECT_EQ(
        Step(),
        (Calls{
            {a, c}, {c, a}, {a, added}, {added, a}, {b, c}, {c, b}, {b, added}, {added, b}, {c, added}, {added, c}}));
}

TEST_F(OverlapWorldTest, StepFromAHandlerIsRefused) {
    Make(0, 0, 1);
    Make(1, 0, 1);
    engine::LogCapture log;
    // Steps the world directly, since the fixture's Step would clear the calls collected so far.
    React(0, [&](CircleShape&) { world_.Step(); });
    EXPECT_EQ(Step().size(), 2u);
    EXPECT_TRUE(log.Contains("nested step"));
}

TEST_F(OverlapWorldTest, ShapesWithoutAFinitePlaceTakeNoPart) {
    Make(0, 0, 1);
    Make(std::numeric_limits<float>::quiet_NaN(), 0, 1);
    Make(std::numeric_limits<float>::infinity(), 0, 1);
    // This one has a valid centre but an endless reach, and would otherwise meet every shape.
    Make(0, 0, std::numeric_limits<float>::infinity());
    EXPECT_EQ(Step(), Calls{});
}

TEST_F(OverlapWorldTest, WorldAndShapesMayGoInEitherOrder) {
    auto world = std::make_unique<OverlapWorld>();
    auto early = std::make_unique<CircleShape>(0, 0, 1);
    CircleShape late(0, 0, 1);
    world->Add(early.get());
    world->Add(&late);
    // A dying shape takes itself out of its world, and a dying world clears the pointer in its
    // shapes, so neither side is left with a dangling one.
    early.reset();
    EXPECT_EQ(world->ShapeCount(), 1);
    world->Step();
    world.reset();
    EXPECT_EQ(late.World(), nullptr);
}

TEST_F(OverlapWorldTest, AddingToAnotherWorldLeavesTheFirst) {
    int a = Make(0, 0, 1);
    OverlapWorld other;
    other.Add(&S(a));
    EXPECT_EQ(world_.ShapeCount(), 0);
    EXPECT_EQ(other.ShapeCount(), 1);
    EXPECT_EQ(S(a).World(), &other);
    world_.Remove(&S(a));  // not its world any more: ignored
    EXPECT_EQ(other.ShapeCount(), 1);
}

// A lattice of touching circles: everyone meets exactly its four (or fewer) neighbours.
TEST_F(OverlapWorldTest, LatticeOfTouchingShapesMeetsOnlyNeighbours) {
    const int side = 40;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) Make(x * 2.0f, y * 2.0f, 1.0f);
    }
    Calls calls = Step();
    // Each of the 40 rows and 40 columns has 39 touching pairs, 3120 in all, and each pair makes
    // two calls, so 6240 are expected. Diagonal neighbours are about 2.83 apart and do not meet.
    EXPECT_EQ(calls.size(), static_cast<size_t>(2 * 2 * side * (side - 1)));
    std::set<Call> unique(calls.begin(), calls.end());
    EXPECT_EQ(unique.size(), calls.size());
    for (const Call& call : calls) {
        // Shapes were made row by row, so the remainder is the column and the quotient is the row.
        // This exposes a false pair across a row's end: 39 and 40 differ by 39 columns and 1 row.
        int dx = std::abs(call.first % side - call.second % side);
        int dy = std::abs(call.first / side - call.second / side);
        ASSERT_EQ(dx + dy, 1) << call.first << " " << call.second;
    }
    EXPECT_EQ(Step(), Calls{});
}

// Shapes of mixed sizes wander about; each step must report exactly what a check of every
// pair says began, in the promised order.
TEST_F(OverlapWorldTest, ManyMovingShapesMatchACheckOfEveryPair) {
    engine::Random random(2024);
    const int count = 300;
    const float size = 60.0f;
    std::vector<std::pair<float, float>> velocity;
    for (int i = 0; i < count; ++i) {
        // Every 50th shape is much larger than the rest, so circles of very different sizes must
        // find each other.
        float radius = i % 50 == 0 ? random.Range(4.0f, 8.0f) : random.Range(0.2f, 1.2f);
        Make(random.Range(0.0f, size), random.Range(0.0f, size), radius);
        velocity.emplace_back(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    }
    // Works in double from the first subtraction, which keeps float rounding out of the comparison
    // at the rim. Touching counts, as it does in the world.
    auto overlapping = [&](int i, int j) {
        double dx = double(S(i).X()) - S(j).X();
        double dy = double(S(i).Y()) - S(j).Y();
        double reach = double(S(i).Radius()) + S(j).Radius();
        return dx * dx + dy * dy <= reach * reach;
    };
    std::set<std::pair<int, int>> before;
    for (int step = 0; step < 30; ++step) {
        SCOPED_TRACE(step);
        std::set<std::pair<int, int>> now;
        Calls expected;
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                if (!overlapping(i, j)) continue;
                now.insert({i, j});
                // A pair that was apart in the last step is missing from the earlier set, so
                // meeting again counts as new. The loops run i below j in the order of adding,
                // which yields the promised order without sorting.
                if (!before.contains({i, j})) {
                    expected.emplace_back(i, j);
                    expected.emplace_back(j, i);
                }
            }
        }
        ASSERT_EQ(Step(), expected);
        EXPECT_EQ(world_.OverlapCount(), static_cast<int>(now.size()));
        before = std::move(now);
        for (int i = 0; i < count; ++i) {
            S(i).SetPosition(S(i).X() + velocity[i].first, S(i).Y() + velocity[i].second);
        }
    }
}

}  // namespace

namespace {

TEST(OverlapWorldPointTest, APointFindsTheEnabledCirclesThatHoldItInTheOrderTheyWereAdded) {
    engine::OverlapWorld world;
    engine::CircleShape big(0, 0, 2), small(1, 0, 0.5f), far(10, 0, 1), off(0, 0, 3);
    big.SetLayer(1);
    small.SetLayer(2);
    far.SetLayer(1);
    off.SetLayer(1);
    for (engine::CircleShape* shape : {&big, &small, &far, &off}) world.Add(shape);
    off.SetEnabled(false);
    struct Case {
        float x, y;
        std::optional<int> layer;
        std::vector<const engine::CircleShape*> want;
    };
    // The disabled circle covers the first two points and must not turn up. At (1.2, 0) the point
    // is 1.2 from the big centre and 0.2 from the small one, so both hold it. The layer 2 row
    // keeps only the small one.
    const Case cases[] = {
        {1.2f, 0, std::nullopt, {&big, &small}},
        {2.0f, 0, std::nullopt, {&big}},  // on the rim
        {1.2f, 0, 2, {&small}},
        {5, 5, std::nullopt, {}},
        {10.5f, 0.5f, 1, {&far}},
    };
    // Starts with a stale entry, so the first query fails unless it empties the list before
    // filling it.
    std::vector<engine::CircleShape*> hits{&far};
    for (const Case& c : cases) {
        world.QueryPoint(c.x, c.y, hits, c.layer);
        EXPECT_EQ(std::vector<const engine::CircleShape*>(hits.begin(), hits.end()), c.want) << c.x << "," << c.y;
    }
    world.Remove(&big);
    // The small circle's centre is 1 away with a radius of 0.5, so with the big one gone nothing
    // holds the origin.
    world.QueryPoint(0, 0, hits);
    EXPECT_TRUE(hits.empty());
}

TEST(OverlapWorldPointTest, AWorldOfShapesWithoutHandlersFindsNoPairsUntilAHandlerArrives) {
    engine::OverlapWorld world;
    engine::CircleShape a(0, 0, 1), b(0.5f, 0, 1);
    world.Add(&a);
    world.Add(&b);
    world.Step();
    EXPECT_EQ(world.HandlerCount(), 0);
    EXPECT_EQ(world.OverlapCount(), 0) << "nobody would be told, so nothing is looked for";
    int told = 0;
    // One handler is enough to start the search for pairs, even though the other shape has none.
    b.SetOnOverlapBegin([&](engine::CircleShape&) { ++told; });
    EXPECT_EQ(world.HandlerCount(), 1);
    world.Step();
    EXPECT_EQ(told, 1) << "the overlap counts as new once someone listens";
    world.Step();
    EXPECT_EQ(told, 1);
    // An empty function takes the handler away again and lowers the count, and so does removing a
    // shape that still has one, as the last lines show.
    b.SetOnOverlapBegin({});
    EXPECT_EQ(world.HandlerCount(), 0);
    b.SetOnOverlapBegin([&](engine::CircleShape&) { ++told; });
    world.Remove(&b);
    EXPECT_EQ(world.HandlerCount(), 0);
}

}  // namespace
