/*
 * Registers the builders of three templates with the engine: the tutorial pop-up, its page and its
 * page dot. Each builder lays out the root object it is given from a layout and a list of binds,
 * then the page and pop-up builders add their components and point them at the laid-out parts. The
 * pop-up holds the page and the dot only by template name, so those names must be registered too
 * before it can fill itself. All three builders read through one shared UILayoutFiles.
 */
#include "ui/tutorial/TutorialTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "content/UILayoutFiles.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/framework/LayoutBuilder.h"
#include "ui/framework/LocalizedText.h"
#include "ui/tutorial/TutorialPage.h"
#include "ui/tutorial/TutorialPageScroller.h"
#include "ui/tutorial/TutorialPopUpController.h"

namespace {

using TutorialKind = UILayoutComponent::Kind;

// The paths here are repeated as plain strings in BuildTutorialPage, so a renamed node has to
// change in both places as well as in the layout.
const std::array<UILayoutBind, 2> kTutorialPageBinds{{
    {"PictureFrame/Picture", TutorialKind::Image},
    {"Description", TutorialKind::LocalizedText},
}};

void BuildTutorialPage(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts = BuildLayout(root, files.Layout(TutorialTemplates::kTutorialPage, kTutorialPageBinds));
    auto* localized = parts.Get<LocalizedText>("Description");
    // The one "Description" bind yields two components, the LocalizedText and the Text it writes
    // to, and they are joined here by hand.
    localized->text = parts.Get<engine::Text>("Description");
    auto* page = root.AddComponent<TutorialPage>();
    page->infoImage = parts.Get<engine::Image>("PictureFrame/Picture");
    page->dscLocalizedText = localized;
}

const std::array<UILayoutBind, 1> kTutorialDotBinds{{
    {"", TutorialKind::Toggle},
}};

void BuildTutorialPaginationDot(UILayoutFiles& files, engine::Object& root) {
    BuildLayout(root, files.Layout(TutorialTemplates::kTutorialPaginationDot, kTutorialDotBinds));
}

// The two nodes bound to std::nullopt name no component: the builder fetches them with Node() as
// bare parents for the pages and the dots, and the others with Get().
const std::array<UILayoutBind, 7> kTutorialPopUpBinds{{
    {"Backdrop/Panel/Pages", std::nullopt},
    {"Backdrop/Panel/Pagination", std::nullopt},
    {"Backdrop/Panel/PageNumber", TutorialKind::Text},
    {"Backdrop/Panel/PreviousButton", TutorialKind::Clickable},
    {"Backdrop/Panel/NextButton", TutorialKind::Clickable},
    {"Backdrop/Panel/CloseButton", TutorialKind::Clickable},
    {"Backdrop/Panel/SkipButton", TutorialKind::Clickable},
}};

void BuildTutorialPopUp(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts = BuildLayout(root, files.Layout(TutorialTemplates::kTutorialPopUp, kTutorialPopUpBinds));
    engine::Object* pages = parts.Node("Backdrop/Panel/Pages");
    // The scroller sits on the same object that becomes pagesParent below, so the pages are made
    // directly under what scrolls them.
    auto* scroller = pages->AddComponent<TutorialPageScroller>();

    auto* model = root.AddComponent<TutorialPopUpModel>();
    // In a battle the clock stands still while the player reads.
    model->isPauseOnEnable = true;
    auto* view = root.AddComponent<TutorialPopUpView>();
    view->pagePrefab = std::string(TutorialTemplates::kTutorialPage);
    view->pagesParent = pages;
    view->paginationPrefab = std::string(TutorialTemplates::kTutorialPaginationDot);
    view->paginationParent = parts.Node("Backdrop/Panel/Pagination");
    view->horizontalScroll = scroller;
    view->nextPageBtn = parts.Get<engine::Button>("Backdrop/Panel/NextButton");
    view->prevPageBtn = parts.Get<engine::Button>("Backdrop/Panel/PreviousButton");
    view->closeBtn = parts.Get<engine::Button>("Backdrop/Panel/CloseButton");
    view->skipBtn = parts.Get<engine::Button>("Backdrop/Panel/SkipButton");
    view->pageNumberText = parts.Get<engine::Text>("Backdrop/Panel/PageNumber");
    // Both colors default to white in the view, so without these two lines the current page's dot
    // would have the same color as the others.
    view->paginationOnColor = files.ThemeColor("TutorialDotOn");
    view->paginationOffColor = files.ThemeColor("TutorialDotOff");
    root.AddComponent<TutorialPopUpController>()->prority = PopUpPrority::MEDIUM;
}

}  // namespace

void TutorialTemplates::Register(engine::Templates& templates) {
    Register(templates, std::make_shared<UILayoutFiles>());
}

void TutorialTemplates::Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files) {
    const auto add = [&](std::string_view name, void (*build)(UILayoutFiles&, engine::Object&)) {
        // The inner lambda outlives this call, so it captures by value: its copy of the shared_ptr
        // keeps the layout files alive as long as the template is registered. Layouts and theme
        // colors are read when the lambda runs, not at registration.
        templates.Register(std::string(name), [files, build](engine::Object& root) { build(*files, root); });
    };
    add(kTutorialPage, BuildTutorialPage);
    add(kTutorialPaginationDot, BuildTutorialPaginationDot);
    add(kTutorialPopUp, BuildTutorialPopUp);
}
