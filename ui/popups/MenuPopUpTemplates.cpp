#include "ui/popups/MenuPopUpTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "content/UIAudioTrigger.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Text.h"
#include "ui/popups/CreditsPopUpController.h"
#include "ui/framework/FadeInAnimation.h"
#include "ui/framework/FadeOutAnimation.h"
#include "ui/popups/GameMenuPopUpController.h"
#include "ui/popups/InfoNoticePopUpController.h"
#include "ui/framework/LocalizedText.h"
#include "ui/popups/SettingsPopUpController.h"
#include "ui/framework/SizeColorButton.h"
#include "ui/framework/TimedNote.h"
#include "ui/framework/UISwitch.h"

namespace {

// The look of the menus' pop-ups, in reference pixels on the 1920 x 1080 canvas.
namespace menupopuplook {
constexpr engine::Color kDimColor{0.0f, 0.0f, 0.0f, 0.62f};
constexpr engine::Color kPanelColor{0.08f, 0.10f, 0.16f, 1.0f};
constexpr engine::Color kTitleColor{0.82f, 0.88f, 1.0f, 1.0f};
constexpr engine::Color kTextColor{0.92f, 0.94f, 1.0f, 1.0f};
constexpr engine::Color kDimTextColor{0.66f, 0.71f, 0.8f, 1.0f};
constexpr engine::Color kButtonColor{0.17f, 0.21f, 0.32f, 1.0f};
constexpr engine::Color kButtonPressedColor{0.32f, 0.52f, 0.85f, 1.0f};
constexpr engine::Color kTrackColor{0.13f, 0.15f, 0.22f, 1.0f};
constexpr engine::Color kFillColor{0.32f, 0.62f, 0.98f, 1.0f};
constexpr engine::Color kHandleColor{0.86f, 0.9f, 1.0f, 1.0f};
constexpr engine::Color kSwitchOffColor{0.42f, 0.45f, 0.52f, 1.0f};
constexpr engine::Color kListColor{0.11f, 0.13f, 0.2f, 1.0f};
constexpr engine::Color kNoteColor{0.55f, 0.9f, 0.6f, 1.0f};

constexpr float kFadeS = 0.2f;
constexpr float kButtonScale = 1.05f;
constexpr float kTitleFontSize = 56.0f;
constexpr float kLabelFontSize = 36.0f;
constexpr float kButtonFontSize = 34.0f;
constexpr float kSmallFontSize = 28.0f;
constexpr engine::Vector2 kSwitchSize{220.0f, 64.0f};
constexpr float kSwitchHandle = 64.0f;
constexpr float kSwitchFontSize = 26.0f;
constexpr float kHandleWidth = 28.0f;
// Wider and taller than any screen, whatever the list's place.
constexpr float kBlockerSize = 8000.0f;
}  // namespace menupopuplook

engine::Object& PopUpMenuChild(engine::Object& parent, const char* name) {
    return *parent.GetEngine().CreateObject(name, &parent);
}

// A box at the centre of its parent, moved by `position`.
engine::RectTransform* PopUpMenuBox(engine::Object& object, engine::Vector2 size, engine::Vector2 position) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Text* MenuLabel(engine::Object& parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                        float fontSize, const engine::Color& color, engine::Text::Alignment alignment,
                        const char* key) {
    engine::Object& object = PopUpMenuChild(parent, name);
    PopUpMenuBox(object, size, position)->raycastTarget = false;
    auto* text = object.AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(alignment);
    if (key != nullptr) {
        text->SetText(key);
        object.AddComponent<LocalizedText>()->localizedKey = key;
    }
    return text;
}

ButtonBase* PopUpMenuButton(engine::Object& parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                       const char* key) {
    engine::Object& object = PopUpMenuChild(parent, name);
    auto* rect = PopUpMenuBox(object, size, position);
    auto* image = object.AddComponent<engine::Image>();
    image->SetColor(menupopuplook::kButtonColor);
    MenuLabel(object, "Label", size, {}, menupopuplook::kButtonFontSize, menupopuplook::kTextColor,
              engine::Text::Alignment::Center, key);
    auto* button = object.AddComponent<SizeColorButton>();
    UIAudioTrigger::AddTo(object, AudioContainerSettings::AudioLabel::UI_BUTTON_CLICK, button->OnClick());
    button->rootRect = rect;
    button->rootImage = image;
    button->selectedColor = menupopuplook::kButtonPressedColor;
    button->targetScale = menupopuplook::kButtonScale;
    return button;
}

// An on/off switch: a track with the handle at its right in the accent colour while on, at its
// left in grey while off, the state's word in the free end.
UISwitch* MenuSwitch(engine::Object& parent, const char* name, engine::Vector2 position) {
    const engine::Vector2 size = menupopuplook::kSwitchSize;
    engine::Object& object = PopUpMenuChild(parent, name);
    PopUpMenuBox(object, size, position);
    object.AddComponent<engine::Image>()->SetColor(menupopuplook::kTrackColor);
    auto* group = object.AddComponent<engine::CanvasGroup>();

    // The handle travels the indicator's width less its own, so the indicator is the track less
    // the handle's margin on each side: the handle keeps that margin at both ends.
    constexpr float kMargin = 4.0f;
    engine::Object& indicator = PopUpMenuChild(object, "Indicator");
    auto* indicatorRect = indicator.AddComponent<engine::RectTransform>();
    indicatorRect->Stretch();
    indicatorRect->SetSizeDelta({-2.0f * kMargin, 0.0f});
    indicatorRect->raycastTarget = false;
    // The handle's centre sits half a handle in from the track's left edge at position 0.
    engine::Object& slot = PopUpMenuChild(indicator, "HandleSlot");
    auto* slotRect = slot.AddComponent<engine::RectTransform>();
    slotRect->anchorMin = {0.0f, 0.5f};
    slotRect->anchorMax = {0.0f, 0.5f};
    slotRect->SetSizeDelta({menupopuplook::kSwitchHandle, menupopuplook::kSwitchHandle});
    slotRect->SetAnchoredPosition({menupopuplook::kSwitchHandle * 0.5f - kMargin, 0.0f});
    slotRect->raycastTarget = false;
    engine::Object& handle = PopUpMenuChild(slot, "Handle");
    auto* handleRect = PopUpMenuBox(
        handle, {menupopuplook::kSwitchHandle - 2.0f * kMargin, menupopuplook::kSwitchHandle - 2.0f * kMargin}, {});
    handleRect->raycastTarget = false;
    engine::Image* handleImage = handle.AddComponent<engine::Image>();
    handleImage->SetColor(menupopuplook::kFillColor);

    const float wordWidth = size.x - menupopuplook::kSwitchHandle - 12.0f;
    const float wordX = (size.x - wordWidth) * 0.5f - 6.0f;
    engine::Text* onText = MenuLabel(object, "On", {wordWidth, size.y}, {-wordX, 0.0f}, menupopuplook::kSwitchFontSize,
                                     menupopuplook::kTextColor, engine::Text::Alignment::Center, "GUI_SOUND_ON");
    engine::Text* offText = MenuLabel(object, "Off", {wordWidth, size.y}, {wordX, 0.0f}, menupopuplook::kSwitchFontSize,
                                      menupopuplook::kDimTextColor, engine::Text::Alignment::Center, "GUI_SOUND_OFF");

    auto* toggle = object.AddComponent<UISwitch>();
    UIAudioTrigger::AddTo(object, AudioContainerSettings::AudioLabel::UI_BUTTON_CLICK, toggle->onStateChanged);
    toggle->handle = handleRect;
    toggle->indicator = indicatorRect;
    toggle->onText = onText;
    toggle->offText = offText;
    toggle->handleImage = handleImage;
    toggle->onHandleColor = menupopuplook::kFillColor;
    toggle->offHandleColor = menupopuplook::kSwitchOffColor;
    toggle->rootCanvasGroup = group;
    return toggle;
}

struct MenuSlider {
    engine::Scrollbar* bar = nullptr;
    engine::Image* fill = nullptr;
    engine::RectTransform* handle = nullptr;
};

// A horizontal slider: a scroll bar whose handle is a thin mark, with the share to its left filled.
MenuSlider MenuVolumeSlider(engine::Object& parent, const char* name, engine::Vector2 size, engine::Vector2 position) {
    engine::Object& object = PopUpMenuChild(parent, name);
    PopUpMenuBox(object, size, position);
    object.AddComponent<engine::Image>()->SetColor(menupopuplook::kTrackColor);
    engine::Object& fillObject = PopUpMenuChild(object, "Fill");
    auto* fillRect = fillObject.AddComponent<engine::RectTransform>();
    fillRect->Stretch();
    fillRect->raycastTarget = false;
    auto* fill = fillObject.AddComponent<engine::Image>();
    fill->SetColor(menupopuplook::kFillColor);
    fill->SetType(engine::Image::Type::Filled);
    engine::Object& handleObject = PopUpMenuChild(object, "Handle");
    auto* handle = handleObject.AddComponent<engine::RectTransform>();
    handle->raycastTarget = false;
    handleObject.AddComponent<engine::Image>()->SetColor(menupopuplook::kHandleColor);
    auto* bar = object.AddComponent<engine::Scrollbar>();
    bar->direction = engine::Scrollbar::Direction::LeftToRight;
    bar->SetSize(menupopuplook::kHandleWidth / size.x);
    return {bar, fill, handle};
}

// The root of a pop-up: its canvas, the dimmed screen that keeps taps off what is behind, and
// the panel at the centre.
engine::Object& MenuPopUpRoot(engine::Object& root, int sortingOrder, engine::Vector2 panelSize) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    // The dimmed screen covers the whole window; the panel stays at its centre.
    root.GetComponent<engine::Canvas>()->fillWindow = true;
    auto* group = root.AddComponent<engine::CanvasGroup>();
    engine::Object& dim = PopUpMenuChild(root, "Backdrop");
    dim.AddComponent<engine::RectTransform>()->Stretch();
    dim.AddComponent<engine::Image>()->SetColor(menupopuplook::kDimColor);
    engine::Object& panel = PopUpMenuChild(dim, "Panel");
    PopUpMenuBox(panel, panelSize, {});
    panel.AddComponent<engine::Image>()->SetColor(menupopuplook::kPanelColor);
    auto* fadeIn = root.AddComponent<FadeInAnimation>();
    fadeIn->rootCanvas = group;
    fadeIn->animationDurationS = menupopuplook::kFadeS;
    auto* fadeOut = root.AddComponent<FadeOutAnimation>();
    fadeOut->rootCanvas = group;
    fadeOut->animationDurationS = menupopuplook::kFadeS;
    return panel;
}

