#pragma once

#include <string>

#include "ui/popups/InfoNoticePopUpModel.h"
#include "ui/popups/InfoNoticePopUpView.h"
#include "ui/popups/PopUpController.h"

// A one-button notice: it shows a message and closes on OK.
class InfoNoticePopUpController : public PopUpController {
public:
    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;

    // The title's and the message's keys, and the detail shown as it is.
    void RefreshPopUp(const std::string& titleKey, const std::string& bodyInfoKey, const std::string& detail);
    void OnAccept();

    // Keys: Enter and Escape both press OK.
    bool OnPrimaryKey() override;
    bool OnBackKey() override;

    InfoNoticePopUpView* NoticeView() const { return noticeView_; }

private:
    InfoNoticePopUpView* noticeView_ = nullptr;
    bool attached_ = false;
};
