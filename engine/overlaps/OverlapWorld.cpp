/*
 * Finds overlapping circles with a hashed grid and reports the pairs that were not overlapping a
 * step earlier. Step closes the holes left by removals, copies the usable shapes into proxies,
 * collects pairs from shared cells, then compares their keys with the remembered ones and calls
 * handlers. Serials identify a pair across steps, while slots index the shape list and set the
 * call order. The stages must run in this order, as each reads what the one before it left.
 */
#include "engine/overlaps/OverlapWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// Far-away cells fold into the border ones: slower, still correct, and no overflow.
constexpr double kCellLimit = 1 << 30;

// Floor keeps cells equally wide across zero: with cell size 2, -3 gives -1.5 and so cell -2. The
// clamp comes before the cast because converting an out-of-range double to an integer is
// undefined.
std::int32_t CellOf(double coordinate, double inverseCellSize) {
    return static_cast<std::int32_t>(std::clamp(std::floor(coordinate * inverseCellSize), -kCellLimit, kCellLimit));
}

// The shift folds high bits into the low ones, which are the bits the bucket mask keeps. Negative
// cells wrap to unsigned, where overflow is well defined.
std::uint32_t HashCell(std::int32_t x, std::int32_t y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    return h ^ (h >> 15);
}

// The order of the arguments does not matter: serials 7 and 3 give 3 in the high half and 7 in the
// low half either way.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

}  // namespace

// Shapes may outlive the world; clearing their pointer keeps their destructors from calling into
// it.
OverlapWorld::~OverlapWorld() {
    for (CircleShape* shape : shapes_) {
        if (shape != nullptr) shape->world_ = nullptr;
    }
}

void OverlapWorld::Add(CircleShape* shape) {
    if (shape == nullptr || shape->world_ == this) return;
    if (shape->world_ != nullptr) shape->world_->Remove(shape);
    shape->world_ = this;
    // The size before the push is the index the shape is about to get.
    shape->slot_ = static_cast<std::uint32_t>(shapes_.size());
    Renew(*shape);
    shapes_.push_back(shape);
    ++shapeCount_;
    if (shape->HasOverlapHandler()) ++handlerCount_;
}

void OverlapWorld::Remove(CircleShape* shape) {
    if (shape == nullptr || shape->world_ != this) return;
    // Leave a hole so that slots stay valid for the rest of a running step.
    shapes_[shape->slot_] = nullptr;
    shape->world_ = nullptr;
    hasHoles_ = true;
    --shapeCount_;
    if (shape->HasOverlapHandler()) --handlerCount_;
}

void OverlapWorld::Step() {
    if (stepping_) {
        Debug::LogError("OverlapWorld::Step called from an overlap handler; the nested step is skipped");
        return;
    }
    stepping_ = true;
    Compact();
    if (handlerCount_ == 0) {
        overlaps_.clear();
        stepping_ = false;
        return;
    }
    GatherProxies();
    FindPairs();
    Report();
    stepping_ = false;
}

// Holes are skipped here because they stay until the next step compacts the list. Comparing
// squares in double avoids a root and float overflow, and a NaN position or radius never matches.
void OverlapWorld::QueryPoint(float x, float y, std::vector<CircleShape*>& hits, std::optional<int> layer) const {
    hits.clear();
    for (CircleShape* shape : shapes_) {
        if (shape == nullptr || !shape->enabled_ || (layer && shape->layer_ != *layer)) continue;
        const double dx = static_cast<double>(shape->x_) - x;
        const double dy = static_cast<double>(shape->y_) - y;
        const double radius = shape->radius_;
        if (dx * dx + dy * dy <= radius * radius) hits.push_back(shape);
    }
}

// A new serial makes every overlap of the shape a new one: remembered pairs hold the old one.
void OverlapWorld::Renew(CircleShape& shape) { shape.serial_ = nextSerial_++; }

