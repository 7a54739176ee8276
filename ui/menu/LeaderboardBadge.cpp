/*
 * Keeps its count in two ways: it adds one for each unlock it hears of, and it asks the client for
 * the whole unseen count at the start and whenever achievements are seen. Without a services
 * manager the count is 0.
 */
#include "ui/menu/LeaderboardBadge.h"

#include "services/MobileServicesManager.h"

void LeaderboardBadge::Start() {
    if (MobileServicesManager* services = MobileServicesManager::Instance()) {
        LocalGameServicesClient& client = services->Services().Client();
        clientSubscriptions_.Add<&LeaderboardBadge::AchievementUnlocked>(client.OnAchievementUnlocked, this);
        clientSubscriptions_.Add<&LeaderboardBadge::Recount>(client.OnAchievementsSeen, this);
    }
    // Achievements unlocked before the badge subscribed are picked up here.
    Recount();
}

void LeaderboardBadge::OnDestroy() { clientSubscriptions_.Clear(); }

void LeaderboardBadge::Recount() {
    MobileServicesManager* services = MobileServicesManager::Instance();
    SetNotifications(services != nullptr ? services->Services().Client().UnseenAchievementsCount() : 0);
}

void LeaderboardBadge::AchievementUnlocked(const std::string& name) {
    static_cast<void>(name);
    RegisterNotification();
}
