#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/routines/Routine.h"
#include "services/IToastable.h"
#include "ui/framework/UIComponentBase.h"

namespace engine {
class Templates;
}
class UILayoutFiles;
namespace engine {
class Text;
}

// The dialogs of the platform's services drawn in the window: the data-privacy consent, the
// store rating and the short notices. Their layouts are the files of data/UI named after the templates.
class ServicesPopUpTemplates {
public:
    static constexpr std::string_view kConsentDialog = "ConsentDialog";
    static constexpr std::string_view kToast = "Toast";
    static constexpr std::string_view kRatingDialog = "RatingDialog";

    static void Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files);
};

// A notice drawn near the bottom of the window for two seconds, over every screen.
class WindowToastNotice : public UIComponentBase {
public:
    engine::Text* text = nullptr;
    float shownS = 2.0f;

    void Show(const std::string& message);

private:
    engine::Routine HideLater();
};

// The window's notices: each message is a WindowToastNotice of its own.
class WindowToast : public IToastable {
public:
    void ShowToast(const std::string& message) override;
};

class ButtonBase;

// The store rating of the desktop: five stars (an answer), "Don't ask again" (a refusal, 0) and
// "Not now" (no answer; the game may ask again). The answer goes to `onAnswer` once, then the
// dialog closes.
class RatingDialogUI : public UIComponentBase {
public:
    std::array<ButtonBase*, 5> starButtons{};
    ButtonBase* neverButton = nullptr;
    ButtonBase* laterButton = nullptr;
    std::function<void(int)> onAnswer;

    void Bind();
    void Answer(int stars);
    void Later();

private:
    void CloseDialog();

    bool closed_ = false;
};
