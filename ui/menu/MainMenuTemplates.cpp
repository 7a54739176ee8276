#include "ui/menu/MainMenuTemplates.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "content/UIAudioTrigger.h"
#include "content/UILayoutFiles.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/framework/LayoutBuilder.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/SizeColorButton.h"
#include "ui/menu/CarouselScreen.h"
#include "ui/menu/MainMenuCarouselController.h"
#include "ui/menu/MainMenuCenterController.h"
#include "ui/menu/MainMenuCenterModel.h"
#include "ui/menu/MainMenuCenterView.h"
#include "ui/menu/MainMenuTopPanelBase.h"

namespace {

// The menu's look, in reference pixels on the 1920 x 1080 canvas (y grows downwards).
namespace menulook {
constexpr engine::Color kTitleColor{0.90f, 0.95f, 1.0f, 1.0f};

struct ButtonLook {
    engine::Color fill;
    engine::Color pressedFill;
    engine::Color frame;
    engine::Color icon;
    engine::Color label;
};
constexpr ButtonLook kTile{{0.07f, 0.11f, 0.20f, 1.0f},
                           {0.14f, 0.22f, 0.38f, 1.0f},
                           {0.28f, 0.42f, 0.68f, 1.0f},
                           {0.72f, 0.84f, 1.0f, 1.0f},
                           {0.80f, 0.86f, 0.98f, 1.0f}};

constexpr float kPressedScale = 0.95f;
constexpr float kPressS = 0.08f;

constexpr engine::Color kHeaderColor{0.05f, 0.08f, 0.15f, 0.92f};
constexpr engine::Color kHeaderLineColor{0.30f, 0.50f, 0.90f, 0.9f};
constexpr float kHeaderHeight = 150.0f;
constexpr float kHeaderFontSize = 64.0f;
constexpr engine::Vector2 kHeaderTitleSize{1000.0f, 100.0f};
constexpr engine::Vector2 kBackSize{260.0f, 170.0f};
constexpr float kBackScale = 0.6f;
constexpr float kBackMargin = 40.0f;
}  // namespace menulook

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

engine::RectTransform* Decoration(engine::Object& parent, const char* name, const char* sprite,
                                  const engine::Color& color, engine::Vector2 size, engine::Vector2 position) {
    engine::Object& object = MenuChild(parent, name);
    engine::RectTransform* rect = MenuBox(object, size, position);
    rect->raycastTarget = false;
    auto* image = object.AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return rect;
}

engine::Text* Label(engine::Object& parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                    float fontSize, const engine::Color& color, const char* key) {
    engine::Object& object = MenuChild(parent, name);
    MenuBox(object, size, position)->raycastTarget = false;
    auto* text = object.AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    if (key != nullptr) {
        // The key shows until the texts are read, so a missing text is seen at once.
        text->SetText(key);
        object.AddComponent<LocalizedText>()->localizedKey = key;
    }
    return text;
}

// A pressable panel: a shaded fill and a frame of the sprite pair `shape`, which shrinks a
// little and lightens while pressed.
SizeColorButton* MenuButton(engine::Object& parent, const char* name, const char* shape, engine::Vector2 size,
                            engine::Vector2 position, const menulook::ButtonLook& look) {
    engine::Object& object = MenuChild(parent, name);
    engine::RectTransform* rect = MenuBox(object, size, position);
    auto* fill = object.AddComponent<engine::Image>();
    fill->SetSprite(std::string("MainMenu/") + shape + "Fill");
    fill->SetColor(look.fill);
    engine::Object& frame = MenuChild(object, "Frame");
    auto* frameRect = frame.AddComponent<engine::RectTransform>();
    frameRect->Stretch();
    frameRect->raycastTarget = false;
    auto* frameImage = frame.AddComponent<engine::Image>();
    frameImage->SetSprite(std::string("MainMenu/") + shape + "Frame");
    frameImage->SetColor(look.frame);

    auto* button = object.AddComponent<SizeColorButton>();
    UIAudioTrigger::AddTo(object, AudioContainerSettings::AudioLabel::UI_BUTTON_CLICK, button->OnClick());
    button->rootRect = rect;
    button->rootImage = fill;
    button->selectedColor = look.pressedFill;
    button->targetScale = menulook::kPressedScale;
    button->animationDurationS = menulook::kPressS;
    button->resetDurationS = menulook::kPressS;
    return button;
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

    root.AddComponent<MainMenuCenterModel>();
    root.AddComponent<MainMenuCenterController>();
}

// The header a side screen shows without its own screen: a bar along the top with the screen's
// name and a back button on the side that faces the centre.
void BuildPlainSideHeader(engine::Object& screen, const char* titleKey, bool backOnLeft) {
    engine::Object& header = MenuChild(screen, "Header");
    auto* rect = header.AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 0.0f};
    rect->SetSizeDelta({0.0f, menulook::kHeaderHeight});
    rect->SetAnchoredPosition({0.0f, menulook::kHeaderHeight * 0.5f});
    header.AddComponent<engine::Image>()->SetColor(menulook::kHeaderColor);

    engine::Object& line = MenuChild(header, "Line");
    auto* lineRect = line.AddComponent<engine::RectTransform>();
    lineRect->anchorMin = {0.0f, 1.0f};
    lineRect->anchorMax = {1.0f, 1.0f};
    lineRect->SetSizeDelta({0.0f, 3.0f});
    lineRect->raycastTarget = false;
    line.AddComponent<engine::Image>()->SetColor(menulook::kHeaderLineColor);

    Label(header, "Title", menulook::kHeaderTitleSize, {}, menulook::kHeaderFontSize, menulook::kTitleColor, titleKey);

    const float backX = menulook::kBackMargin + menulook::kBackSize.x * menulook::kBackScale * 0.5f;
    SizeColorButton* back =
        MenuButton(header, "BackButton", "ButtonSquare",
                   {menulook::kBackSize.x * menulook::kBackScale, menulook::kBackSize.y * menulook::kBackScale}, {},
                   menulook::kTile);
    auto* backRect = back->GetComponent<engine::RectTransform>();
    backRect->anchorMin = {backOnLeft ? 0.0f : 1.0f, 0.5f};
    backRect->anchorMax = backRect->anchorMin;
    backRect->SetAnchoredPosition({backOnLeft ? backX : -backX, 0.0f});
    Decoration(back->GetObject(), "Icon", backOnLeft ? "MainMenu/ArrowLeft" : "MainMenu/ArrowRight",
               menulook::kTile.icon, {64.0f, 64.0f}, {});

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
CarouselScreen* AddSideScreen(engine::Object& strip, const char* name, std::string_view screenTemplate,
                              const char* titleKey, bool backOnLeft) {
    engine::Object& screen = AddScreen(strip, name);
    engine::Engine& engine = strip.GetEngine();
    if (engine.GetTemplates().Contains(screenTemplate)) {
        engine.Instantiate(screenTemplate, &screen);
    } else {
        BuildPlainSideHeader(screen, titleKey, backOnLeft);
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
    carousel->rightScreeen =
        AddSideScreen(strip, "LvlSelectScreen", MainMenuTemplates::kLvlSelectScreen, "GUI_MAIN_MENU_CAMPAIGN", true);
    carousel->leftScreeen = AddSideScreen(strip, "TechnologyTreeScreen", MainMenuTemplates::kTechnologyTreeScreen,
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
