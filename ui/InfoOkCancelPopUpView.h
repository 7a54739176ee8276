#pragma once

#include <string>

#include "ui/ButtonBase.h"
#include "ui/LocalizedText.h"
#include "ui/PopUpView.h"

// The confirmation's question and its two buttons.
class InfoOkCancelPopUpView : public PopUpView {
public:
    LocalizedText* mainText = nullptr;
    ButtonBase* acceptButton = nullptr;
    ButtonBase* cancelButton = nullptr;

    // Shows the text of `key` in the current language (the key itself when it has none), and
    // the key's text again after a change of language.
    void SetMainTextKey(const std::string& key) {
        if (mainText == nullptr) return;
        mainText->localizedKey = key;
        mainText->SetKey(key);
    }
};
