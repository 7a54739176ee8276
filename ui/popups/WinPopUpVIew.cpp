/*
 * Holds the next-scenario button back for a while. Initialize locks it, then CustomStart runs a
 * routine that updates the countdown once a frame and unlocks the button at the end.
 */
#include "ui/popups/WinPopUpVIew.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/routines/RoutineWaits.h"

void WinPopUpVIew::Initialize() {
    if (nextLvlButton != nullptr) nextLvlButton->SetInteractable(false);
}

void WinPopUpVIew::CustomStart() { StartRoutine(_CountDownNextLvl()); }

engine::Routine WinPopUpVIew::_CountDownNextLvl() {
    if (nextLvlDelayTimeText != nullptr) nextLvlDelayTimeText->GetObject().SetActive(true);
    float elapsed = 0.0f;
    // Ends in the first frame whose sum reaches nextLvlWaitS; a wait of 0 or less skips the loop
    // and unlocks the button at once.
    while (elapsed < nextLvlWaitS) {
        elapsed += GetEngine().GetTime().unscaledDeltaTime;
        // Truncated: 5 for the whole first second, 1 for the last.
        const int secondsLeft = static_cast<int>(nextLvlWaitS - elapsed + 1.0f);
        if (nextLvlDelayTimeText != nullptr) nextLvlDelayTimeText->SetText(std::to_string(secondsLeft));
        co_await engine::NextFrame();
    }
    if (nextLvlButton != nullptr) nextLvlButton->SetInteractable(true);
    if (nextLvlDelayTimeText != nullptr) nextLvlDelayTimeText->GetObject().SetActive(false);
}
