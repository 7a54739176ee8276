#include "ui/menu/MainMenuTemplates.h"

#include <string>
#include <tuple>

#include "content/UIAudioTrigger.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/AspectRatioFitter.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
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
constexpr engine::Color kSkyColor{0.02f, 0.03f, 0.07f, 1.0f};
constexpr engine::Color kStarsColor{0.80f, 0.88f, 1.0f, 1.0f};
constexpr engine::Color kGlowColor{0.30f, 0.50f, 1.0f, 0.45f};
constexpr engine::Color kEmblemColor{0.55f, 0.75f, 1.0f, 0.85f};
constexpr engine::Color kTitleColor{0.90f, 0.95f, 1.0f, 1.0f};
constexpr engine::Color kTaglineColor{0.58f, 0.70f, 0.90f, 1.0f};
constexpr engine::Color kVersionColor{0.45f, 0.52f, 0.66f, 1.0f};

struct ButtonLook {
    engine::Color fill;
    engine::Color pressedFill;
    engine::Color frame;
    engine::Color icon;
    engine::Color label;
};
constexpr ButtonLook kPrimary{{0.20f, 0.60f, 1.0f, 1.0f},
                              {0.40f, 0.76f, 1.0f, 1.0f},
                              {0.62f, 0.84f, 1.0f, 1.0f},
                              {1.0f, 1.0f, 1.0f, 1.0f},
                              {1.0f, 1.0f, 1.0f, 1.0f}};
constexpr ButtonLook kSecondary{{0.09f, 0.15f, 0.27f, 1.0f},
                                {0.16f, 0.26f, 0.44f, 1.0f},
                                {0.36f, 0.60f, 0.95f, 1.0f},
                                {0.70f, 0.84f, 1.0f, 1.0f},
                                {0.88f, 0.93f, 1.0f, 1.0f}};
constexpr ButtonLook kTile{{0.07f, 0.11f, 0.20f, 1.0f},
                           {0.14f, 0.22f, 0.38f, 1.0f},
                           {0.28f, 0.42f, 0.68f, 1.0f},
                           {0.72f, 0.84f, 1.0f, 1.0f},
                           {0.80f, 0.86f, 0.98f, 1.0f}};

constexpr float kPressedScale = 0.95f;
constexpr float kPressS = 0.08f;

constexpr engine::Vector2 kGlowSize{1700.0f, 1200.0f};
constexpr float kGlowY = -140.0f;
constexpr engine::Vector2 kEmblemSize{150.0f, 150.0f};
constexpr float kEmblemY = -405.0f;
constexpr engine::Vector2 kTitleSize{1400.0f, 190.0f};
constexpr float kTitleY = -250.0f;
constexpr float kTitleFontSize = 168.0f;
constexpr engine::Vector2 kTaglineSize{1400.0f, 60.0f};
constexpr float kTaglineY = -148.0f;
constexpr float kTaglineFontSize = 40.0f;

constexpr engine::Color kPlayGlowColor{0.20f, 0.55f, 1.0f, 0.40f};
constexpr engine::Vector2 kPlayGlowSize{980.0f, 380.0f};
constexpr engine::Vector2 kWideSize{600.0f, 140.0f};
constexpr float kPlayY = -5.0f;
constexpr float kUpgradesY = 160.0f;
constexpr float kWideIconSize = 70.0f;
constexpr float kWideIconX = -215.0f;
constexpr engine::Vector2 kWideLabelSize{430.0f, 100.0f};
constexpr float kWideLabelX = 40.0f;
constexpr float kPlayFontSize = 64.0f;
constexpr float kUpgradesFontSize = 48.0f;

constexpr engine::Vector2 kTileSize{260.0f, 170.0f};
constexpr float kTileY = 368.0f;
constexpr float kTileSpacing = 300.0f;
constexpr float kTileIconSize = 68.0f;
constexpr float kTileIconY = -24.0f;
constexpr engine::Vector2 kTileLabelSize{240.0f, 50.0f};
constexpr float kTileLabelY = 46.0f;
constexpr float kTileFontSize = 30.0f;

constexpr engine::Vector2 kVersionSize{420.0f, 50.0f};
constexpr engine::Vector2 kVersionMargin{30.0f, 26.0f};
constexpr float kVersionFontSize = 28.0f;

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

// A wide button with its icon on the left and its label beside it.
SizeColorButton* WideButton(engine::Object& parent, const char* name, float y, const char* icon, const char* key,
                            float fontSize, const menulook::ButtonLook& look) {
    SizeColorButton* button = MenuButton(parent, name, "ButtonWide", menulook::kWideSize, {0.0f, y}, look);
    engine::Object& object = button->GetObject();
    Decoration(object, "Icon", icon, look.icon, {menulook::kWideIconSize, menulook::kWideIconSize},
               {menulook::kWideIconX, 0.0f});
    Label(object, "Label", menulook::kWideLabelSize, {menulook::kWideLabelX, 0.0f}, fontSize, look.label, key);
    return button;
}

