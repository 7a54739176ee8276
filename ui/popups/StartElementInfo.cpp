/*
 * Fills the stars of a result. ShowScenarioThresholds takes each star's time from
 * ScenarioDataManager and passes it with an earned flag to SetInfo, which writes the time and
 * picks the sprite.
 */
#include "ui/popups/StartElementInfo.h"

#include "common/CommonExtensions.h"
#include "flow/ScenarioDataManager.h"

void StartElementInfo::SetInfo(float timeThresholdMs, bool isUnlocked) {
    SetTimeText(timeThresholdMs);
    if (isUnlocked) {
        SetUnlockedstatus();
    } else {
        SetLockedStatus();
    }
}

void StartElementInfo::SetTimeText(float timeThresholdMs) {
    if (timeText != nullptr) timeText->SetText(CommonExtensions::ToTimeFormatt(timeThresholdMs, kTimePattern));
}

// The flag changes even without an image, so IsUnlocked does not depend on the widget.
void StartElementInfo::SetUnlockedstatus() {
    isUnlocked_ = true;
    if (starImageRoot != nullptr) starImageRoot->SetSprite(unlockedIco);
}

void StartElementInfo::SetLockedStatus() {
    isUnlocked_ = false;
    if (starImageRoot != nullptr) starImageRoot->SetSprite(lockedIco);
}

void StartElementInfo::ShowScenarioThresholds(const std::array<StartElementInfo*, 3>& stars, int starsEarned) {
    const ScenarioDataManager* data = ScenarioDataManager::Instance();
    constexpr std::array<RewardType, 3> kStarRewards{RewardType::ONE_STAR, RewardType::TWO_STARS,
                                                     RewardType::THREE_STARS};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i] == nullptr) continue;
        const float thresholdMs = data != nullptr ? data->GetThresholdForStarReward(kStarRewards[i]) : 0.0f;
        // Index i stands for i + 1 stars: with starsEarned 2, indexes 0 and 1 unlock (2 >= 1, 2 >=
        // 2) and index 2 stays locked (2 >= 3 fails).
        stars[i]->SetInfo(thresholdMs, starsEarned >= static_cast<int>(i) + 1);
    }
}
