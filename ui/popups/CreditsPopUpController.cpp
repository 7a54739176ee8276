#include "ui/popups/CreditsPopUpController.h"

#include "engine/core/Debug.h"
#include "engine/widgets/Scrollbar.h"
#include "ui/framework/ButtonBase.h"

void CreditsPopUpController::Initialize() {
    PopUpController::Initialize();
    creditsModel_ = GetModel<CreditsPopUpModel>();
    creditsView_ = GetView<CreditsPopUpView>();
    if (creditsModel_ == nullptr || creditsView_ == nullptr) {
        engine::Debug::LogError("CreditsPopUpController: the pop-up needs a CreditsPopUpModel and a CreditsPopUpView");
    }
}

void CreditsPopUpController::AttachEvents() {
    PopUpController::AttachEvents();
    if (attached_ || creditsView_ == nullptr) return;
    if (creditsView_->creditsScrollbar != nullptr) {
        subscriptions.Add<&CreditsPopUpController::SliderValueChanged>(creditsView_->creditsScrollbar->OnValueChanged,
                                                                       this);
    }
    if (creditsView_->closeButton != nullptr) {
        subscriptions.Add<&PopUpController::ClosePopUp>(creditsView_->closeButton->onClick, this);
    }
    attached_ = true;
}

void CreditsPopUpController::DettachEvents() {
    subscriptions.Clear();
    attached_ = false;
    PopUpController::DettachEvents();
}

void CreditsPopUpController::SliderValueChanged(float value) {
    if (value <= 0.0f) ClosePopUp();
}

bool CreditsPopUpController::OnPrimaryKey() {
    return creditsView_ != nullptr && creditsView_->closeButton != nullptr && creditsView_->closeButton->Press();
}

bool CreditsPopUpController::OnBackKey() { return OnPrimaryKey(); }
