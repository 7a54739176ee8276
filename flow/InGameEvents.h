#pragma once

#include <string_view>

#include "common/ManagerSingletonBase.h"
#include "engine/core/Event.h"

// The battle's notice board: requests to pause or resume the scenario clock, the end of the
// battle, and suicide detonations. Raising goes through the Notify calls so every source reads
// the same.
class InGameEvents : public ManagerSingletonBase<InGameEvents> {
public:
    static constexpr std::string_view kTypeName = "InGameEvents";

    InGameEvents();

    // Forwards the map's suicide detonations as OnKamikazeEffectUsed.
    void AttachEvents() override;
    void DetachEvents() override;

    void NotifyPauseTime(bool isPaused);
    // The battle is over (won or lost): the clock stops for good, whatever pause and resume
    // notices follow, until the next scenario starts.
    void NotifyBattleEnded();
    void NotifyKamikazeEffectUse(int senderID);

    engine::Event<bool> OnTimePaused;
    engine::Event<> OnBattleEnded;
    engine::Event<int> OnKamikazeEffectUsed;
};
