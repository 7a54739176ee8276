#include "flow/InGameEvents.h"

// Each event starts with one empty handler, so a raise never meets an empty list.
InGameEvents::InGameEvents() {
    OnTimePaused.Subscribe([](bool) {});
    OnKamikazeEffectUsed.Subscribe([](int) {});
}

void InGameEvents::NotifyPauseTime(bool isPaused) { OnTimePaused.Raise(isPaused); }

void InGameEvents::NotifyKamikazeEffectUse(int senderID) { OnKamikazeEffectUsed.Raise(senderID); }
