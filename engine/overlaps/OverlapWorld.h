#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/overlaps/CircleShape.h"

namespace engine {

// The overlap step: once per frame, Step() finds which enabled circles overlap and reports each
// overlap that began since the previous step, once, to both shapes. An overlap that goes on is
// not reported again; after it has ended (the shapes moved apart, one was disabled or removed)
// a new one is reported anew. Circles that just touch (distance == sum of radii) overlap.
//
// Order: new overlaps are reported in the order the shapes were added (by the earlier-added
// shape, then by the later one); in each, the earlier-added shape's handler runs first, then
// the other's. So the same adds and moves give the same calls, run after run.
//
// Handlers may move, disable, enable, add and remove shapes (also their own). Positions are
// taken at the start of the step, so moves count from the next step on; a shape added now
// takes part from the next step on. A shape removed or disabled before its turn gets no more
// calls in this step, and nobody is told about it. A handler must not destroy the shape it was
// called on (removing it is fine); other shapes it may destroy, they leave the world on the way.
// Step() from inside a handler is refused.
//
// The broad phase is a hashed uniform grid sized from the shapes' radii, so a step costs about
// linear time in the number of shapes when they are spread over a map; its buffers are kept
// between steps, so a steady state allocates nothing. While no shape has an overlap handler
// (shapes that are only there to be found by a point) a step does nothing at all, and the
// overlaps that go on when a handler arrives count as new.
//
// QueryPoint answers which shapes hold a point, for picking things on the map.
class OverlapWorld {
public:
    OverlapWorld() = default;
    ~OverlapWorld();
    OverlapWorld(const OverlapWorld&) = delete;
    OverlapWorld& operator=(const OverlapWorld&) = delete;

    // Adds a shape (moving it from another world if it was in one); adding it twice does nothing.
    void Add(CircleShape* shape);
    // Removes a shape of this world; any other pointer is ignored.
    void Remove(CircleShape* shape);
    void Step();
    // The enabled shapes whose circle holds the point (the rim included), in the order they
    // were added, optionally only those of one layer; `hits` is cleared first.
    void QueryPoint(float x, float y, std::vector<CircleShape*>& hits, std::optional<int> layer = std::nullopt) const;

    int ShapeCount() const { return shapeCount_; }
    int HandlerCount() const { return handlerCount_; }
    // Overlapping pairs found by the last step.
    int OverlapCount() const { return static_cast<int>(overlaps_.size()); }

private:
    friend class CircleShape;

    // One enabled shape as it stood when the step began.
    struct Proxy {
        double x, y, radius;
        double minX, minY, maxX, maxY;
        std::int32_t cellX0, cellY0, cellX1, cellY1;
        std::uint32_t slot;
        std::uint32_t serial;
    };
    struct CellEntry {
        std::int32_t cellX, cellY;
        std::uint32_t proxy;
        std::uint32_t bucket;
    };
    struct Pair {
        std::uint64_t key;           // the two serials, lower first: who overlaps, across steps
        std::uint32_t slotA, slotB;  // slotA < slotB: the call order within this step
    };

    void Renew(CircleShape& shape);
    void Compact();
    void GatherProxies();
    void FindPairs();
    void Report();

    std::vector<CircleShape*> shapes_;  // in order of adding; removed ones are null until compacted
    int shapeCount_ = 0;
    int handlerCount_ = 0;
    bool hasHoles_ = false;
    bool stepping_ = false;
    std::uint32_t nextSerial_ = 1;

    std::vector<Proxy> proxies_;
    std::vector<CellEntry> entries_;
    std::vector<CellEntry> sortedEntries_;
    std::vector<std::uint32_t> bucketEnds_;
    std::vector<Pair> pairs_;
    std::vector<std::uint64_t> overlaps_;  // keys of the pairs overlapping after the last step, sorted
    std::vector<Pair> begins_;
};

}  // namespace engine