// Erasing keeps the remaining order, so slots still follow the order of adding after renumbering.
// This runs before any slot is copied into a proxy, since it may change them.
void OverlapWorld::Compact() {
    if (!hasHoles_) return;
    std::erase(shapes_, nullptr);
    for (std::uint32_t slot = 0; slot < shapes_.size(); ++slot) shapes_[slot]->slot_ = slot;
    hasHoles_ = false;
}

void OverlapWorld::GatherProxies() {
    proxies_.clear();
    double diameterSum = 0.0;
    double maxDiameter = 0.0;
    for (const CircleShape* shape : shapes_) {
        // No null test is needed, as Compact has just closed the holes. Values that are not finite
        // are left out because they have no usable cell range.
        if (!shape->enabled_ || !std::isfinite(shape->x_) || !std::isfinite(shape->y_) ||
            !std::isfinite(shape->radius_)) {
            continue;
        }
        Proxy proxy{};
        proxy.x = shape->x_;
        proxy.y = shape->y_;
        proxy.radius = shape->radius_;
        proxy.minX = proxy.x - proxy.radius;
        proxy.maxX = proxy.x + proxy.radius;
        proxy.minY = proxy.y - proxy.radius;
        proxy.maxY = proxy.y + proxy.radius;
        proxy.slot = shape->slot_;
        proxy.serial = shape->serial_;
        proxies_.push_back(proxy);
        diameterSum += 2.0 * proxy.radius;
        maxDiameter = std::max(maxDiameter, 2.0 * proxy.radius);
    }
    if (proxies_.empty()) return;

    // Cells about as wide as a typical shape keep few shapes per cell; the largest shapes
    // span at most a few cells each way.
    double cellSize = std::max(diameterSum / static_cast<double>(proxies_.size()), maxDiameter / 4.0);
    // Nine circles 2 wide and one 42 wide have a mean of 6, but a quarter of the largest is 10.5,
    // so 10.5 wins. When all shapes are points both terms are 0, and size 1 avoids dividing by
    // zero.
    if (!(cellSize > 0.0) || !std::isfinite(cellSize)) cellSize = 1.0;
    const double inverse = 1.0 / cellSize;
    for (Proxy& proxy : proxies_) {
        proxy.cellX0 = CellOf(proxy.minX, inverse);
        proxy.cellX1 = CellOf(proxy.maxX, inverse);
        proxy.cellY0 = CellOf(proxy.minY, inverse);
        proxy.cellY1 = CellOf(proxy.maxY, inverse);
    }
}

