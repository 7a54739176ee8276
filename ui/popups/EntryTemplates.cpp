#include "ui/popups/EntryTemplates.h"

#include <string>

#include "content/UIAudioTrigger.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Text.h"
#include "ui/framework/FadeInAnimation.h"
#include "ui/framework/FadeOutAnimation.h"
#include "ui/popups/LoadingScreenView.h"
#include "ui/framework/LocalizedText.h"
#include "ui/popups/MainMenuScenarioElement.h"
#include "ui/popups/SelectScenarioPopUpController.h"
#include "ui/framework/SizeColorButton.h"

namespace {

// The look of the screens into a battle, in reference pixels on the 1920 x 1080 canvas.
namespace entrylook {
constexpr engine::Color kScreenColor{0.03f, 0.04f, 0.08f, 1.0f};
constexpr engine::Color kTitleColor{0.82f, 0.88f, 1.0f, 1.0f};
constexpr engine::Color kBarTrackColor{0.13f, 0.15f, 0.22f, 1.0f};
constexpr engine::Color kBarFillColor{0.32f, 0.68f, 1.0f, 1.0f};
constexpr engine::Color kDimColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kPanelColor{0.08f, 0.10f, 0.16f, 0.97f};
constexpr engine::Color kEntryColor{0.15f, 0.18f, 0.27f, 1.0f};
constexpr engine::Color kEntryTextColor{0.92f, 0.94f, 1.0f, 1.0f};
constexpr engine::Color kStarColor{1.0f, 0.82f, 0.3f, 1.0f};
constexpr engine::Color kScrollTrackColor{0.12f, 0.14f, 0.2f, 1.0f};
constexpr engine::Color kScrollHandleColor{0.45f, 0.52f, 0.7f, 1.0f};

constexpr float kTitleFontSize = 160.0f;
constexpr engine::Vector2 kTitleSize{1400.0f, 220.0f};
constexpr float kTitleY = -170.0f;
// Where the loading pop-up that loads the menu puts its own bar: it opens over this screen, so
// the two bars lie on each other and the title stays clear of both.
constexpr engine::Vector2 kBarSize{800.0f, 40.0f};
constexpr float kBarY = 0.0f;
constexpr engine::Vector2 kSubtitleSize{900.0f, 60.0f};
constexpr float kSubtitleY = 70.0f;
constexpr float kSubtitleFontSize = 36.0f;

constexpr engine::Vector2 kPanelSize{1040.0f, 900.0f};
constexpr float kPanelY = 60.0f;
constexpr float kHeaderFontSize = 52.0f;
constexpr float kHeaderY = -385.0f;
constexpr engine::Vector2 kViewportSize{920.0f, 720.0f};
constexpr float kViewportY = 45.0f;
constexpr float kScrollbarWidth = 18.0f;
constexpr float kScrollbarGap = 20.0f;
constexpr float kEntryFontSize = 42.0f;
constexpr float kStarsWidth = 200.0f;
constexpr float kEntryPadding = 28.0f;
constexpr float kLockerSize = 56.0f;
constexpr engine::Color kLockerColor{0.62f, 0.66f, 0.76f, 1.0f};
constexpr float kFadeS = 0.2f;
constexpr engine::Vector2 kBackSize{200.0f, 72.0f};
constexpr float kBackX = -390.0f;
constexpr float kBackFontSize = 34.0f;
constexpr engine::Color kBackPressedColor{0.32f, 0.52f, 0.85f, 1.0f};
}  // namespace entrylook

engine::Object& AddChild(engine::Object& parent, const char* name) {
    return *parent.GetEngine().CreateObject(name, &parent);
}

engine::RectTransform* AddBox(engine::Object& object, engine::Vector2 size, engine::Vector2 position) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Text* AddText(engine::Object& object, std::string text, float fontSize, const engine::Color& color,
                      engine::Text::Alignment alignment) {
    auto* label = object.AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    return label;
}

void AddScreenBackground(engine::Object& root) {
    engine::Object& background = AddChild(root, "Background");
    background.AddComponent<engine::RectTransform>()->Stretch();
    background.AddComponent<engine::Image>()->SetColor(entrylook::kScreenColor);
}

void BuildLoadingScreen(engine::Object& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    // The background covers the whole window; the title and the bar stay at its centre.
    root.GetComponent<engine::Canvas>()->fillWindow = true;
    AddScreenBackground(root);

    engine::Object& title = AddChild(root, "Title");
    AddBox(title, entrylook::kTitleSize, {0.0f, entrylook::kTitleY});
    AddText(title, std::string(EntryTemplates::kGameTitle), entrylook::kTitleFontSize, entrylook::kTitleColor,
            engine::Text::Alignment::Center);

    engine::Object& track = AddChild(root, "BarTrack");
    AddBox(track, entrylook::kBarSize, {0.0f, entrylook::kBarY});
    track.AddComponent<engine::Image>()->SetColor(entrylook::kBarTrackColor);
    engine::Object& fill = AddChild(track, "FillBar");
    fill.AddComponent<engine::RectTransform>()->Stretch();
    auto* fillImage = fill.AddComponent<engine::Image>();
    fillImage->SetColor(entrylook::kBarFillColor);
    fillImage->SetType(engine::Image::Type::Filled);
    fillImage->SetFillAmount(0.0f);

    engine::Object& subtitle = AddChild(root, "Subtitle");
    AddBox(subtitle, entrylook::kSubtitleSize, {0.0f, entrylook::kSubtitleY});
    AddText(subtitle, "", entrylook::kSubtitleFontSize, entrylook::kTitleColor, engine::Text::Alignment::Center);
    subtitle.AddComponent<LocalizedText>()->localizedKey = "GUI_LOADING";

    root.AddComponent<LoadingScreenView>()->fillBar = fillImage;
}

void BuildScenarioElement(engine::Object& root) {
    root.AddComponent<engine::RectTransform>();
    auto* background = root.AddComponent<engine::Image>();
    background->SetColor(entrylook::kEntryColor);
    root.AddComponent<engine::Button>();
    UIAudioTrigger::AddTo(root, AudioContainerSettings::AudioLabel::LVL_SELECT);

    engine::Object& name = AddChild(root, "Name");
    auto* nameRect = name.AddComponent<engine::RectTransform>();
    nameRect->Stretch();
    nameRect->SetSizeDelta({-(entrylook::kStarsWidth + 3.0f * entrylook::kEntryPadding), 0.0f});
    nameRect->SetAnchoredPosition({-(entrylook::kStarsWidth + entrylook::kEntryPadding) * 0.5f, 0.0f});
    auto* nameText = AddText(name, "", entrylook::kEntryFontSize, entrylook::kEntryTextColor,
                             engine::Text::Alignment::Left);

    engine::Object& stars = AddChild(root, "Stars");
    auto* starsRect = stars.AddComponent<engine::RectTransform>();
    starsRect->anchorMin = {1.0f, 0.0f};
    starsRect->anchorMax = {1.0f, 1.0f};
    starsRect->SetSizeDelta({entrylook::kStarsWidth, 0.0f});
    starsRect->SetAnchoredPosition({-(entrylook::kStarsWidth * 0.5f + entrylook::kEntryPadding), 0.0f});
    auto* starsText = AddText(stars, "", entrylook::kEntryFontSize, entrylook::kStarColor,
                              engine::Text::Alignment::Right);

    // A locked scenario shows the level select's locker where the stars would be.
    engine::Object& locker = AddChild(root, "Locker");
    auto* lockerRect = locker.AddComponent<engine::RectTransform>();
    lockerRect->anchorMin = {1.0f, 0.5f};
    lockerRect->anchorMax = {1.0f, 0.5f};
    lockerRect->SetSizeDelta({entrylook::kLockerSize, entrylook::kLockerSize});
    lockerRect->SetAnchoredPosition({-(entrylook::kLockerSize * 0.5f + entrylook::kEntryPadding), 0.0f});
    lockerRect->raycastTarget = false;
    auto* lockerImage = locker.AddComponent<engine::Image>();
    lockerImage->SetSprite("LvlSelect/Locker");
    lockerImage->SetColor(entrylook::kLockerColor);
    locker.SetActive(false);

    // Added last: its Awake takes the button set up above.
    auto* element = root.AddComponent<MainMenuScenarioElement>();
    element->scenarioName = nameText;
    element->starsText = starsText;
    element->background = background;
    element->lockerIconObj = &locker;
}

void BuildSelectScenarioPopUp(engine::Object& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->sortingOrder = 50;
    // The dimmed screen covers the whole window; the panel stays at its centre.
    root.GetComponent<engine::Canvas>()->fillWindow = true;
    auto* group = root.AddComponent<engine::CanvasGroup>();

    // The dimmed screen keeps taps off the scene behind the list.
    engine::Object& dim = AddChild(root, "Backdrop");
    dim.AddComponent<engine::RectTransform>()->Stretch();
    dim.AddComponent<engine::Image>()->SetColor(entrylook::kDimColor);

    engine::Object& panel = AddChild(dim, "Panel");
    AddBox(panel, entrylook::kPanelSize, {0.0f, entrylook::kPanelY});
    panel.AddComponent<engine::Image>()->SetColor(entrylook::kPanelColor);

    engine::Object& header = AddChild(panel, "Header");
    AddBox(header, {entrylook::kViewportSize.x, 80.0f}, {0.0f, entrylook::kHeaderY});
    AddText(header, "Scenarios", entrylook::kHeaderFontSize, entrylook::kTitleColor, engine::Text::Alignment::Center);
    header.AddComponent<LocalizedText>()->localizedKey = "GUI_SCENARIOS";

    // Beside the header, clear of the centred title.
    engine::Object& back = AddChild(panel, "BackButton");
    auto* backRect = AddBox(back, entrylook::kBackSize, {entrylook::kBackX, entrylook::kHeaderY});
    auto* backImage = back.AddComponent<engine::Image>();
    backImage->SetColor(entrylook::kEntryColor);
    engine::Object& backLabel = AddChild(back, "Label");
    backLabel.AddComponent<engine::RectTransform>()->Stretch();
    backLabel.GetComponent<engine::RectTransform>()->raycastTarget = false;
    AddText(backLabel, "Back", entrylook::kBackFontSize, entrylook::kEntryTextColor, engine::Text::Alignment::Center);
    backLabel.AddComponent<LocalizedText>()->localizedKey = "GUI_BACK";
    auto* backButton = back.AddComponent<SizeColorButton>();
    backButton->rootRect = backRect;
    backButton->rootImage = backImage;
    backButton->selectedColor = entrylook::kBackPressedColor;

    engine::Object& viewport = AddChild(panel, "Viewport");
    AddBox(viewport, entrylook::kViewportSize, {-entrylook::kScrollbarGap, entrylook::kViewportY});
    engine::Object& content = AddChild(viewport, "Content");
    auto* contentRect = content.AddComponent<engine::RectTransform>();
    contentRect->Stretch();

    engine::Object& bar = AddChild(panel, "Scrollbar");
    AddBox(bar, {entrylook::kScrollbarWidth, entrylook::kViewportSize.y},
           {entrylook::kViewportSize.x * 0.5f + entrylook::kScrollbarWidth * 0.5f, entrylook::kViewportY});
    bar.AddComponent<engine::Image>()->SetColor(entrylook::kScrollTrackColor);
    auto* scrollbar = bar.AddComponent<engine::Scrollbar>();
    scrollbar->direction = engine::Scrollbar::Direction::BottomToTop;
    engine::Object& handle = AddChild(bar, "Handle");
    auto* handleRect = handle.AddComponent<engine::RectTransform>();
    handleRect->raycastTarget = false;
    handle.AddComponent<engine::Image>()->SetColor(entrylook::kScrollHandleColor);

    root.AddComponent<SelectScenarioPopUpModel>();
    auto* view = root.AddComponent<SelectScenarioPopUpView>();
    view->scenariosContent = contentRect;
    view->scenarioElementPrefab = std::string(EntryTemplates::kScenarioElement);
    view->scrollbar = scrollbar;
    view->scrollbarHandle = handleRect;
    view->closeButton = backButton;
    auto* controller = root.AddComponent<SelectScenarioPopUpController>();
    controller->prority = PopUpPrority::NORMAL;
    auto* fadeIn = root.AddComponent<FadeInAnimation>();
    fadeIn->rootCanvas = group;
    fadeIn->animationDurationS = entrylook::kFadeS;
    auto* fadeOut = root.AddComponent<FadeOutAnimation>();
    fadeOut->rootCanvas = group;
    fadeOut->animationDurationS = entrylook::kFadeS;
}

}  // namespace

void EntryTemplates::Register(engine::Templates& templates) {
    templates.Register(std::string(kLoadingScreen), BuildLoadingScreen);
    templates.Register(std::string(kScenarioElement), BuildScenarioElement);
    templates.Register(std::string(kSelectScenarioPopUp), BuildSelectScenarioPopUp);
}
