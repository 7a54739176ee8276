/*
 * Runs a pop-up's auto-close wait and passes its pause and resume notices to PopUpManager.
 * Enabling sets the full time and starts the wait, which ends by asking the controller on the same
 * object to close. AttachEvents subscribes to the manager's overlap events: opening stops the wait
 * and keeps the time left, closing refreshes the routines so that the wait goes on from there.
 */
#include "ui/popups/PopUpModel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/routines/RoutineWaits.h"
#include "ui/popups/PopUpController.h"
#include "ui/popups/PopUpManager.h"

void PopUpModel::OnEnable() {
    // Milliseconds to seconds: 2500 becomes 2.5. This must come before the routine starts, and the
    // lambda below reads the member when it is called, so a restarted wait gets the shortened
    // time.
    remainingCloseS_ = autoCloseTime * 0.001f;
    UIComponentBase::OnEnable();
    if (isPauseOnEnable) NotifyPauseTime(true);
    if (autoCloseTime > 0.0f) {
        StartManagedRoutine(kWaitAndCloseRoutine, [this] { return WaitAndClose(remainingCloseS_); });
    }
}

void PopUpModel::OnDisable() {
    UIComponentBase::OnDisable();
    waiting_ = false;
}

void PopUpModel::ClosePopUp() {
    if (isPauseOnEnable) NotifyPauseTime(false);
}

void PopUpModel::AttachEvents() {
    if (PopUpManager* manager = PopUpManager::Instance()) {
        subscriptions.Add<&PopUpModel::OnOverlapPopUpOpened>(manager->OnOverlapPopUpOpen, this);
        subscriptions.Add<&PopUpModel::OnOverlapPopUpClosed>(manager->OnOverlapPopUpClose, this);
    }
}

void PopUpModel::DettachEvents() { subscriptions.Clear(); }

void PopUpModel::HidePopUp() {
    if (isPauseOnEnable) NotifyPauseTime(false);
    GetObject().SetActive(false);
}

void PopUpModel::ShowPopUp() {
    if (isPauseOnEnable) NotifyPauseTime(true);
    GetObject().SetActive(true);
}

engine::Routine PopUpModel::WaitAndClose(float timeToWait) {
    waiting_ = true;
    waitStartedAt_ = GetEngine().GetTime().timeAsDouble;
    co_await engine::WaitSeconds(timeToWait);
    waiting_ = false;
    remainingCloseS_ = 0.0f;
    if (auto* controller = GetController<PopUpController>()) controller->ClosePopUp();
}

void PopUpModel::NotifyPauseTime(bool isPaused) const {
    if (PopUpManager* manager = PopUpManager::Instance()) manager->NotifyPauseTime(isPaused);
}

bool PopUpModel::IsOverlapPopUp() const {
    const auto* controller = GetController<PopUpController>();
    return controller != nullptr && controller->Prority() == PopUpPrority::OVERLAP;
}

void PopUpModel::OnOverlapPopUpOpened() {
    // The overlap pop-up does not suspend itself.
    if (IsOverlapPopUp()) return;
    // With 3 s left and 1.2 s waited, 1.8 s remain. Clearing waiting_ keeps a second open event
    // from taking the same time off again.
    if (waiting_) {
        const double elapsed = GetEngine().GetTime().timeAsDouble - waitStartedAt_;
        remainingCloseS_ = std::max(0.0f, remainingCloseS_ - static_cast<float>(elapsed));
        waiting_ = false;
    }
    StopAllManagedRoutines();
}

void PopUpModel::OnOverlapPopUpClosed() {
    if (IsOverlapPopUp()) return;
    RefreshManagedRoutines();
}