void BuildGameMenuPopUp(engine::Object& root) {
    constexpr engine::Vector2 kPanel{760.0f, 860.0f};
    constexpr engine::Vector2 kButton{600.0f, 96.0f};
    engine::Object& panel = MenuPopUpRoot(root, 60, kPanel);
    MenuLabel(panel, "Title", {kPanel.x - 80.0f, 90.0f}, {0.0f, -350.0f}, menupopuplook::kTitleFontSize,
              menupopuplook::kTitleColor, engine::Text::Alignment::Center, "GUI_MENU_TITLE");

    auto* view = root.AddComponent<GameMenuPopUpView>();
    view->resumeButton = PopUpMenuButton(panel, "Resume", kButton, {0.0f, -225.0f}, "GUI_MENU_RESUME");
    view->saveButton = PopUpMenuButton(panel, "Save", kButton, {0.0f, -105.0f}, "GUI_MENU_SAVE");
    view->retryButton = PopUpMenuButton(panel, "Retry", kButton, {0.0f, 15.0f}, "GUI_MENU_RETRY");
    view->mainMenuButton = PopUpMenuButton(panel, "MainMenu", kButton, {0.0f, 135.0f}, "GUI_MENU_MAIN_MENU");
    MenuLabel(panel, "SoundLabel", {340.0f, 80.0f}, {-130.0f, 255.0f}, menupopuplook::kLabelFontSize, menupopuplook::kTextColor,
              engine::Text::Alignment::Left, "GUI_SOUND");
    view->soundSwitch = MenuSwitch(panel, "SoundSwitch", {190.0f, 255.0f});
    view->savedNote = MenuLabel(panel, "SavedNote", {kButton.x, 60.0f}, {0.0f, 355.0f}, menupopuplook::kSmallFontSize,
                                menupopuplook::kNoteColor, engine::Text::Alignment::Center, "GUI_MENU_SAVED");

    auto* model = root.AddComponent<GameMenuPopUpModel>();
    model->isPauseOnEnable = true;
    root.AddComponent<GameMenuPopUpController>()->prority = PopUpPrority::NORMAL;
}

