/*
 * Runs a notice with a title, a text, an optional detail and one button that closes it.
 * RefreshPopUp fills in the words and needs Initialize to have found the view first; before that
 * it does nothing. Click and keys both go through the OK button.
 */
#include "ui/popups/InfoNoticePopUpController.h"

#include "engine/core/Debug.h"
#include "engine/widgets/Text.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/LocalizedText.h"

void InfoNoticePopUpController::Initialize() {
    PopUpController::Initialize();
    noticeView_ = GetView<InfoNoticePopUpView>();
    if (noticeView_ == nullptr)
        engine::Debug::LogError("InfoNoticePopUpController: the pop-up needs an InfoNoticePopUpView");
}

void InfoNoticePopUpController::AttachEvents() {
    PopUpController::AttachEvents();
    // Guards against a second subscription of the same button; DettachEvents resets the flag so
    // the pop-up can be attached again.
    if (attached_ || noticeView_ == nullptr) return;
    if (noticeView_->okButton != nullptr) {
        subscriptions.Add<&InfoNoticePopUpController::OnAccept>(noticeView_->okButton->onClick, this);
    }
    attached_ = true;
}

void InfoNoticePopUpController::DettachEvents() {
    subscriptions.Clear();
    attached_ = false;
    PopUpController::DettachEvents();
}

void InfoNoticePopUpController::RefreshPopUp(const std::string& titleKey, const std::string& bodyInfoKey,
                                             const std::string& detail) {
    if (noticeView_ == nullptr) return;
    // The keys become the widgets' own, so a change of language shows them anew.
    if (noticeView_->titleText != nullptr) noticeView_->titleText->SetLocalizedKey(titleKey);
    if (noticeView_->mainText != nullptr) noticeView_->mainText->SetLocalizedKey(bodyInfoKey);
    // The detail is shown as given, not looked up as a key, so the caller passes finished text and
    // it stays as it is when the language changes.
    if (noticeView_->detailText != nullptr) noticeView_->detailText->SetText(detail);
}

void InfoNoticePopUpController::OnAccept() { ClosePopUp(); }

// Without a view or button the key is reported as not handled.
bool InfoNoticePopUpController::OnPrimaryKey() {
    return noticeView_ != nullptr && noticeView_->okButton != nullptr && noticeView_->okButton->Press();
}

bool InfoNoticePopUpController::OnBackKey() { return OnPrimaryKey(); }
