/*
 * Turns loading progress into the fill of a bar: InitializePopUp stores the maximum and empties
 * the bar, then RefreshPopUp divides the progress by that maximum.
 */
#include "ui/LoadingPopUpController.h"

#include "engine/core/Debug.h"

void LoadingPopUpController::Initialize() {
    PopUpController::Initialize();
    loadingModel_ = GetModel<LoadingPopUpModel>();
    loadingView_ = GetView<LoadingPopUpVIew>();
    if (loadingModel_ == nullptr || loadingView_ == nullptr) {
        engine::Debug::LogError("LoadingPopUpController: the pop-up needs a LoadingPopUpModel and a LoadingPopUpVIew");
    }
}

void LoadingPopUpController::InitializePopUp(float maxValue) {
    if (loadingModel_ != nullptr) loadingModel_->SetMaxValue(maxValue);
    if (loadingView_ != nullptr) loadingView_->SetFill(0.0f);
}

void LoadingPopUpController::RefreshPopUp(float progressValue) {
    if (loadingView_ == nullptr) return;
    const float maxValue = loadingModel_ != nullptr ? loadingModel_->MaxValue() : 0.0f;
    // With a maximum of 4, a progress of 1 fills a quarter. A missing model counts as a maximum of
    // 0, so it shows a full bar.
    loadingView_->SetFill(maxValue > 0.0f ? progressValue / maxValue : 1.0f);
}