void OverlapWorld::FindPairs() {
    pairs_.clear();
    entries_.clear();
    // A proxy gets an entry for each cell its box touches, both ends included: columns 0 to 1 in
    // row 2 make two entries.
    for (std::uint32_t index = 0; index < proxies_.size(); ++index) {
        const Proxy& proxy = proxies_[index];
        for (std::int32_t y = proxy.cellY0; y <= proxy.cellY1; ++y) {
            for (std::int32_t x = proxy.cellX0; x <= proxy.cellX1; ++x) entries_.push_back({x, y, index, 0});
        }
    }
    if (entries_.size() < 2) return;

    // Counting sort of the entries into hash buckets; a bucket may mix cells, the cell test
    // below tells them apart.
    std::uint32_t buckets = 16;
    while (buckets < 2 * entries_.size()) buckets *= 2;
    // The bucket count is a power of two, so the mask does the work of a modulo: 20 entries give
    // 64 buckets and mask 63.
    const std::uint32_t mask = buckets - 1;
    bucketEnds_.assign(buckets, 0);
    for (CellEntry& entry : entries_) {
        entry.bucket = HashCell(entry.cellX, entry.cellY) & mask;
        ++bucketEnds_[entry.bucket];
    }
    // Turns counts into starting positions: counts 2, 0, 3 become 0, 2, 2. After the placing below
    // they read 2, 2, 5, the end of each bucket and the start of the next.
    std::uint32_t running = 0;
    for (std::uint32_t& end : bucketEnds_) {
        std::uint32_t count = end;
        end = running;
        running += count;
    }
    sortedEntries_.resize(entries_.size());
    // Placing moves each bucket's start to its end.
    for (const CellEntry& entry : entries_) sortedEntries_[bucketEnds_[entry.bucket]++] = entry;

    std::uint32_t begin = 0;
    for (std::uint32_t bucket = 0; bucket < buckets; ++bucket) {
        const std::uint32_t end = bucketEnds_[bucket];
        // Written as i + 1 < end because end - 1 would wrap around for an empty bucket at the
        // front.
        for (std::uint32_t i = begin; i + 1 < end; ++i) {
            const CellEntry& first = sortedEntries_[i];
            const Proxy& p = proxies_[first.proxy];
            for (std::uint32_t j = i + 1; j < end; ++j) {
                const CellEntry& second = sortedEntries_[j];
                if (second.cellX != first.cellX || second.cellY != first.cellY) continue;
                const Proxy& q = proxies_[second.proxy];
                // This test must precede the corner test, which relies on the boxes meeting: only
                // then is the low corner's cell one that both shapes have entries in.
                if (p.minX > q.maxX || q.minX > p.maxX || p.minY > q.maxY || q.minY > p.maxY) continue;
                // Two shapes share several cells; only the cell holding the low corner of
                // their boxes' intersection counts them.
                if (first.cellX != std::max(p.cellX0, q.cellX0) || first.cellY != std::max(p.cellY0, q.cellY0)) {
                    continue;
                }
                const double dx = p.x - q.x;
                const double dy = p.y - q.y;
                const double reach = p.radius + q.radius;
                // Touching counts as overlap: offsets 3 and 4 with radii 2 and 3 give 25 against
                // 25, which is not greater.
                if (dx * dx + dy * dy > reach * reach) continue;
                pairs_.push_back({PairKey(p.serial, q.serial), std::min(p.slot, q.slot), std::max(p.slot, q.slot)});
            }
        }
        begin = end;
    }
}

void OverlapWorld::Report() {
    // With both key lists sorted, a single pass finds the new pairs: remembered keys 10 and 30
    // against current 10, 20 and 30 leave 20 as the one that began.
    std::sort(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
    begins_.clear();
    auto remembered = overlaps_.begin();
    for (const Pair& pair : pairs_) {
        while (remembered != overlaps_.end() && *remembered < pair.key) ++remembered;
        if (remembered == overlaps_.end() || *remembered != pair.key) begins_.push_back(pair);
    }
    // The memory is replaced before any handler runs, so OverlapCount already gives this step's
    // number inside a handler. The keys go in sorted, as the next step's pass needs.
    overlaps_.clear();
    for (const Pair& pair : pairs_) overlaps_.push_back(pair.key);

    // Key order will not do for the calls, because enabling a shape again gives it a higher serial
    // while its slot stays the same.
    std::sort(begins_.begin(), begins_.end(),
              [](const Pair& a, const Pair& b) { return a.slotA != b.slotA ? a.slotA < b.slotA : a.slotB < b.slotB; });
    // Slots do not move during the calls (removal leaves a hole, adding appends), so a slot
    // still holding a shape still holds the same one.
    auto live = [this](std::uint32_t slot) { return shapes_[slot] != nullptr && shapes_[slot]->enabled_; };
    for (const Pair& pair : begins_) {
        if (!live(pair.slotA) || !live(pair.slotB)) continue;
        if (shapes_[pair.slotA]->onOverlapBegin_) shapes_[pair.slotA]->onOverlapBegin_(*shapes_[pair.slotB]);
        // Checked again because the first handler may have removed, disabled or destroyed a shape
        // of this pair. The handler is also looked up at the time of the call, so one cleared
        // meanwhile is not run.
        if (!live(pair.slotA) || !live(pair.slotB)) continue;
        if (shapes_[pair.slotB]->onOverlapBegin_) shapes_[pair.slotB]->onOverlapBegin_(*shapes_[pair.slotA]);
    }
}

}  // namespace engine
