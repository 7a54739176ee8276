#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "services/IGameServicesScreens.h"
#include "ui/framework/UIComponentBase.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

// "Achievement unlocked": a short line with the achievement's icon and name at the top of the
// window, over the battle, which it never stops or covers for the pointer. It sits on an
// object that stays active, so the wait is not stopped by the panel hiding itself.
class AchievementUnlockedNotice : public UIComponentBase {
public:
    engine::Object* panel = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* nameText = nullptr;
    float shownS = 3.0f;

    // Unlocks that come while one is shown wait for their turn.
    void Show(const std::string& name);
    bool IsShown() const;
    std::size_t WaitingCount() const { return waiting_.size(); }
    const std::string& ShownName() const { return shownName_; }

protected:
    void OnDisable() override;

private:
    void Display(const std::string& name);
    engine::Routine HideLater();

    engine::RoutineHandle hideRoutine_;
    std::string shownName_;
    std::deque<std::string> waiting_;
};

// The game services' screens in the window: it opens the services pop-up on the asked page and
// shows the unlock notice. Opening the screens counts every unlock as seen.
class GameServicesScreens : public engine::Behaviour, public IGameServicesScreens {
public:
    std::string servicesPopUp;
    std::string noticeTemplate;

    void ShowAchievementsScreen() override;
    void ShowLeaderboardScreen(const std::string& boardName) override;
    void ShowAchievementUnlocked(const std::string& name) override;

    // The notice, once one was shown; none before.
    AchievementUnlockedNotice* Notice() const { return notice_; }

private:
    void ShowScreen(bool leaderboard);

    AchievementUnlockedNotice* notice_ = nullptr;
};
