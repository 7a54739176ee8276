/*
 * Shows unlock notices one after another and opens the services pop-up on the page asked for. A
 * notice is displayed at once or queued; its timed routine then either displays the next name or
 * hides the panel. The handle of that routine is the shared state that tells whether someone will
 * come to empty the queue. The notice object is made at the first unlock and used again for later
 * ones.
 */
#include "ui/popups/GameServicesScreens.h"

#include "common/CommonExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "services/MobileServicesManager.h"
#include "ui/popups/GameServicesPopUp.h"
#include "ui/popups/PopUpManager.h"

void AchievementUnlockedNotice::Show(const std::string& name) {
    // Queueing needs a running wait as well as a visible panel, since only HideLater takes names
    // off the queue. Without one, the name is displayed directly.
    if (IsShown() && hideRoutine_.IsValid()) {
        waiting_.push_back(name);
        return;
    }
    Display(name);
}

void AchievementUnlockedNotice::Display(const std::string& name) {
    shownName_ = name;
    if (icon != nullptr) icon->SetSprite(std::string(AchievementIconSprite(name)));
    if (nameText != nullptr) nameText->SetText(CommonExtensions::Localize(name));
    if (panel != nullptr) panel->SetActive(true);
    // A wait left from the previous name would hide this one too early.
    if (hideRoutine_.IsValid()) GetEngine().GetScheduler().Kill(hideRoutine_);
    hideRoutine_ = StartRoutine(HideLater());
}

bool AchievementUnlockedNotice::IsShown() const { return panel != nullptr && panel->ActiveSelf(); }

// Names still waiting are dropped, not shown later. The handle is reset and the panel hidden, so
// the next Show starts from a clean state.
void AchievementUnlockedNotice::OnDisable() {
    UIComponentBase::OnDisable();
    if (hideRoutine_.IsValid()) GetEngine().GetScheduler().Kill(hideRoutine_);
    hideRoutine_ = {};
    waiting_.clear();
    if (panel != nullptr) panel->SetActive(false);
}

engine::Routine AchievementUnlockedNotice::HideLater() {
    co_await engine::WaitSeconds(shownS);
    // The handle is cleared before Display is called, or Display would kill the very routine that
    // is running it.
    hideRoutine_ = {};
    if (!waiting_.empty()) {
        // The name is copied because pop_front destroys the element. With shownS at 3, two unlocks
        // at once show the first until 3 seconds and the second until about 6.
        const std::string next = waiting_.front();
        waiting_.pop_front();
        Display(next);
        co_return;
    }
    if (panel != nullptr) panel->SetActive(false);
}

void GameServicesScreens::ShowAchievementsScreen() { ShowScreen(false); }

void GameServicesScreens::ShowLeaderboardScreen(const std::string& boardName) {
    // The game has one leaderboard: every name shows it.
    static_cast<void>(boardName);
    ShowScreen(true);
}

void GameServicesScreens::ShowScreen(bool leaderboard) {
    PopUpManager* popUps = PopUpManager::Instance();
    if (popUps == nullptr) return;
    auto* screen = GetEngine().FindObjectOfType<GameServicesPopUpController>();
    // A pop-up on its way out cannot be used again, so a new one is shown; an open one just
    // changes its page.
    if (screen == nullptr || screen->IsClosing()) {
        screen = popUps->ShowPopUp<GameServicesPopUpController>(servicesPopUp, false);
    }
    if (screen == nullptr) return;
    screen->ShowPage(leaderboard ? GameServicesPopUpController::Page::Leaderboard
                                 : GameServicesPopUpController::Page::Achievements);
    // Reached only with a screen to show, so unlocks stay unseen if the pop-up could not be
    // opened.
    if (MobileServicesManager* services = MobileServicesManager::Instance()) {
        services->Services().Client().MarkAchievementsSeen();
    }
}

void GameServicesScreens::ShowAchievementUnlocked(const std::string& name) {
    if (notice_ == nullptr) {
        engine::Object* object = GetEngine().Instantiate(noticeTemplate, &GetObject());
        notice_ = object != nullptr ? object->GetComponent<AchievementUnlockedNotice>() : nullptr;
        // After a failure notice_ stays null, so the next unlock tries again.
        if (notice_ == nullptr) {
            engine::Debug::LogError("GameServicesScreens: the achievement notice cannot be made");
            return;
        }
    }
    notice_->Show(name);
}
