/*
 * Shows the result of a won battle and answers the pop-up's buttons. RefreshPopUp stores the
 * battle time in the model and fills the view from it and from ScenarioDataManager; the reward and
 * the shared text later read that stored time, so it has to run before they mean anything. The
 * button handlers leave for another scene, share the result or ask for a rewarded advert, whose
 * answer comes back through callbacks. The model's WasADShown flag keeps the advert from paying
 * twice.
 */
#include "ui/popups/WinPopUpController.h"

#include <string>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "flow/GameManager.h"
#include "flow/ScenarioDataManager.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenarioInfo.h"
#include "scenarios/ScenariosManager.h"
#include "services/AndroidUtils.h"
#include "services/MobileServicesManager.h"
#include "ui/popups/BattleSummaryChart.h"
#include "ui/popups/NextScenario.h"

void WinPopUpController::Initialize() {
    PopUpController::Initialize();
    winModel_ = GetModel<WinPopUpModel>();
    winView_ = GetView<WinPopUpVIew>();
    // A missing part is only logged here; the methods that use these two pointers check them for
    // null themselves.
    if (winModel_ == nullptr || winView_ == nullptr) {
        engine::Debug::LogError("WinPopUpController: the pop-up needs a WinPopUpModel and a WinPopUpVIew");
    }
}

void WinPopUpController::AttachEvents() {
    PopUpController::AttachEvents();
    // Asked for again instead of read from winView_, so this step does not need Initialize to have
    // filled that field.
    const auto* view = GetView<WinPopUpVIew>();
    if (view == nullptr) return;
    if (view->exitButton != nullptr) {
        subscriptions.Add<&WinPopUpController::ExitButtonClick>(view->exitButton->onClick, this);
    }
    if (view->nextLvlButton != nullptr) {
        subscriptions.Add<&WinPopUpController::PlayButtonClick>(view->nextLvlButton->onClick, this);
    }
    if (view->shareButton != nullptr) {
        subscriptions.Add<&WinPopUpController::ShareButtonClick>(view->shareButton->onClick, this);
    }
    if (view->adButton != nullptr) {
        subscriptions.Add<&WinPopUpController::ShowRewardedAd>(view->adButton->onClick, this);
        // Only a platform with an advert network offers the advert's reward.
        MobileServicesManager* services = MobileServicesManager::Instance();
        // Without a services manager the button is hidden too, as nothing could answer it.
        view->adButton->GetObject().SetActive(services != nullptr && services->CanServeRewardedAdverts());
    }
}

void WinPopUpController::DettachEvents() {
    PopUpController::DettachEvents();
    subscriptions.Clear();
}

void WinPopUpController::RefreshPopUp(float lvlTimeMs) {
    if (winModel_ == nullptr || winView_ == nullptr) return;
    // Stored before anything is shown: GetKPointsReward below takes the time from the model, not
    // from the argument.
    winModel_->SetLvlTime(lvlTimeMs);
    const ScenarioDataManager* data = ScenarioDataManager::Instance();
    if (winView_->mainTimeText != nullptr) {
        winView_->mainTimeText->SetText(CommonExtensions::ToTimeFormatt(lvlTimeMs, kTimePattern));
    }
    if (winView_->devTimeText != nullptr) {
        const float devTimeMs = data != nullptr ? data->DevTimeMs() : 0.0f;
        winView_->devTimeText->SetText(CommonExtensions::ToTimeFormatt(devTimeMs, kTimePattern));
    }
    if (winView_->kPointsValueText != nullptr) winView_->kPointsValueText->SetText(std::to_string(GetKPointsReward()));
    const RewardType stars = data != nullptr ? data->GetRewardForTime(lvlTimeMs) : RewardType::ZERO_STARS;
    // The cast relies on RewardType's values being the star counts, from ZERO_STARS as 0 to
    // THREE_STARS as 3, because the thresholds are unlocked by comparing that number with 1, 2 and
    // 3.
    StartElementInfo::ShowScenarioThresholds(
        {winView_->firstStarElement, winView_->secondStarElement, winView_->thirdStarElement}, static_cast<int>(stars));
    if (winView_->summaryChartArea != nullptr) BattleSummaryChart::AttachTo(winView_->summaryChartArea->GetObject());
}

