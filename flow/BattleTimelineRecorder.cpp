/*
 * Feeds a BattleTimeline from game events. The scenario-loaded handler chooses the sides and
 * begins the record, clock updates offer samples, and the battle-ended handler finishes it and
 * asks Update for one later correction. All of them read node counts through ReadCounts into the
 * shared counts_ buffer, which must first be sized to the sides. Revision() tells readers that new
 * content is there.
 */
#include "flow/BattleTimelineRecorder.h"

#include "common/Constants.h"
#include "engine/core/Engine.h"
#include "flow/InGameEvents.h"
#include "flow/TimeManager.h"
#include "scenarios/ScenariosManager.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsManager.h"

namespace {

// Without a clock the time reads as 0, so a record can still begin and finish.
float ClockCounterMs() {
    const TimeManager* clock = TimeManager::Instance();
    return clock != nullptr ? clock->CurrentMilisecondsCounter() : 0.0f;
}

}  // namespace

BattleTimelineRecorder* BattleTimelineRecorder::Find(const engine::Engine& engine) {
    return engine.FindObjectOfType<BattleTimelineRecorder>();
}

void BattleTimelineRecorder::OnGameScenarioLoadedHandler() {
    std::vector<BattleTimeline::Side> sides;
    const ParentsManager* parents = ParentsManager::Instance();
    if (parents != nullptr) {
        const NodeParent* player = nullptr;
        const NodeParent* neutral = nullptr;
        // The computer sides are held back in collection order so that the neutral side can go
        // before them wherever it is found.
        std::vector<const NodeParent*> computers;
        for (const auto& parent : parents->ParentsCollection()) {
            // A side without a node cannot take one, so its line would stay at zero.
            if (parent->NodesIdCollection().empty()) continue;
            if (parent->IsNeutralParent()) {
                neutral = parent.get();
            } else if (parent->ID() == Constants::NODE_PLAYER_PARENT_ID) {
                player = parent.get();
            } else {
                computers.push_back(parent.get());
            }
        }
        // Skips a null parent, so an absent neutral side or player leaves no gap. Neutral, two
        // computers and the player get indices 0 to 3; without the neutral side the computers
        // start at 0.
        const auto add = [&sides](const NodeParent* parent) {
            if (parent != nullptr) sides.push_back({parent->ID(), parent->Settings().MainColor()});
        };
        add(neutral);
        for (const NodeParent* computer : computers) add(computer);
        add(player);
    }
    // Sized before ReadCounts, which fills existing slots and never grows the buffer.
    counts_.assign(sides.size(), 0);
    // Must run before sides is moved into the timeline below.
    ReadCounts(sides);
    timeline_.Begin(std::move(sides), ClockCounterMs(), counts_);
    // Drops a correction still pending from the previous battle, which would otherwise be applied
    // to the new record's first sample.
    settleEnd_ = false;
    ++revision_;
}

void BattleTimelineRecorder::OnGameTimeUpdateHandler(float counterMs) {
    // Checked before counting, so frames between samples do not look up every side.
    if (!timeline_.IsSampleDue(counterMs)) return;
    ReadCounts(timeline_.Sides());
    if (timeline_.Offer(counterMs, counts_)) ++revision_;
}

void BattleTimelineRecorder::OnBattleEndedHandler() {
    // A second end notice for the same battle changes nothing and does not ask for another
    // correction.
    if (!timeline_.HasBegun() || timeline_.HasEnded()) return;
    ReadCounts(timeline_.Sides());
    timeline_.Finish(ClockCounterMs(), counts_);
    // If the final takeover moves a node from a side with 1 to a side with 7, this reading may
    // give 0 and 7; the later one gives 0 and 8.
    settleEnd_ = true;
    ++revision_;
}

void BattleTimelineRecorder::OnEnable() {
    // Each source is looked up separately, so a missing manager costs just its own event.
    if (ScenariosManager* scenarios = ScenariosManager::Instance()) {
        scenarios->OnGameScenarioLoaded.Subscribe<&BattleTimelineRecorder::OnGameScenarioLoadedHandler>(this);
    }
    if (TimeManager* clock = TimeManager::Instance()) {
        clock->OnGameTimeUpdate.Subscribe<&BattleTimelineRecorder::OnGameTimeUpdateHandler>(this);
    }
    if (InGameEvents* events = InGameEvents::Instance()) {
        events->OnBattleEnded.Subscribe<&BattleTimelineRecorder::OnBattleEndedHandler>(this);
    }
}

// Looks the managers up again instead of keeping pointers, because one may already be gone when
// this object is disabled.
void BattleTimelineRecorder::OnDisable() {
    if (ScenariosManager* scenarios = ScenariosManager::Instance()) {
        scenarios->OnGameScenarioLoaded.Unsubscribe<&BattleTimelineRecorder::OnGameScenarioLoadedHandler>(this);
    }
    if (TimeManager* clock = TimeManager::Instance()) {
        clock->OnGameTimeUpdate.Unsubscribe<&BattleTimelineRecorder::OnGameTimeUpdateHandler>(this);
    }
    if (InGameEvents* events = InGameEvents::Instance()) {
        events->OnBattleEnded.Unsubscribe<&BattleTimelineRecorder::OnBattleEndedHandler>(this);
    }
}

void BattleTimelineRecorder::Update() {
    if (!settleEnd_) return;
    // Cleared first, so the correction runs once for each finished battle.
    settleEnd_ = false;
    ReadCounts(timeline_.Sides());
    // Only the counts are replaced; the end time stays as Finish left it.
    timeline_.ReplaceLastCounts(counts_);
    ++revision_;
}

void BattleTimelineRecorder::ReadCounts(const std::vector<BattleTimeline::Side>& sides) {
    const ParentsManager* parents = ParentsManager::Instance();
    for (std::size_t side = 0; side < sides.size() && side < counts_.size(); ++side) {
        // The parent is found by id at every reading, so the record holds no pointers to sides. A
        // side that can no longer be found counts as 0.
        const NodeParent* parent = parents != nullptr ? parents->GetParentByID(sides[side].parentId) : nullptr;
        counts_[side] = parent != nullptr ? static_cast<int>(parent->NodesIdCollection().size()) : 0;
    }
}