void BuildSettingsPopUp(engine::Object& root) {
    constexpr engine::Vector2 kPanel{1360.0f, 1010.0f};
    // Labels on the left half, controls on the right.
    constexpr float kLabelX = -330.0f;
    constexpr engine::Vector2 kLabel{620.0f, 80.0f};
    constexpr float kControlX = 310.0f;
    constexpr engine::Vector2 kControl{560.0f, 72.0f};
    constexpr float kRowStep = 88.0f;
    constexpr float kFirstRowY = -345.0f;
    const auto rowY = [](int row) { return kFirstRowY + kRowStep * static_cast<float>(row); };

    engine::Object& panel = MenuPopUpRoot(root, 60, kPanel);
    MenuLabel(panel, "Title", {kPanel.x - 80.0f, 90.0f}, {0.0f, -440.0f}, menupopuplook::kTitleFontSize,
              menupopuplook::kTitleColor, engine::Text::Alignment::Center, "GUI_SETTINGS_TITLE");
    auto* view = root.AddComponent<SettingsPopUpView>();

    const char* labels[] = {"GUI_SETTINGS_LANGUAGE", "GUI_SOUND", "GUI_SETTINGS_EFFECTS_VOLUME",
                            "GUI_SETTINGS_MUSIC_VOLUME", "GUI_SETTINGS_FULLSCREEN"};
    for (int row = 0; row < 5; ++row) {
        MenuLabel(panel, "RowLabel", kLabel, {kLabelX, rowY(row)}, menupopuplook::kLabelFontSize, menupopuplook::kTextColor,
                  engine::Text::Alignment::Left, labels[row]);
    }

    // The language: a caption that opens the list of the four languages.
    engine::Object& language = PopUpMenuChild(panel, "LanguageDropdown");
    PopUpMenuBox(language, kControl, {kControlX, rowY(0)});
    language.AddComponent<engine::Image>()->SetColor(menupopuplook::kButtonColor);
    view->languageCaption =
        MenuLabel(language, "Caption", {kControl.x - 80.0f, kControl.y}, {-20.0f, 0.0f}, menupopuplook::kLabelFontSize,
                  menupopuplook::kTextColor, engine::Text::Alignment::Center, nullptr);
    MenuLabel(language, "Arrow", {60.0f, kControl.y}, {kControl.x * 0.5f - 40.0f, 0.0f}, menupopuplook::kLabelFontSize,
              menupopuplook::kDimTextColor, engine::Text::Alignment::Center, nullptr)
        ->SetText("▾");
    view->languageDropdown = language.AddComponent<engine::Dropdown>();

    view->soundSwitch = MenuSwitch(panel, "SoundSwitch", {kControlX - kControl.x * 0.5f + 110.0f, rowY(1)});

    constexpr engine::Vector2 kSlider{420.0f, 40.0f};
    constexpr float kSliderX = kControlX - kControl.x * 0.5f + kSlider.x * 0.5f;
    constexpr engine::Vector2 kNumber{120.0f, kControl.y};
    constexpr float kNumberX = kControlX + kControl.x * 0.5f - kNumber.x * 0.5f;
    const MenuSlider effects = MenuVolumeSlider(panel, "EffectsVolume", kSlider, {kSliderX, rowY(2)});
    view->effectsVolumeSlider = effects.bar;
    view->effectsVolumeFill = effects.fill;
    view->effectsVolumeHandle = effects.handle;
    view->effectsVolumeText =
        MenuLabel(panel, "EffectsVolumeValue", kNumber, {kNumberX, rowY(2)}, menupopuplook::kSmallFontSize,
                  menupopuplook::kTextColor, engine::Text::Alignment::Right, nullptr);
    const MenuSlider music = MenuVolumeSlider(panel, "MusicVolume", kSlider, {kSliderX, rowY(3)});
    view->musicVolumeSlider = music.bar;
    view->musicVolumeFill = music.fill;
    view->musicVolumeHandle = music.handle;
    view->musicVolumeText = MenuLabel(panel, "MusicVolumeValue", kNumber, {kNumberX, rowY(3)}, menupopuplook::kSmallFontSize,
                                      menupopuplook::kTextColor, engine::Text::Alignment::Right, nullptr);

    view->fullscreenSwitch = MenuSwitch(panel, "FullscreenSwitch", {kControlX - kControl.x * 0.5f + 110.0f, rowY(4)});

    MenuLabel(panel, "SendKeysLabel", {kPanel.x - 120.0f, 70.0f}, {0.0f, rowY(5)}, menupopuplook::kLabelFontSize,
              menupopuplook::kTextColor, engine::Text::Alignment::Center, "GUI_SETTINGS_SEND_KEYS");
    view->sendKeysText =
        MenuLabel(panel, "SendKeys", {kPanel.x - 120.0f, 56.0f}, {0.0f, rowY(5) + 58.0f}, menupopuplook::kSmallFontSize,
                  menupopuplook::kDimTextColor, engine::Text::Alignment::Center, nullptr);

    constexpr engine::Vector2 kButton{610.0f, 88.0f};
    constexpr float kButtonX = 320.0f;
    view->resetButton = PopUpMenuButton(panel, "ResetProgress", kButton, {-kButtonX, 290.0f}, "GUI_RESET_PROGRESS");
    view->creditsButton = PopUpMenuButton(panel, "Credits", kButton, {kButtonX, 290.0f}, "GUI_CREDITS");
    view->privacyButton = PopUpMenuButton(panel, "Privacy", kButton, {-kButtonX, 400.0f}, "GUI_PRIVACY");
    view->closeButton = PopUpMenuButton(panel, "Close", kButton, {kButtonX, 400.0f}, "GUI_BACK");
    engine::Text* resetLine = MenuLabel(panel, "ResetNote", {kPanel.x - 120.0f, 50.0f}, {0.0f, 213.0f},
                                        menupopuplook::kSmallFontSize, menupopuplook::kNoteColor,
                                        engine::Text::Alignment::Center, nullptr);
    resetLine->GetObject().SetActive(false);
    view->resetNote = root.AddComponent<TimedNote>();
    view->resetNote->text = resetLine;

    // The open list, made last so it is drawn and hit over the rows below the caption.
    constexpr float kOptionHeight = 70.0f;
    const std::vector<std::string> names = SettingsPopUpView::LanguageNames();
    const float listHeight = kOptionHeight * static_cast<float>(names.size());
    engine::Object& list = PopUpMenuChild(panel, "LanguageList");
    PopUpMenuBox(list, {kControl.x, listHeight}, {kControlX, rowY(0) + kControl.y * 0.5f + listHeight * 0.5f});
    list.AddComponent<engine::Image>()->SetColor(menupopuplook::kListColor);
    // Under the entries and over everything else while the list is open: a tap beside the
    // entries closes the list and reaches nothing behind it.
    engine::Object& blocker = PopUpMenuChild(list, "OutsideTap");
    PopUpMenuBox(blocker, {menupopuplook::kBlockerSize, menupopuplook::kBlockerSize}, {});
    view->languageListBlocker = blocker.AddComponent<ButtonBase>();
    UIAudioTrigger::AddTo(blocker, AudioContainerSettings::AudioLabel::UI_BUTTON_CLICK,
                          view->languageListBlocker->OnClick());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const float y = -listHeight * 0.5f + kOptionHeight * (static_cast<float>(i) + 0.5f);
        ButtonBase* option =
            PopUpMenuButton(list, "LanguageOption", {kControl.x - 12.0f, kOptionHeight - 8.0f}, {0.0f, y}, nullptr);
        view->languageOptions.push_back(option);
    }
    view->languageList = &list;

    root.AddComponent<SettingsPopUpModel>();
    root.AddComponent<SettingsPopUpController>()->prority = PopUpPrority::NORMAL;
}

