#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

// One star of a result pop-up: the time that earns it ("mm:ss") and whether it was earned.
class StartElementInfo : public engine::Behaviour {
public:
    static constexpr const char* kTimePattern = "mm:ss";

    engine::Image* starImageRoot = nullptr;
    // Sprite names (images under data/Images).
    std::string unlockedIco = "PopUps/StarUnlocked";
    std::string lockedIco = "PopUps/StarLocked";
    engine::Text* timeText = nullptr;

    void SetInfo(float timeThresholdMs, bool isUnlocked);
    void SetTimeText(float timeThresholdMs);
    void SetUnlockedstatus();
    void SetLockedStatus();

    bool IsUnlocked() const { return isUnlocked_; }

    // The three stars of a result: each shows the current scenario's threshold for one, two
    // and three stars, unlocked while starsEarned reaches it. Missing elements are skipped.
    static void ShowScenarioThresholds(const std::array<StartElementInfo*, 3>& stars, int starsEarned);

private:
    bool isUnlocked_ = false;
};
