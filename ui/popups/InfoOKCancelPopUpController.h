#pragma once

#include <functional>
#include <string>

#include "ui/popups/InfoOKCancelPopUpModel.h"
#include "ui/popups/InfoOkCancelPopUpView.h"
#include "ui/popups/PopUpController.h"

// A yes-or-no question: accept runs the accept action, cancel the cancel action, and either
// then closes the pop-up. Enter accepts and Escape cancels, unless the question is destructive
// (its accept loses something the player cannot get back): then cancel is the highlighted
// button, the accept button is drawn in the warning colour, and Enter cancels too.
class InfoOKCancelPopUpController : public PopUpController {
public:
    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;

    // Missing actions do nothing.
    void RefreshPopUp(const std::string& contentText, std::function<void()> onAcceptHandler,
                      std::function<void()> onCancelHandler);
    void OnAccept();
    void OnCancel();
    void SetDestructive(bool isDestructive);
    bool IsDestructive() const { return isDestructive_; }

    bool OnPrimaryKey() override;
    bool OnBackKey() override;

    InfoOKCancelPopUpModel* InfoModel() const { return infoModel_; }
    InfoOkCancelPopUpView* InfoView() const { return infoView_; }

private:
    InfoOKCancelPopUpModel* infoModel_ = nullptr;
    InfoOkCancelPopUpView* infoView_ = nullptr;
    bool isDestructive_ = false;
};