void BuildCreditsPopUp(engine::Object& root) {
    using Style = CreditsPopUpView::LineStyle;
    constexpr engine::Vector2 kPanel{1240.0f, 990.0f};
    constexpr engine::Vector2 kViewport{1080.0f, 700.0f};
    constexpr float kViewportY = -5.0f;
    // Above the settings, which stay open under it.
    engine::Object& panel = MenuPopUpRoot(root, 70, kPanel);
    MenuLabel(panel, "Title", {kPanel.x - 80.0f, 90.0f}, {0.0f, -430.0f}, menupopuplook::kTitleFontSize,
              menupopuplook::kTitleColor, engine::Text::Alignment::Center, "GUI_CREDITS");

    engine::Object& viewport = PopUpMenuChild(panel, "Viewport");
    PopUpMenuBox(viewport, kViewport, {-20.0f, kViewportY})->raycastTarget = false;
    engine::Object& content = PopUpMenuChild(viewport, "Content");
    auto* contentRect = content.AddComponent<engine::RectTransform>();
    contentRect->Stretch();
    contentRect->raycastTarget = false;

    engine::Object& bar = PopUpMenuChild(panel, "Scrollbar");
    PopUpMenuBox(bar, {16.0f, kViewport.y}, {kViewport.x * 0.5f + 20.0f, kViewportY});
    bar.AddComponent<engine::Image>()->SetColor(menupopuplook::kTrackColor);
    engine::Object& fill = PopUpMenuChild(bar, "Progress");
    auto* fillRect = fill.AddComponent<engine::RectTransform>();
    fillRect->Stretch();
    fillRect->raycastTarget = false;
    auto* progress = fill.AddComponent<engine::Image>();
    progress->SetColor(menupopuplook::kHandleColor);
    progress->SetType(engine::Image::Type::Filled);
    auto* scrollbar = bar.AddComponent<engine::Scrollbar>();
    scrollbar->direction = engine::Scrollbar::Direction::BottomToTop;
    // The roll is not dragged: it runs by itself and the close button ends it early.
    scrollbar->interactable = false;

    auto* view = root.AddComponent<CreditsPopUpView>();
    view->creditsScrollbar = scrollbar;
    view->scrollbarFill = progress;
    view->creditsContent = contentRect;
    view->startValue = 1.0f;
    view->closeButton = PopUpMenuButton(panel, "Close", {420.0f, 88.0f}, {0.0f, 415.0f}, "GUI_BACK");
    const std::string sep = " · ";
    view->lines = {
        {Style::Heading, "GUI_CREDITS_TEAM_TITLE", ""},
        {Style::Name, "GUI_CREDITS_TEAM", ""},
        {Style::Detail, "GUI_CREDITS_TEAM_ROLES", ""},
        {Style::Gap, "", ""},
        {Style::Heading, "GUI_CREDITS_LIBRARIES", ""},
        {Style::Name, "", "SDL2"},
        {Style::Detail, "GUI_LICENSE_ZLIB", "© Sam Lantinga" + sep},
        {Style::Name, "", "SDL2_ttf"},
        {Style::Detail, "GUI_LICENSE_ZLIB", "© Sam Lantinga" + sep},
        {Style::Name, "", "SDL2_image"},
        {Style::Detail, "GUI_LICENSE_ZLIB", "© Sam Lantinga" + sep},
        {Style::Name, "", "SDL2_mixer"},
        {Style::Detail, "GUI_LICENSE_ZLIB", "© Sam Lantinga" + sep},
        {Style::Name, "", "FreeType"},
        {Style::Detail, "GUI_LICENSE_FREETYPE", "© The FreeType Project (www.freetype.org)" + sep},
        {Style::Name, "", "JSON for Modern C++"},
        {Style::Detail, "GUI_LICENSE_MIT", "© Niels Lohmann" + sep},
        {Style::Name, "", "{fmt}"},
        {Style::Detail, "GUI_LICENSE_MIT", "© Victor Zverovich" + sep},
        {Style::Name, "", "libarchive"},
        {Style::Detail, "GUI_LICENSE_BSD2", "© Tim Kientzle" + sep},
        {Style::Name, "", "zlib"},
        {Style::Detail, "GUI_LICENSE_ZLIB", "© Jean-loup Gailly, Mark Adler" + sep},
        {Style::Gap, "", ""},
        {Style::Heading, "GUI_CREDITS_FONTS", ""},
        {Style::Name, "", "DejaVu Sans"},
        {Style::Detail, "GUI_LICENSE_BITSTREAM", "© Bitstream, Inc." + sep},
        {Style::Detail, "GUI_CREDITS_DEJAVU_PUBLIC", ""},
        {Style::Gap, "", ""},
        {Style::Heading, "GUI_CREDITS_THANKS", ""},
    };

    auto* model = root.AddComponent<CreditsPopUpModel>();
    model->durationTimeS = 40.0f;
    root.AddComponent<CreditsPopUpController>()->prority = PopUpPrority::OVERLAP;
}