// Looks the reward up anew on each call instead of keeping it, so the amount can differ between
// showing the pop-up and paying the advert. Without scenario data or a model it is 0.
int WinPopUpController::GetKPointsReward() const {
    const ScenarioDataManager* data = ScenarioDataManager::Instance();
    if (data == nullptr || winModel_ == nullptr) return 0;
    return data->GetKPointsRewardForTime(winModel_->LvlTime());
}

void WinPopUpController::ExitButtonClick() {
    if (GameManager* game = GameManager::Instance()) {
        game->LoadMenuScene();
    } else {
        engine::Debug::LogError("WinPopUpController: there is no GameManager to load the main menu");
    }
}

void WinPopUpController::PlayButtonClick() { LoadNextScenarioOrMenu("WinPopUpController"); }

void WinPopUpController::ShareButtonClick() {
    const std::string header = CommonExtensions::Localize(kShareHeaderKey);
    AndroidUtils::Share(header, header, ShareResult());
}

void WinPopUpController::ShowRewardedAd() { ShowRewardAdToTripleReward(); }

void WinPopUpController::ShowRewardAdToTripleReward() {
    // Once the reward is paid, no further advert is asked for.
    if (winModel_ == nullptr || winModel_->WasADShown()) return;
    MobileServicesManager* services = MobileServicesManager::Instance();
    if (services == nullptr) return;
    // The advert may end after the pop-up is gone (a scene change); then nothing is paid.
    engine::Ref<WinPopUpController> self(this);
    services->ShowRewardedAD(
        [self] {
            WinPopUpController* popUp = self.Get();
            // The flag is tested again because it may have changed since the request: with two
            // requests under way, both passed the first test, and only the first one to succeed
            // may pay.
            if (popUp == nullptr || popUp->winModel_ == nullptr || popUp->winModel_->WasADShown()) return;
            // Set before the wallet is touched, so a later success callback stops at the test
            // above.
            popUp->winModel_->SetWasADShown(true);
            // Computed now: the win is already recorded, so a first win's replay factor applies.
            const int reward = popUp->GetKPointsReward();
            // Adds twice the reward on top of what the win itself pays: a reward of 10 puts 20
            // more in the wallet.
            if (PlayerManager* player = PlayerManager::Instance()) player->Wallet().AddKPoints(2 * reward);
            if (popUp->winView_ != nullptr && popUp->winView_->adButton != nullptr) {
                popUp->winView_->adButton->SetInteractable(false);
            }
        },
        [self] {
            // A failed advert leaves WasADShown and the button as they were, so the player can try
            // again.
            const WinPopUpController* popUp = self.Get();
            if (popUp != nullptr && popUp->winView_ != nullptr && popUp->winView_->advertNote != nullptr) {
                popUp->winView_->advertNote->Show("GUI_TREE_AD_UNAVAILABLE");
            }
        });
}

std::string WinPopUpController::ShareResult() const {
    const ScenarioDataManager* data = ScenarioDataManager::Instance();
    const ScenarioInfo* scenario = data != nullptr ? data->CurrentScenarioInfo() : nullptr;
    const std::string name = scenario != nullptr ? CommonExtensions::Localize(scenario->ScenarioNameKey()) : "";
    const std::string time =
        CommonExtensions::ToTimeFormatt(winModel_ != nullptr ? winModel_->LvlTime() : 0.0f, kTimePattern);
    // The pattern is a translated text known only at run time, so a wrong placeholder shows up as
    // a thrown format_error and not when building. The name is argument 0 and the time argument 1:
    // "{0}: {1}" with "Harbour" and "02:05" gives "Harbour: 02:05". If formatting fails, the error
    // is logged and the unfilled pattern is shared.
    const std::string pattern = CommonExtensions::Localize(kShareBodyKey);
    try {
        return fmt::format(fmt::runtime(pattern), name, time);
    } catch (const fmt::format_error& error) {
        engine::Debug::LogError(
            fmt::format("WinPopUpController: the text of {0} is not a format: {1}", kShareBodyKey, error.what()));
        return pattern;
    }
}

// Goes through the button's own Press, so the key does not get round the countdown that keeps the
// button locked.
bool WinPopUpController::OnPrimaryKey() {
    return winView_ != nullptr && winView_->nextLvlButton != nullptr && winView_->nextLvlButton->Press();
}

bool WinPopUpController::OnBackKey() { return false; }
