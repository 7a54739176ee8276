#include "ui/popups/EntryTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "content/UILayoutFiles.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Text.h"
#include "ui/framework/LayoutBuilder.h"
#include "ui/popups/LoadingScreenView.h"
#include "ui/popups/MainMenuScenarioElement.h"
#include "ui/popups/SelectScenarioPopUpController.h"

namespace {

using EntryKind = UILayoutComponent::Kind;

const std::array<UILayoutBind, 2> kLoadingBinds{{
    {"Title", EntryKind::Text},
    {"BarTrack/FillBar", EntryKind::Image},
}};

void BuildLoadingScreen(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts = BuildLayout(root, files.Layout(EntryTemplates::kLoadingScreen, kLoadingBinds));
    parts.Get<engine::Text>("Title")->SetText(std::string(EntryTemplates::kGameTitle));
    root.AddComponent<LoadingScreenView>()->fillBar = parts.Get<engine::Image>("BarTrack/FillBar");
}

const std::array<UILayoutBind, 4> kScenarioElementBinds{{
    {"", EntryKind::Clickable},
    {"Name", EntryKind::Text},
    {"Stars", EntryKind::Text},
    {"Locker", std::nullopt},
}};

void BuildScenarioElement(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts = BuildLayout(root, files.Layout(EntryTemplates::kScenarioElement, kScenarioElementBinds));
    // Added last: its Awake takes the button of the layout.
    auto* element = root.AddComponent<MainMenuScenarioElement>();
    element->scenarioName = parts.Get<engine::Text>("Name");
    element->starsText = parts.Get<engine::Text>("Stars");
    element->background = root.GetComponent<engine::Image>();
    element->lockerIconObj = parts.Node("Locker");
    element->lockedTextColor = files.ThemeColor("EntryLockedText");
    element->lockedBackgroundColor = files.ThemeColor("EntryLockedBackground");
}

const std::array<UILayoutBind, 4> kSelectScenarioBinds{{
    {"Backdrop/Panel/Viewport/Content", std::nullopt},
    {"Backdrop/Panel/Scrollbar", EntryKind::Scrollbar},
    {"Backdrop/Panel/Scrollbar/Handle", std::nullopt},
    {"Backdrop/Panel/BackButton", EntryKind::Button},
}};

void BuildSelectScenarioPopUp(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts =
        BuildLayout(root, files.Layout(EntryTemplates::kSelectScenarioPopUp, kSelectScenarioBinds));
    root.AddComponent<SelectScenarioPopUpModel>();
    auto* view = root.AddComponent<SelectScenarioPopUpView>();
    view->scenariosContent = parts.Get<engine::RectTransform>("Backdrop/Panel/Viewport/Content");
    view->scenarioElementPrefab = std::string(EntryTemplates::kScenarioElement);
    view->scrollbar = parts.Get<engine::Scrollbar>("Backdrop/Panel/Scrollbar");
    view->scrollbarHandle = parts.Get<engine::RectTransform>("Backdrop/Panel/Scrollbar/Handle");
    view->closeButton = parts.Get<ButtonBase>("Backdrop/Panel/BackButton");
    root.AddComponent<SelectScenarioPopUpController>()->prority = PopUpPrority::NORMAL;
}

}  // namespace

void EntryTemplates::Register(engine::Templates& templates) { Register(templates, std::make_shared<UILayoutFiles>()); }

void EntryTemplates::Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files) {
    const auto add = [&](std::string_view name, void (*build)(UILayoutFiles&, engine::Object&)) {
        templates.Register(std::string(name), [files, build](engine::Object& root) { build(*files, root); });
    };
    add(kLoadingScreen, BuildLoadingScreen);
    add(kScenarioElement, BuildScenarioElement);
    add(kSelectScenarioPopUp, BuildSelectScenarioPopUp);
}
