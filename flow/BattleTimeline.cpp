/*
 * Keeps a bounded series of node counts per side. Begin fixes the sides and takes the first
 * sample, Offer adds samples on a regular grid, and Finish closes the series. Times and counts are
 * parallel flat arrays that Append and Halve must change together, since a sample's counts are
 * found by its index times the number of sides.
 */
#include "flow/BattleTimeline.h"

#include <algorithm>
#include <utility>

void BattleTimeline::Begin(std::vector<Side> sides, float startMs, std::span<const int> counts) {
    // Set before the first Append, which takes the row width from sides_.
    sides_ = std::move(sides);
    times_.clear();
    counts_.clear();
    Reserve(sides_.size());
    intervalMs_ = kFirstIntervalMs;
    lastDueMs_ = startMs;
    ended_ = false;
    Append(startMs, counts);
}

void BattleTimeline::Reserve(std::size_t sideCount) {
    sides_.reserve(sideCount);
    times_.reserve(kMaxSamples);
    counts_.reserve(kMaxSamples * sideCount);
}

bool BattleTimeline::Offer(float nowMs, std::span<const int> counts) {
    if (!IsSampleDue(nowMs)) return false;
    if (times_.size() == kMaxSamples) {
        Halve();
        // At 250 ms a full record with no gaps ends at 60000 ms. Halving leaves 121 samples and an
        // interval of 500, so an offer at 60250 is refused until 60500.
        if (!IsSampleDue(nowMs)) return false;
    }
    // A long frame may pass several sampling times; the sample stands for the latest of them.
    float due = lastDueMs_ + intervalMs_;
    while (due + intervalMs_ <= nowMs) due += intervalMs_;
    // Stores the grid time, not nowMs, so late frames do not shift later samples. With a last due
    // time of 1000 and an interval of 250, an offer at 1800 stores 1750 and the next is due at
    // 2000.
    lastDueMs_ = due;
    Append(nowMs, counts);
    return true;
}

void BattleTimeline::Finish(float endMs, std::span<const int> counts) {
    if (!HasBegun() || ended_) return;
    ended_ = true;
    // An end no later than the last sample rewrites its counts, so times stay strictly rising
    // there.
    if (endMs <= times_.back()) {
        ReplaceLastCounts(counts);
        return;
    }
    // The end sample needs a free slot even when no regular sample is due.
    if (times_.size() == kMaxSamples) Halve();
    Append(endMs, counts);
}

void BattleTimeline::ReplaceLastCounts(std::span<const int> counts) {
    if (!HasBegun()) return;
    const std::size_t first = (times_.size() - 1) * sides_.size();
    for (std::size_t side = 0; side < sides_.size(); ++side) {
        // A side missing from a short span counts as 0, which keeps the row at full width.
        counts_[first + side] = side < counts.size() ? counts[side] : 0;
    }
}

int BattleTimeline::LargestCount() const {
    const auto largest = std::max_element(counts_.begin(), counts_.end());
    return largest != counts_.end() ? std::max(*largest, 0) : 0;
}

void BattleTimeline::Append(float timeMs, std::span<const int> counts) {
    times_.push_back(timeMs);
    for (std::size_t side = 0; side < sides_.size(); ++side) counts_.push_back(side < counts.size() ? counts[side] : 0);
}

// Keeps samples 0, 2, 4, ...: with an odd count that includes the last one, whose sampling
// time stays the base of the next.
void BattleTimeline::Halve() {
    const std::size_t sideCount = sides_.size();
    std::size_t kept = 0;
    // kept never passes sample, so compacting in place does not overwrite a row still to be read.
    for (std::size_t sample = 0; sample < times_.size(); sample += 2, ++kept) {
        times_[kept] = times_[sample];
        std::copy_n(counts_.begin() + static_cast<std::ptrdiff_t>(sample * sideCount), sideCount,
                    counts_.begin() + static_cast<std::ptrdiff_t>(kept * sideCount));
    }
    times_.resize(kept);
    counts_.resize(kept * sideCount);
    intervalMs_ *= 2.0f;
}
