#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Color.h"

// The number of nodes each side held over one battle, sampled on the scenario clock. The record
// holds at most kMaxSamples samples: when it is full and another is due, every second sample is
// dropped and the interval doubles, so a battle of any length keeps an even spread of points
// from its first to its last sample. The capacity is odd, so the halving keeps both ends.
// Storage is reserved by Begin; adding samples never allocates.
class BattleTimeline {
public:
    static constexpr std::size_t kMaxSamples = 241;
    static constexpr float kFirstIntervalMs = 250.0f;
    static_assert(kMaxSamples % 2 == 1, "the halving keeps the last sample only with an odd capacity");

    struct Side {
        int parentId = -1;
        engine::Color color;
    };

    // A new record of these sides (in drawing order), its first sample at startMs; `counts`
    // holds one node count per side.
    void Begin(std::vector<Side> sides, float startMs, std::span<const int> counts);
    // Room for a full record of this many sides, so that copying a record in allocates nothing.
    void Reserve(std::size_t sideCount);
    // Whether the clock reached the next sampling time.
    bool IsSampleDue(float nowMs) const { return HasBegun() && !ended_ && nowMs >= lastDueMs_ + intervalMs_; }
    // A sample at nowMs when one is due, halving the record first when it is full (at the
    // doubled interval it may be due no longer). False when nothing was added.
    bool Offer(float nowMs, std::span<const int> counts);
    // The last sample, at the end of the battle, whether due or not; later offers add nothing.
    void Finish(float endMs, std::span<const int> counts);
    // Corrects the counts of the last sample (the end, settled after the move that ended it).
    void ReplaceLastCounts(std::span<const int> counts);

    bool HasBegun() const { return !times_.empty(); }
    bool HasEnded() const { return ended_; }
    const std::vector<Side>& Sides() const { return sides_; }
    std::size_t SampleCount() const { return times_.size(); }
    float SampleTimeMs(std::size_t sample) const { return times_[sample]; }
    int Count(std::size_t sample, std::size_t side) const { return counts_[sample * sides_.size() + side]; }
    float StartMs() const { return times_.empty() ? 0.0f : times_.front(); }
    float EndMs() const { return times_.empty() ? 0.0f : times_.back(); }
    float IntervalMs() const { return intervalMs_; }
    // The largest count of any side in any sample (0 for an empty record).
    int LargestCount() const;

private:
    void Append(float timeMs, std::span<const int> counts);
    void Halve();

    std::vector<Side> sides_;
    std::vector<float> times_;
    // Sample by sample, one count per side.
    std::vector<int> counts_;
    float intervalMs_ = kFirstIntervalMs;
    // The sampling time the last sample stood for; the next is one interval later.
    float lastDueMs_ = 0.0f;
    bool ended_ = false;
};