// A tile of the bottom row: its icon above its caption.
SizeColorButton* TileButton(engine::Object& parent, const char* name, float x, const char* icon, const char* key) {
    const menulook::ButtonLook& look = menulook::kTile;
    SizeColorButton* button =
        MenuButton(parent, name, "ButtonSquare", menulook::kTileSize, {x, menulook::kTileY}, look);
    engine::Object& object = button->GetObject();
    Decoration(object, "Icon", icon, look.icon, {menulook::kTileIconSize, menulook::kTileIconSize},
               {0.0f, menulook::kTileIconY});
    Label(object, "Label", menulook::kTileLabelSize, {0.0f, menulook::kTileLabelY}, menulook::kTileFontSize, look.label,
          key);
    return button;
}

void BuildCenterScreen(engine::Object& root) {
    root.AddComponent<engine::RectTransform>()->Stretch();
    root.GetComponent<engine::RectTransform>()->raycastTarget = false;
    Decoration(root, "Emblem", "MainMenu/Emblem", menulook::kEmblemColor, menulook::kEmblemSize,
               {0.0f, menulook::kEmblemY});

    auto* view = root.AddComponent<MainMenuCenterView>();
    view->titleText = Label(root, "Title", menulook::kTitleSize, {0.0f, menulook::kTitleY}, menulook::kTitleFontSize,
                            menulook::kTitleColor, nullptr);
    Label(root, "Tagline", menulook::kTaglineSize, {0.0f, menulook::kTaglineY}, menulook::kTaglineFontSize,
          menulook::kTaglineColor, "GUI_MAIN_MENU_TAGLINE");
    // The way into the game stands out: a soft light behind it.
    Decoration(root, "PlayGlow", "MainMenu/Glow", menulook::kPlayGlowColor, menulook::kPlayGlowSize,
               {0.0f, menulook::kPlayY});
    view->playButton = WideButton(root, "PlayButton", menulook::kPlayY, "MainMenu/Play", "GUI_MAIN_MENU_PLAY",
                                  menulook::kPlayFontSize, menulook::kPrimary);
    view->upgradesButton = WideButton(root, "UpgradesButton", menulook::kUpgradesY, "MainMenu/Upgrades",
                                      "GUI_MAIN_MENU_UPGRADES", menulook::kUpgradesFontSize, menulook::kSecondary);
    view->optionsButton =
        TileButton(root, "OptionsButton", -menulook::kTileSpacing, "MainMenu/Settings", "GUI_MAIN_MENU_OPTIONS");
    view->leaderboardButton =
        TileButton(root, "LeaderboardButton", 0.0f, "MainMenu/Leaderboard", "GUI_MAIN_MENU_LEADERBOARD");
    view->rateButton = TileButton(root, "RateButton", menulook::kTileSpacing, "MainMenu/Rate", "GUI_MAIN_MENU_RATE");
    view->quitButton =
        TileButton(root, "QuitButton", 2.0f * menulook::kTileSpacing, "MainMenu/Quit", "GUI_MAIN_MENU_QUIT");
    view->tileSpacing = menulook::kTileSpacing;

    engine::Object& version = MenuChild(root, "Version");
    auto* versionRect = MenuBox(version, menulook::kVersionSize, {});
    versionRect->anchorMin = {1.0f, 1.0f};
    versionRect->anchorMax = {1.0f, 1.0f};
    versionRect->SetAnchoredPosition({-(menulook::kVersionSize.x * 0.5f + menulook::kVersionMargin.x),
                                      -(menulook::kVersionSize.y * 0.5f + menulook::kVersionMargin.y)});
    versionRect->raycastTarget = false;
    view->versionText = version.AddComponent<engine::Text>();
    view->versionText->SetFontSize(menulook::kVersionFontSize);
    view->versionText->SetColor(menulook::kVersionColor);
    view->versionText->SetAlignment(engine::Text::Alignment::Right);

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

void BuildMainMenu(engine::Object& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    // The sky stays while the strip slides over it. It is a canvas of its own, drawn first, that
    // fills the whole window (no bands on a screen that is not 16:9), while the menu itself
    // stays on the reference screen; the stars cover it without being stretched.
    engine::Object& backdrop = MenuChild(root, "Backdrop");
    backdrop.AddComponent<engine::RectTransform>()->raycastTarget = false;
    auto* backdropCanvas = backdrop.AddComponent<engine::Canvas>();
    backdropCanvas->fillWindow = true;
    backdropCanvas->sortingOrder = -1;
    Decoration(backdrop, "Sky", "", menulook::kSkyColor, {}, {})->Stretch();
    Decoration(backdrop, "Stars", "MainMenu/Starfield", menulook::kStarsColor, {}, {})
        ->GetObject()
        .AddComponent<engine::AspectRatioFitter>()
        ->Fit();
    Decoration(backdrop, "Glow", "MainMenu/Glow", menulook::kGlowColor, menulook::kGlowSize, {0.0f, menulook::kGlowY});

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
    templates.Register(std::string(kMainMenu), BuildMainMenu);
    templates.Register(std::string(kCenterScreen), BuildCenterScreen);
}
