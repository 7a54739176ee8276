#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "common/ManagerSingletonBase.h"

// The battle's notice board: requests to pause or resume the scenario clock, and suicide
// detonations. Raising goes through the two Notify calls so every source reads the same.
class InGameEvents : public ManagerSingletonBase<InGameEvents> {
public:
    static constexpr std::string_view kTypeName = "InGameEvents";

    InGameEvents();

    // Forwards the map's suicide detonations as OnKamikazeEffectUsed.
    void AttachEvents() override;
    void DetachEvents() override;

    void NotifyPauseTime(bool isPaused);
    void NotifyKamikazeEffectUse(int senderID);

    engine::Event<bool> OnTimePaused;
    engine::Event<int> OnKamikazeEffectUsed;
};
