/*
 * Builds the consent, toast and rating objects from their layouts and hooks the last two into the
 * platform services. Register stores one builder per template and installs the toast factory and
 * the rating opener; the builders run later, when a template is instantiated. A message passes
 * through WindowToast to a new WindowToastNotice that removes itself. A rating passes from a
 * button to Answer, which closes the dialog and then calls the opener's callback.
 */
#include "ui/popups/ServicesPopUpTemplates.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "common/CommonExtensions.h"
#include "content/UILayoutFiles.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "services/AndroidUtils.h"
#include "services/DesktopServicesPlatform.h"
#include "services/DummyToast.h"
#include "services/ToastStrategy.h"
#include "services/URLOpener.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/LayoutBuilder.h"
#include "ui/popups/ConstentDialogCustomUI.h"

namespace {

using ConsentKind = UILayoutComponent::Kind;

// Parent path shared by the parts of the consent and rating dialogs.
constexpr const char* kConsentPanel = "Backdrop/PanelEdge/Panel/";

std::string ConsentPath(const char* part) { return std::string(kConsentPanel) + part; }

void BuildConsentDialog(UILayoutFiles& files, engine::Object& root) {
    // The paths and kinds the layout is asked for. The same path strings fetch the parts below, so
    // a renamed node has to change in both places, and the array size has to follow the number of
    // entries.
    static const std::array<UILayoutBind, 11> binds{{
        {ConsentPath("FormName"), ConsentKind::Text},
        {ConsentPath("Title"), ConsentKind::Text},
        {ConsentPath("Description"), ConsentKind::Text},
        {ConsentPath("Hint"), ConsentKind::Text},
        {ConsentPath("TickBox"), ConsentKind::Toggle},
        {ConsentPath("TickBox/Tick"), ConsentKind::Image},
        {ConsentPath("TickLabel"), ConsentKind::Text},
        {ConsentPath("AcceptButton"), ConsentKind::Button},
        {ConsentPath("AcceptButton/Label"), ConsentKind::Text},
        {ConsentPath("DeclineButton"), ConsentKind::Button},
        {ConsentPath("DeclineButton/Label"), ConsentKind::Text},
    }};
    const LayoutParts parts = BuildLayout(root, files.Layout(ServicesPopUpTemplates::kConsentDialog, binds));
    auto* dialog = root.AddComponent<ConstentDialogCustomUI>();
    dialog->formNameText = parts.Get<engine::Text>(ConsentPath("FormName"));
    dialog->titleCustomText = parts.Get<engine::Text>(ConsentPath("Title"));
    dialog->descriptionText = parts.Get<engine::Text>(ConsentPath("Description"));
    // The privacy policy's address in the description opens with a click.
    if (engine::Object* description = parts.Node(ConsentPath("Description")))
        description->AddComponent<LinkOpener>()->text = dialog->descriptionText;
    dialog->hintText = parts.Get<engine::Text>(ConsentPath("Hint"));
    dialog->acceptToggle = parts.Get<engine::Toggle>(ConsentPath("TickBox"));
    dialog->tickMark = parts.Node(ConsentPath("TickBox/Tick"));
    dialog->toggleText = parts.Get<engine::Text>(ConsentPath("TickLabel"));
    dialog->acceptButton = parts.Get<ButtonBase>(ConsentPath("AcceptButton"));
    dialog->buttonText = parts.Get<engine::Text>(ConsentPath("AcceptButton/Label"));
    dialog->declineButton = parts.Get<ButtonBase>(ConsentPath("DeclineButton"));
    dialog->declineButtonText = parts.Get<engine::Text>(ConsentPath("DeclineButton/Label"));
}

const std::array<UILayoutBind, 2> kToastBinds{{
    {"Panel", ConsentKind::Image},
    {"Panel/Message", ConsentKind::Text},
}};

}  // namespace

// Each call makes its own object, so messages do not share a timer. With no current engine, no
// object or no notice component, the message goes to DummyToast instead.
void WindowToast::ShowToast(const std::string& message) {
    engine::Engine* engine = engine::Engine::Current();
    engine::Object* object = engine != nullptr ? engine->Instantiate(ServicesPopUpTemplates::kToast) : nullptr;
    auto* notice = object != nullptr ? object->GetComponent<WindowToastNotice>() : nullptr;
    if (notice == nullptr) {
        DummyToast().ShowToast(message);
        return;
    }
    notice->Show(message);
}

// The notice destroys its object once the time is up, so a caller must not keep a pointer to it
// beyond that.
void WindowToastNotice::Show(const std::string& message) {
    if (text != nullptr) text->SetText(message);
    StartRoutine(HideLater());
}

