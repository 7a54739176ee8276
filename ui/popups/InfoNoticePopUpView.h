#pragma once

#include "ui/popups/PopUpView.h"

namespace engine {
class Text;
}
class ButtonBase;
class LocalizedText;

// A notice: a title, a message in the current language, a smaller detail text under it (file
// names, as they are) and an OK button.
class InfoNoticePopUpView : public PopUpView {
public:
    LocalizedText* titleText = nullptr;
    LocalizedText* mainText = nullptr;
    engine::Text* detailText = nullptr;
    ButtonBase* okButton = nullptr;
};
