/*
 * Passes battle notices on to subscribers: each Notify call raises its matching event, and no
 * state is kept between calls.
 */
#include "flow/InGameEvents.h"

#include "simulation/MapManager.h"

// Each event starts with one empty handler, so a raise never meets an empty list.
InGameEvents::InGameEvents() {
    OnTimePaused.Subscribe([](bool) {});
    OnBattleEnded.Subscribe([] {});
    OnKamikazeEffectUsed.Subscribe([](int) {});
}

void InGameEvents::NotifyPauseTime(bool isPaused) { OnTimePaused.Raise(isPaused); }

void InGameEvents::NotifyBattleEnded() { OnBattleEnded.Raise(); }

void InGameEvents::NotifyKamikazeEffectUse(int senderID) { OnKamikazeEffectUsed.Raise(senderID); }

void InGameEvents::AttachEvents() {
    // The map must exist by now, since a missing one is skipped without a second try. GameManager
    // creates all its managers before attaching them.
    if (MapManager* map = MapManager::Instance()) {
        map->OnSuicideEffectUsed.Subscribe<&InGameEvents::NotifyKamikazeEffectUse>(this);
    }
}

void InGameEvents::DetachEvents() {
    if (MapManager* map = MapManager::Instance()) {
        map->OnSuicideEffectUsed.Unsubscribe<&InGameEvents::NotifyKamikazeEffectUse>(this);
    }
}
