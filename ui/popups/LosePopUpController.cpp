/*
 * Shows a lost battle's times and leads the player on from there. RefreshPopUp stores the battle
 * time in the model as well as showing it, because the way to the scenario list needs it again to
 * bring the loss back. The exit and retry handlers hand over to a manager and then close the
 * pop-up, whereas the list handler closes it first. The advert path runs apart from the instance:
 * its question, its reward and its failure note go through static code that looks up the managers
 * when it runs.
 */
#include "ui/popups/LosePopUpController.h"

#include "common/CommonExtensions.h"
#include "engine/core/Debug.h"
#include "flow/GameEventsManager.h"
#include "flow/GameManager.h"
#include "flow/ScenarioDataManager.h"
#include "scenarios/ScenarioInfo.h"
#include "scenarios/ScenariosManager.h"
#include "services/MobileServicesManager.h"
#include "ui/popups/BattleSummaryChart.h"
#include "ui/popups/NextScenario.h"
#include "ui/popups/PopUpManager.h"
#include "ui/popups/SelectScenarioPopUpController.h"

void LosePopUpController::Initialize() {
    PopUpController::Initialize();
    loseModel_ = GetModel<LosePopUpModel>();
    loseView_ = GetView<LosePopUpView>();
    if (loseModel_ == nullptr || loseView_ == nullptr) {
        engine::Debug::LogError("LosePopUpController: the pop-up needs a LosePopUpModel and a LosePopUpView");
    }
}

void LosePopUpController::AskToSkipForAdvert() {
    // A platform that never serves an advert is never asked to skip for one.
    MobileServicesManager* services = MobileServicesManager::Instance();
    if (services == nullptr || !services->CanServeRewardedAdverts()) return;
    // Declining leaves the loss on screen.
    if (PopUpManager* manager = PopUpManager::Instance()) {
        // The accept action is a static function, so the question holds no pointer to this pop-up.
        manager->ShowOkCancelPopUp(infoPopBodyText, &LosePopUpController::SkipLvlForAdvert);
    }
}

void LosePopUpController::AttachEvents() {
    PopUpController::AttachEvents();
    const auto* view = GetView<LosePopUpView>();
    if (view == nullptr) return;
    if (view->exitButton != nullptr) {
        subscriptions.Add<&LosePopUpController::ExitButtonClick>(view->exitButton->onClick, this);
    }
    if (view->retryButton != nullptr) {
        subscriptions.Add<&LosePopUpController::RetryButtonClick>(view->retryButton->onClick, this);
    }
    if (view->scenarioSelectButton != nullptr) {
        subscriptions.Add<&LosePopUpController::ShowScenarioSelectButtonClick>(view->scenarioSelectButton->onClick,
                                                                               this);
    }
}

void LosePopUpController::DettachEvents() {
    PopUpController::DettachEvents();
    subscriptions.Clear();
}

void LosePopUpController::RefreshPopUp(float lvlTimeMs) {
    // Needs Initialize to have found both the model and the view; otherwise nothing is stored or
    // shown.
    if (loseModel_ == nullptr || loseView_ == nullptr) return;
    loseModel_->SetLvlTime(lvlTimeMs);
    if (loseView_->mainTimeText != nullptr) {
        loseView_->mainTimeText->SetText(CommonExtensions::ToTimeFormatt(lvlTimeMs, kTimePattern));
    }
    if (loseView_->devTimeText != nullptr) {
        const ScenarioDataManager* data = ScenarioDataManager::Instance();
        // Without a data manager the developer's time is shown as zero.
        const float devTimeMs = data != nullptr ? data->DevTimeMs() : 0.0f;
        loseView_->devTimeText->SetText(CommonExtensions::ToTimeFormatt(devTimeMs, kTimePattern));
    }
    StartElementInfo::ShowScenarioThresholds(
        {loseView_->firstStarElement, loseView_->secondStarElement, loseView_->thirdStarElement}, 0);
    if (loseView_->summaryChartArea != nullptr) BattleSummaryChart::AttachTo(loseView_->summaryChartArea->GetObject());
}

void LosePopUpController::ExitButtonClick() {
    if (GameManager* game = GameManager::Instance()) {
        game->LoadMenuScene();
    } else {
        engine::Debug::LogError("LosePopUpController: there is no GameManager to load the main menu");
    }
    // The pop-up closes even when no manager was found; the error is then the only trace of the
    // failed exit.
    ClosePopUp();
}

void LosePopUpController::RetryButtonClick() {
    if (ScenariosManager* scenarios = ScenariosManager::Instance()) {
        scenarios->RestartCurrentLvl();
    } else {
        engine::Debug::LogError("LosePopUpController: there is no ScenariosManager to restart the scenario");
    }
    ClosePopUp();
}

void LosePopUpController::ShowScenarioSelectButtonClick() {
    PopUpManager* manager = PopUpManager::Instance();
    // Checked before closing, so without a manager the loss stays on screen instead of vanishing
    // with nothing in its place.
    if (manager == nullptr) return;
    // The list ranks below this pop-up, so this one makes way first; leaving the list with
    // no choice brings the loss back.
    const float lvlTimeMs = loseModel_ != nullptr ? loseModel_->LvlTime() : 0.0f;
    // The battle time has been read from the model by now, so nothing after this call depends on
    // the pop-up's own state.
    ClosePopUp();
    SelectScenarioPopUpController* list = manager->ShowScenarioSelectPopUp();
    if (list == nullptr) {
        engine::Debug::LogError("LosePopUpController: the scenario list cannot be shown");
        return;
    }
    // Captures the time by value and not this pop-up, which has been closed by the time the list
    // is left. The manager is looked up again for the same reason: the call comes later.
    list->onBack = [lvlTimeMs] {
        if (PopUpManager* popUps = PopUpManager::Instance()) popUps->ShowLosePopUpAgain(lvlTimeMs);
    };
}

void LosePopUpController::SkipLvlForAdvert() {
    MobileServicesManager* services = MobileServicesManager::Instance();
    if (services == nullptr) return;
    // The first function runs for a watched advert, the second when none could be shown.
    services->ShowRewardedAD(
        [] {
            if (GameEventsManager* events = GameEventsManager::Instance()) {
                // The skip is recorded before moving on. Without an events manager it cannot be
                // recorded, so the early return below keeps the player from advancing past an
                // unfinished scenario.
                events->SkipLvl();
            } else {
                engine::Debug::LogError("LosePopUpController: there is no GameEventsManager to skip the scenario");
                return;
            }
            LoadNextScenarioOrMenu("LosePopUpController");
        },
        [] {
            // The loss stays on screen; it tells the player why nothing happened.
            const PopUpManager* manager = PopUpManager::Instance();
            // Being static, this code has no instance to use, so it asks for the current pop-up.
            // If that is missing or is not a loss, the cast gives null and no note is shown.
            const auto* loss =
                manager != nullptr ? dynamic_cast<LosePopUpController*>(manager->CurrentPopUp()) : nullptr;
            if (loss != nullptr && loss->loseView_ != nullptr && loss->loseView_->advertNote != nullptr) {
                loss->loseView_->advertNote->Show("GUI_TREE_AD_UNAVAILABLE");
            }
        });
}

bool LosePopUpController::OnPrimaryKey() {
    // Goes through the button's own Press instead of calling RetryButtonClick, and reports false
    // when there is no view or button.
    return loseView_ != nullptr && loseView_->retryButton != nullptr && loseView_->retryButton->Press();
}

bool LosePopUpController::OnBackKey() { return false; }