void BuildNoticePopUp(engine::Object& root) {
    constexpr engine::Vector2 kPanel{1560.0f, 620.0f};
    // Above every other pop-up: it stands over whatever the menu shows.
    engine::Object& panel = MenuPopUpRoot(root, 90, kPanel);
    auto* view = root.AddComponent<InfoNoticePopUpView>();
    engine::Text* title =
        MenuLabel(panel, "Title", {kPanel.x - 80.0f, 90.0f}, {0.0f, -230.0f}, menupopuplook::kTitleFontSize,
                  menupopuplook::kTitleColor, engine::Text::Alignment::Center, nullptr);
    view->titleText = title->GetObject().AddComponent<LocalizedText>();
    engine::Text* body =
        MenuLabel(panel, "Info", {kPanel.x - 80.0f, 110.0f}, {0.0f, -100.0f}, menupopuplook::kSmallFontSize + 4.0f,
                  menupopuplook::kTextColor, engine::Text::Alignment::Center, nullptr);
    view->mainText = body->GetObject().AddComponent<LocalizedText>();
    view->detailText = MenuLabel(panel, "Detail", {kPanel.x - 80.0f, 150.0f}, {0.0f, 50.0f}, 24.0f,
                                 menupopuplook::kDimTextColor, engine::Text::Alignment::Center, nullptr);
    view->okButton = PopUpMenuButton(panel, "Ok", {360.0f, 88.0f}, {0.0f, 220.0f}, "GUI_OK");
    root.AddComponent<InfoNoticePopUpModel>();
    root.AddComponent<InfoNoticePopUpController>()->prority = PopUpPrority::OVERLAP;
}

}  // namespace

void MenuPopUpTemplates::Register(engine::Templates& templates) {
    templates.Register(std::string(kGameMenuPopUp), BuildGameMenuPopUp);
    templates.Register(std::string(kSettingsPopUp), BuildSettingsPopUp);
    templates.Register(std::string(kCreditsPopUp), BuildCreditsPopUp);
    templates.Register(std::string(kNoticePopUp), BuildNoticePopUp);
}
