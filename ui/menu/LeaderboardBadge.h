#pragma once

#include <string>

#include "ui/framework/NotificationIcon.h"

// The badge on the main menu's leaderboard button: how many achievements were unlocked since
// the game-services screens were last opened. It counts on while the menu is shown and starts
// again from 0 once the screens are opened.
class LeaderboardBadge : public NotificationIcon {
protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Recount();
    void AchievementUnlocked(const std::string& name);
    engine::SubscriptionList clientSubscriptions_;
};
