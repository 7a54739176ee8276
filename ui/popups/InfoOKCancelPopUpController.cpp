/*
 * Runs a yes-or-no question whose two answers are functions handed in by the caller. Initialize
 * has to come first, because RefreshPopUp puts the actions into the model and the text key into
 * the view that it looked up. Button clicks reach OnAccept and OnCancel through the subscriptions
 * made in AttachEvents and dropped in DettachEvents, while the key methods press the same buttons
 * instead of calling the handlers. Each handler runs its stored action and then closes the pop-up.
 */
#include "ui/popups/InfoOKCancelPopUpController.h"

#include <utility>

#include "engine/core/Debug.h"

void InfoOKCancelPopUpController::Initialize() {
    PopUpController::Initialize();
    infoModel_ = GetModel<InfoOKCancelPopUpModel>();
    infoView_ = GetView<InfoOkCancelPopUpView>();
    if (infoModel_ == nullptr || infoView_ == nullptr) {
        engine::Debug::LogError(
            "InfoOKCancelPopUpController: the pop-up needs an InfoOKCancelPopUpModel and an InfoOkCancelPopUpView");
    }
}

void InfoOKCancelPopUpController::AttachEvents() {
    PopUpController::AttachEvents();
    auto* view = GetView<InfoOkCancelPopUpView>();
    if (view == nullptr) return;
    if (view->acceptButton != nullptr)
        subscriptions.Add<&InfoOKCancelPopUpController::OnAccept>(view->acceptButton->onClick, this);
    if (view->cancelButton != nullptr)
        subscriptions.Add<&InfoOKCancelPopUpController::OnCancel>(view->cancelButton->onClick, this);
}

void InfoOKCancelPopUpController::DettachEvents() {
    PopUpController::DettachEvents();
    subscriptions.Clear();
}

void InfoOKCancelPopUpController::RefreshPopUp(const std::string& contentText, std::function<void()> onAcceptHandler,
                                               std::function<void()> onCancelHandler) {
    if (infoModel_ != nullptr) {
        // Calling an empty std::function throws, so a missing action is replaced by one that does
        // nothing and the handlers can call it unchecked.
        infoModel_->OnAcceptCallback = onAcceptHandler ? std::move(onAcceptHandler) : [] {};
        infoModel_->OnCancelCallback = onCancelHandler ? std::move(onCancelHandler) : [] {};
    }
    if (infoView_ != nullptr) infoView_->SetMainTextKey(contentText);
}

void InfoOKCancelPopUpController::OnAccept() {
    // A second press while the pop-up is already closing must not run the action again.
    if (IsClosing()) return;
    // Copied: the action may close this pop-up (another overlap pop-up replaces it).
    if (infoModel_ != nullptr) {
        const std::function<void()> accept = infoModel_->OnAcceptCallback;
        accept();
    }
    ClosePopUp();
}

void InfoOKCancelPopUpController::OnCancel() {
    if (IsClosing()) return;
    if (infoModel_ != nullptr) {
        const std::function<void()> cancel = infoModel_->OnCancelCallback;
        cancel();
    }
    ClosePopUp();
}

void InfoOKCancelPopUpController::SetDestructive(bool isDestructive) {
    // Kept even without a view: OnPrimaryKey picks its button by this flag, so the Enter key and
    // the highlight follow the same setting.
    isDestructive_ = isDestructive;
    if (infoView_ != nullptr) infoView_->ShowDestructive(isDestructive);
}

bool InfoOKCancelPopUpController::OnPrimaryKey() {
    if (infoView_ == nullptr) return false;
    ButtonBase* button = isDestructive_ ? infoView_->cancelButton : infoView_->acceptButton;
    return button != nullptr && button->Press();
}

bool InfoOKCancelPopUpController::OnBackKey() {
    ButtonBase* button = infoView_ != nullptr ? infoView_->cancelButton : nullptr;
    return button != nullptr && button->Press();
}