// Suspends for shownS seconds and then destroys the object it belongs to; nothing may use the
// members after that call.
engine::Routine WindowToastNotice::HideLater() {
    co_await engine::WaitSeconds(shownS);
    GetEngine().Destroy(&GetObject());
}

// Has to run after the button fields are filled: a null button is skipped and gets no handler
// later. Slot 0 answers 1 star and slot 4 answers 5.
void RatingDialogUI::Bind() {
    for (std::size_t i = 0; i < starButtons.size(); ++i) {
        if (starButtons[i] == nullptr) continue;
        const int stars = static_cast<int>(i) + 1;
        starButtons[i]->onClick.Subscribe([this, stars] { Answer(stars); });
    }
    if (neverButton != nullptr) neverButton->onClick.Subscribe([this] { Answer(0); });
    if (laterButton != nullptr) laterButton->onClick.Subscribe([this] { Later(); });
}

// The closed_ check lets only the first click count, even if another arrives while the dialog is
// being destroyed.
void RatingDialogUI::Answer(int stars) {
    if (closed_) return;
    // The callback is moved into a local first, so it outlives the dialog and can run after the
    // dialog is closed.
    std::function<void(int)> answer = std::exchange(onAnswer, {});
    CloseDialog();
    if (answer) answer(stars);
    // A refusal arrives as 0 and gets no thanks.
    if (stars > 0) AndroidUtils::ShowToast(CommonExtensions::Localize("GUI_TOAST_RATING_THANKS"));
}

// Drops the callback without calling it, so the opener hears nothing, unlike a refusal, which
// reports 0.
void RatingDialogUI::Later() {
    if (closed_) return;
    onAnswer = {};
    CloseDialog();
}

// The flag is set before the destruction so that Answer and Later return at once if they are
// reached again.
void RatingDialogUI::CloseDialog() {
    closed_ = true;
    GetEngine().Destroy(&GetObject());
}

// The builders hold the shared pointer by value, which keeps the layout files alive for as long as
// the templates can be instantiated.
void ServicesPopUpTemplates::Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files) {
    templates.Register(std::string(kConsentDialog),
                       [files](engine::Object& root) { BuildConsentDialog(*files, root); });
    templates.Register(std::string(kToast), [files](engine::Object& root) {
        const LayoutParts parts = BuildLayout(root, files->Layout(kToast, kToastBinds));
        auto* toast = root.AddComponent<WindowToastNotice>();
        toast->text = parts.Get<engine::Text>("Panel/Message");
    });
    templates.Register(std::string(kRatingDialog), [files](engine::Object& root) {
        static const std::array<UILayoutBind, 3> binds{{
            {std::string(kConsentPanel) + "Star", ConsentKind::Button, 5},
            {std::string(kConsentPanel) + "NeverButton", ConsentKind::Button},
            {std::string(kConsentPanel) + "LaterButton", ConsentKind::Button},
        }};
        const LayoutParts parts = BuildLayout(root, files->Layout(kRatingDialog, binds));
        auto* dialog = root.AddComponent<RatingDialogUI>();
        const std::vector<ButtonBase*> stars = parts.All<ButtonBase>(std::string(kConsentPanel) + "Star");
        // Bounded by both sizes: missing stars leave null slots, which Bind skips, and surplus
        // ones are ignored. The order of the buttons decides how many stars each stands for.
        for (std::size_t i = 0; i < stars.size() && i < dialog->starButtons.size(); ++i)
            dialog->starButtons[i] = stars[i];
        dialog->neverButton = parts.Get<ButtonBase>(std::string(kConsentPanel) + "NeverButton");
        dialog->laterButton = parts.Get<ButtonBase>(std::string(kConsentPanel) + "LaterButton");
        // Comes last, because it subscribes only to the buttons assigned above.
        dialog->Bind();
    });
    // Notices and the rating of a game with a window are drawn in it.
    ToastStrategy::SetWindowToastFactory([] { return std::make_unique<WindowToast>(); });
    // On both early returns the callback is not called, so the caller gets no answer when no
    // dialog could be shown.
    DesktopServicesPlatform::SetRatingDialogOpener([](std::function<void(int)> onAnswer) {
        engine::Engine* engine = engine::Engine::Current();
        if (engine == nullptr || engine->DesktopServices() == nullptr) {
            engine::Debug::Log("Rating dialog: there is no window to draw it in.");
            return;
        }
        engine::Object* object = engine->Instantiate(kRatingDialog);
        auto* dialog = object != nullptr ? object->GetComponent<RatingDialogUI>() : nullptr;
        if (dialog == nullptr) {
            engine::Debug::LogError("Rating dialog: its template is missing");
            return;
        }
        engine::Debug::Log("Rating dialog shown.");
        // Can be set after the buttons are bound, because Answer reads the member at the moment of
        // the click.
        dialog->onAnswer = std::move(onAnswer);
    });
}
