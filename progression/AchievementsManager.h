#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "common/IContentLoadable.h"
#include "common/ManagerSingletonBase.h"
#include "engine/core/SubscriptionList.h"
#include "progression/Achievements.h"

// The thirteen achievements, created with the manager and set up when its object is created.
// It must come before the map's managers in the manager list: its UnloadContent, run as a
// scene change begins, lets the battle achievements go before the battle's content is unloaded
// (not at the win: the final capture's node notice comes after it).
class AchievementsManager : public ManagerSingletonBase<AchievementsManager>, public SaveLoadSystem::IContentLoadable {
public:
    static constexpr std::string_view kTypeName = "AchievementsManager";
    static constexpr std::size_t kAchievementsCount = 13;
    // The names, in the collection's order; each is also the text key of its title ("<name>_DESC"
    // of its description) and names its icon ("Achievements/<name>").
    static const std::array<std::string_view, kAchievementsCount>& AchievementNames();

    AchievementsManager();

    std::array<std::unique_ptr<Achievements::AchievementBase>, kAchievementsCount> AchivementsCollection;

    void AttachEvents() override;
    void DetachEvents() override;
    void LoadContent() override {}
    void UnloadContent() override;

protected:
    void Awake() override;

private:
    void PlayerDataReplaced();
    engine::SubscriptionList playerSubscriptions_;
};
