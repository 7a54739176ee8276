#include "ui/menu/MainMenuTemplates.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "content/UILayoutFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/framework/LayoutBuilder.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/SizeColorButton.h"
#include "ui/menu/CarouselScreen.h"
#include "ui/menu/LeaderboardBadge.h"
#include "ui/menu/MainMenuCarouselController.h"
#include "ui/menu/MainMenuCenterController.h"
#include "ui/menu/MainMenuCenterModel.h"
#include "ui/menu/MainMenuCenterView.h"
#include "ui/menu/MainMenuTopPanelBase.h"

namespace {

engine::Object& MenuChild(engine::Object& parent, const char* name) {
    return *parent.GetEngine().CreateObject(name, &parent);
}

// A box centred at `position` from its parent's centre.
engine::RectTransform* MenuBox(engine::Object& object, engine::Vector2 size, engine::Vector2 position) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

using MenuLayoutKind = UILayoutComponent::Kind;

const std::array<UILayoutBind, 8> kCenterScreenBinds{{
    {"Title", MenuLayoutKind::Text},
    {"PlayButton", MenuLayoutKind::Button},
    {"UpgradesButton", MenuLayoutKind::Button},
    {"OptionsButton", MenuLayoutKind::Button},
    {"LeaderboardButton", MenuLayoutKind::Button},
    {"RateButton", MenuLayoutKind::Button},
    {"QuitButton", MenuLayoutKind::Button},
    {"Version", MenuLayoutKind::Text},
}};

void BuildCenterScreen(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts = BuildLayout(root, files.Layout(MainMenuTemplates::kCenterScreen, kCenterScreenBinds));
    auto* view = root.AddComponent<MainMenuCenterView>();
    view->titleText = parts.Get<engine::Text>("Title");
    view->playButton = parts.Get<SizeColorButton>("PlayButton");
    view->upgradesButton = parts.Get<SizeColorButton>("UpgradesButton");
    view->optionsButton = parts.Get<SizeColorButton>("OptionsButton");
    view->leaderboardButton = parts.Get<SizeColorButton>("LeaderboardButton");
    view->rateButton = parts.Get<SizeColorButton>("RateButton");
    view->quitButton = parts.Get<SizeColorButton>("QuitButton");
    view->versionText = parts.Get<engine::Text>("Version");
    // The row keeps the spacing the layout gives its first two tiles when a tile is hidden.
    view->tileSpacing = parts.Get<engine::RectTransform>("LeaderboardButton")->anchoredPosition.x -
                        parts.Get<engine::RectTransform>("OptionsButton")->anchoredPosition.x;

    if (engine::Object* leaderboard = parts.Node("LeaderboardButton")) {
        auto* badge = leaderboard->AddComponent<LeaderboardBadge>();
        badge->badge = parts.Node("LeaderboardButton/Badge");
        badge->notificationCounterText = parts.Get<engine::Text>("LeaderboardButton/Badge/Count");
    }

    root.AddComponent<MainMenuCenterModel>();
    root.AddComponent<MainMenuCenterController>();
}

const std::array<UILayoutBind, 4> kSideHeaderBinds{{
    {"Title", MenuLayoutKind::Text},
    {"BackButton", MenuLayoutKind::Button},
    {"BackButton/IconLeft", MenuLayoutKind::Image},
    {"BackButton/IconRight", MenuLayoutKind::Image},
}};

// The header a side screen shows without its own screen: a bar along the top with the screen's
// name and a back button on the side that faces the centre. The layout puts the button on the
// left; the screen on the left of the centre mirrors it.
void BuildPlainSideHeader(UILayoutFiles& files, engine::Object& screen, const char* titleKey, bool backOnLeft) {
    engine::Object& header = MenuChild(screen, "Header");
    const LayoutParts parts = BuildLayout(header, files.Layout(MainMenuTemplates::kSideHeader, kSideHeaderBinds));
    auto* title = parts.Get<engine::Text>("Title");
    // The key shows until the texts are read, so a missing text is seen at once.
    title->SetText(titleKey);
    title->GetObject().AddComponent<LocalizedText>()->localizedKey = titleKey;

    auto* back = parts.Get<SizeColorButton>("BackButton");
    parts.Node("BackButton/IconLeft")->SetActive(backOnLeft);
    parts.Node("BackButton/IconRight")->SetActive(!backOnLeft);
    if (!backOnLeft) {
        auto* backRect = back->GetComponent<engine::RectTransform>();
        backRect->anchorMin.x = 1.0f - backRect->anchorMin.x;
        backRect->anchorMax.x = 1.0f - backRect->anchorMax.x;
        backRect->anchoredPosition.x = -backRect->anchoredPosition.x;
    }
    header.AddComponent<MainMenuTopPanelBase>()->backButton = back;
}

engine::Object& AddScreen(engine::Object& strip, const char* name) {
    engine::Object& object = MenuChild(strip, name);
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->Stretch();
    rect->raycastTarget = false;
    object.AddComponent<CarouselScreen>()->rectTransform = rect;
    return object;
}

// A side screen with its own template when that is registered, else with the plain header.
CarouselScreen* AddSideScreen(UILayoutFiles& files, engine::Object& strip, const char* name,
                              std::string_view screenTemplate, const char* titleKey, bool backOnLeft) {
    engine::Object& screen = AddScreen(strip, name);
    engine::Engine& engine = strip.GetEngine();
    if (engine.GetTemplates().Contains(screenTemplate)) {
        engine.Instantiate(screenTemplate, &screen);
    } else {
        BuildPlainSideHeader(files, screen, titleKey, backOnLeft);
    }
    // Hidden from the start: the carousel shows a side screen only when it slides there.
    screen.SetActive(false);
    return screen.GetComponent<CarouselScreen>();
}

const std::array<UILayoutBind, 1> kMainMenuBinds{{
    {"Backdrop", MenuLayoutKind::Canvas},
}};

// The sky stays while the strip slides over it. It is a canvas of its own, drawn first, that
// fills the whole window (no bands on a screen that is not 16:9), while the menu itself stays on
// the reference screen; the stars cover it without being stretched.
void BuildMainMenu(UILayoutFiles& files, engine::Object& root) {
    BuildLayout(root, files.Layout(MainMenuTemplates::kMainMenu, kMainMenuBinds));
    // The strip and the point it slides to are the carousel's own, kept out of the layout so
    // that giving the menu its layout again leaves the strip where it is.
    engine::Object& point = MenuChild(root, "CenterPoint");
    auto* centerPoint = MenuBox(point, {0.0f, 0.0f}, {});
    centerPoint->raycastTarget = false;
    engine::Object& strip = MenuChild(root, "Content");
    auto* content = strip.AddComponent<engine::RectTransform>();
    content->Stretch();
    content->raycastTarget = false;

    engine::Object& center = AddScreen(strip, "CenterScreen");
    root.GetEngine().Instantiate(MainMenuTemplates::kCenterScreen, &center);

    auto* carousel = root.AddComponent<MainMenuCarouselController>();
    carousel->centerPoint = centerPoint;
    carousel->content = content;
    carousel->spaceBetweenScreens = 0.0f;
    carousel->centerScreeen = center.GetComponent<CarouselScreen>();
    // Not named after the screen's template: reading the layouts again gives that name's layout
    // to the screen inside, not to the place the carousel slides.
    carousel->rightScreeen = AddSideScreen(files, strip, "LvlSelectSide", MainMenuTemplates::kLvlSelectScreen,
                                           "GUI_MAIN_MENU_CAMPAIGN", true);
    carousel->leftScreeen =
        AddSideScreen(files, strip, "TechnologyTreeScreen", MainMenuTemplates::kTechnologyTreeScreen,
                      "GUI_MAIN_MENU_TECHNOLOGIES", false);
}

}  // namespace

void MainMenuTemplates::Register(engine::Templates& templates) {
    Register(templates, std::make_shared<UILayoutFiles>());
}

void MainMenuTemplates::Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files) {
    templates.Register(std::string(kMainMenu), [files](engine::Object& root) { BuildMainMenu(*files, root); });
    templates.Register(std::string(kCenterScreen), [files](engine::Object& root) { BuildCenterScreen(*files, root); });
}
