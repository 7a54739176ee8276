#include "ui/popups/ConstentDialogCustomUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "services/MobileServicesManager.h"
#include "ui/popups/InfoOkCancelPopUpView.h"

namespace {

void FillConsentText(engine::Text* widget, const std::string& key, std::size_t lineCharacters = 0) {
    if (widget == nullptr) return;
    MobileServicesManager* services = MobileServicesManager::Instance();
    const std::string text = services != nullptr ? services->GetLocalizedText(key) : key;
    if (text.empty()) return;
    widget->SetText(lineCharacters > 0 ? InfoOkCancelPopUpView::WrapToLines(text, lineCharacters) : text);
}

}  // namespace

void ConstentDialogCustomUI::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    if (acceptToggle != nullptr)
        acceptToggle->OnValueChanged.Subscribe<&ConstentDialogCustomUI::HandleToggleChanged>(this);
    if (acceptButton != nullptr) acceptButton->onClick.Subscribe<&ConstentDialogCustomUI::HandleAcceptClicked>(this);
    if (declineButton != nullptr) declineButton->onClick.Subscribe<&ConstentDialogCustomUI::HandleDeclineClicked>(this);
}

void ConstentDialogCustomUI::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (acceptToggle != nullptr)
        acceptToggle->OnValueChanged.Unsubscribe<&ConstentDialogCustomUI::HandleToggleChanged>(this);
    if (acceptButton != nullptr) acceptButton->onClick.Unsubscribe<&ConstentDialogCustomUI::HandleAcceptClicked>(this);
    if (declineButton != nullptr)
        declineButton->onClick.Unsubscribe<&ConstentDialogCustomUI::HandleDeclineClicked>(this);
}

void ConstentDialogCustomUI::Construct(const std::string& formName, bool isDismissible) {
    if (acceptToggle != nullptr) acceptToggle->SetIsOnWithoutNotify(false);
    if (tickMark != nullptr) tickMark->SetActive(false);
    formName_ = formName;
    dismissible_ = isDismissible;
    // A button labelled accept never declines: it waits for the tick.
    if (acceptButton != nullptr) acceptButton->SetInteractable(false);
    FillConsentText(descriptionText, descriptionLoc, descriptionLineCharacters);
    FillConsentText(formNameText, formNameLoc);
    FillConsentText(titleCustomText, titleLoc);
    FillConsentText(hintText, hintLoc);
    FillConsentText(toggleText, toggleLoc);
    FillConsentText(buttonText, acceptLoc);
    FillConsentText(declineButtonText, declineLoc);
    Subscribe();
    constructed_ = true;
}

void ConstentDialogCustomUI::Show() { GetObject().SetActive(true); }

void ConstentDialogCustomUI::Close() {
    Unsubscribe();
    GetEngine().Destroy(&GetObject());
}

void ConstentDialogCustomUI::HandleToggleChanged(bool isOn) {
    if (tickMark != nullptr) tickMark->SetActive(isOn);
    if (acceptButton != nullptr) acceptButton->SetInteractable(isOn);
}

void ConstentDialogCustomUI::HandleAcceptClicked() {
    if (acceptToggle == nullptr || !acceptToggle->IsOn()) return;
    OnAccept.Raise();
    OnCompleted.Raise();
}

void ConstentDialogCustomUI::HandleDeclineClicked() { OnDecline.Raise(); }

void ConstentDialogCustomUI::OnDestroy() {
    Unsubscribe();
    UIComponentBase::OnDestroy();
}
