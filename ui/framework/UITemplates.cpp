/*
 * Registers a builder for the pop-up manager and one for the loading pop-up, then has the other
 * template classes register theirs. The manager's builder only fills in template names, so it
 * needs no layout; the loading pop-up is built from its layout file and its parts are handed to
 * the view. One UILayoutFiles object is passed to the loading pop-up's builder and to the other
 * template classes, so they share one source of layouts.
 */
#include "ui/framework/UITemplates.h"

#include <array>
#include <memory>
#include <string>

#include "content/UILayoutFiles.h"

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/framework/LayoutBuilder.h"
#include "ui/menu/LvlSelectTemplates.h"
#include "ui/menu/MainMenuTemplates.h"
#include "ui/menu/TechnologyTreeTemplates.h"
#include "ui/popups/EntryTemplates.h"
#include "ui/popups/GameServicesScreens.h"
#include "ui/popups/GameServicesTemplates.h"
#include "ui/popups/LoadingPopUpController.h"
#include "ui/popups/MenuPopUpTemplates.h"
#include "ui/popups/PopUpManager.h"
#include "ui/popups/ResultPopUpTemplates.h"
#include "ui/popups/SaveDamagedNotice.h"
#include "ui/popups/ScenarioRefusedNotice.h"
#include "ui/popups/ServicesPopUpTemplates.h"
#include "ui/tutorial/TutorialTemplates.h"

namespace {

// Paths run from the layout's root down. Each entry names what is needed there: a component kind,
// or nullopt where the node alone is enough, as for ScenarioInfo. BuildLoadingPopUp looks its
// parts up by these same strings, so a path renamed here has to be renamed there and in the layout
// too.
const std::array<UILayoutBind, 7> kLoadingPopUpBinds{{
    {"Backdrop", UILayoutComponent::Kind::Image},
    {"Backdrop/BarTrack/FillBar", UILayoutComponent::Kind::Image},
    {"Backdrop/ScenarioInfo", std::nullopt},
    {"Backdrop/ScenarioInfo/Number", UILayoutComponent::Kind::Text},
    {"Backdrop/ScenarioInfo/Name", UILayoutComponent::Kind::Text},
    {"Backdrop/ScenarioInfo/StarTimesLabel", UILayoutComponent::Kind::Text},
    {"Backdrop/ScenarioInfo/StarTimes", UILayoutComponent::Kind::Text},
}};

// A full-screen backdrop keeps the pointer off the scene while it loads; the bar stays at its
// centre, and into a battle the scenario's number and name show above it, its star times below.
void BuildLoadingPopUp(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts = BuildLayout(root, files.Layout(UITemplates::kLoadingPopUp, kLoadingPopUpBinds));
    auto* loading = root.AddComponent<LoadingPopUpVIew>();
    loading->fillBar = parts.Get<engine::Image>("Backdrop/BarTrack/FillBar");
    loading->backdrop = parts.Get<engine::Image>("Backdrop");
    loading->scenarioBackdropColor = files.ThemeColor("LoadingPopUpScenarioDim");
    // The node itself rather than a widget on it: it is the parent of the four texts bound below,
    // so they can be shown or hidden together.
    loading->scenarioInfoRoot = parts.Node("Backdrop/ScenarioInfo");
    loading->scenarioNumberText = parts.Get<engine::Text>("Backdrop/ScenarioInfo/Number");
    loading->scenarioNameText = parts.Get<engine::Text>("Backdrop/ScenarioInfo/Name");
    loading->starTimesLabelText = parts.Get<engine::Text>("Backdrop/ScenarioInfo/StarTimesLabel");
    loading->starTimesText = parts.Get<engine::Text>("Backdrop/ScenarioInfo/StarTimes");
    // View, model and controller share the root object, because UIView and UIModel look for their
    // counterparts among the components of their own object.
    root.AddComponent<LoadingPopUpModel>();
    root.AddComponent<LoadingPopUpController>()->prority = PopUpPrority::VERY_HIGH;
}

}  // namespace

void UITemplates::Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> layouts) {
    // This has to come before the lambda for the loading pop-up copies the pointer; assigned
    // later, that copy would stay null.
    if (!layouts) layouts = std::make_shared<UILayoutFiles>();
    templates.Register(std::string(PopUpManager::kTypeName), [](engine::Object& root) {
        auto* manager = root.AddComponent<PopUpManager>();
        manager->loadingPopUp = std::string(kLoadingPopUp);
        manager->selectScenarioPopUp = std::string(EntryTemplates::kSelectScenarioPopUp);
        manager->tutorialPopUp = std::string(TutorialTemplates::kTutorialPopUp);
        manager->gameMenuPopUp = std::string(MenuPopUpTemplates::kGameMenuPopUp);
        manager->settingsPopUp = std::string(MenuPopUpTemplates::kSettingsPopUp);
        manager->creditsPopUp = std::string(MenuPopUpTemplates::kCreditsPopUp);
        // The two notices are components of their own on the manager's object and use the same
        // pop-up template.
        root.AddComponent<SaveDamagedNotice>()->noticePopUp = std::string(MenuPopUpTemplates::kNoticePopUp);
        root.AddComponent<ScenarioRefusedNotice>()->noticePopUp = std::string(MenuPopUpTemplates::kNoticePopUp);
        manager->okCancelPopUp = std::string(ResultPopUpTemplates::kOkCancelPopUp);
        manager->winPopUp = std::string(ResultPopUpTemplates::kWinPopUp);
        manager->loosePopUp = std::string(ResultPopUpTemplates::kLosePopUp);
        auto* services = root.AddComponent<GameServicesScreens>();
        services->servicesPopUp = std::string(GameServicesTemplates::kGameServicesPopUp);
        services->noticeTemplate = std::string(GameServicesTemplates::kAchievementNotice);
    });
    // The lambda holds its own shared pointer, so the layout files stay alive as long as the
    // registered builder does, even after this function has returned.
    templates.Register(std::string(kLoadingPopUp),
                       [layouts](engine::Object& root) { BuildLoadingPopUp(*layouts, root); });
    EntryTemplates::Register(templates, layouts);
    MainMenuTemplates::Register(templates, layouts);
    MenuPopUpTemplates::Register(templates, layouts);
    ResultPopUpTemplates::Register(templates, layouts);
    LvlSelectTemplates::Register(templates, layouts);
    TechnologyTreeTemplates::Register(templates, layouts);
    TutorialTemplates::Register(templates, layouts);
    GameServicesTemplates::Register(templates, layouts);
    ServicesPopUpTemplates::Register(templates, layouts);
}
