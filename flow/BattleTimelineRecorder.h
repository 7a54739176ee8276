#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "flow/BattleTimeline.h"

namespace engine {
class Engine;
}

// Records the battle of the game scene into a BattleTimeline, on the scenario clock:
// - it begins when the scenario-loaded event starts the battle, at the clock's counter, so a
//   battle resumed from a save starts its record at the resumed time; the sides are those
//   holding nodes then (neutral first, the player last, so the player's line is drawn on top);
// - it offers a sample after every counted frame of the clock (a paused clock counts none);
// - it finishes at the battle-ended notice (a win or a loss), at the clock's counter. The end
//   counts are read again on the next frame: a takeover that ends the battle reports it after
//   taking the node from its owner and before giving it to the new one.
// It sits on an object of the game scene, not among the managers.
class BattleTimelineRecorder : public engine::Behaviour {
public:
    // The recorder of the engine's loaded scenes, or none.
    static BattleTimelineRecorder* Find(const engine::Engine& engine);

    const BattleTimeline& Timeline() const { return timeline_; }
    // Changes with every change of the record, so that a reader knows when to read it again.
    std::uint32_t Revision() const { return revision_; }

    void OnGameScenarioLoadedHandler();
    void OnGameTimeUpdateHandler(float counterMs);
    void OnBattleEndedHandler();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ReadCounts(const std::vector<BattleTimeline::Side>& sides);

    BattleTimeline timeline_;
    // One count per side of the record, filled in place at every sample.
    std::vector<int> counts_;
    std::uint32_t revision_ = 0;
    bool settleEnd_ = false;
};
