#include "ui/popups/ResultPopUpTemplates.h"

#include <array>
#include <string>
#include <utility>

#include "content/UIAudioTrigger.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/framework/FadeInAnimation.h"
#include "ui/framework/FadeOutAnimation.h"
#include "ui/popups/InfoOKCancelPopUpController.h"
#include "ui/framework/LocalizedText.h"
#include "ui/popups/LosePopUpController.h"
#include "ui/framework/SizeColorButton.h"
#include "ui/popups/StartElementInfo.h"
#include "ui/framework/TimedNote.h"
#include "ui/popups/WinPopUpController.h"

namespace {

// The look of the result pop-ups, in reference pixels on the 1920 x 1080 canvas.
namespace resultlook {
constexpr engine::Color kDimColor{0.0f, 0.0f, 0.0f, 0.62f};
constexpr engine::Color kPanelColor{0.07f, 0.09f, 0.15f, 0.97f};
constexpr engine::Color kPanelEdgeColor{0.30f, 0.40f, 0.62f, 1.0f};
constexpr engine::Color kTitleColor{0.86f, 0.91f, 1.0f, 1.0f};
constexpr engine::Color kTextColor{0.90f, 0.93f, 1.0f, 1.0f};
constexpr engine::Color kPrimaryButtonColor{0.20f, 0.44f, 0.78f, 1.0f};
constexpr engine::Color kPrimaryPressedColor{0.32f, 0.58f, 0.95f, 1.0f};
constexpr engine::Color kSecondaryButtonColor{0.18f, 0.22f, 0.33f, 1.0f};
constexpr engine::Color kSecondaryPressedColor{0.28f, 0.34f, 0.50f, 1.0f};
constexpr float kEdge = 4.0f;
constexpr float kButtonScale = 1.05f;
constexpr float kFadeS = 0.2f;

constexpr int kConfirmSortingOrder = 80;
constexpr engine::Vector2 kConfirmPanelSize{1040.0f, 440.0f};
constexpr engine::Vector2 kConfirmTextSize{940.0f, 170.0f};
constexpr float kConfirmTextY = -70.0f;
constexpr float kConfirmFontSize = 42.0f;
constexpr engine::Vector2 kConfirmButtonSize{400.0f, 96.0f};
constexpr float kConfirmButtonX = 230.0f;
constexpr float kConfirmButtonY = 125.0f;
constexpr float kButtonFontSize = 34.0f;

constexpr int kResultSortingOrder = 60;
constexpr engine::Vector2 kWinPanelSize{1160.0f, 1000.0f};
constexpr engine::Vector2 kLosePanelSize{1320.0f, 900.0f};
constexpr float kTitleFontSize = 60.0f;
constexpr engine::Vector2 kTitleSize{1100.0f, 84.0f};
constexpr float kTitleInset = 70.0f;
constexpr float kStarsY = 215.0f;
constexpr float kStarSpacing = 240.0f;
constexpr engine::Vector2 kStarSize{220.0f, 170.0f};
constexpr engine::Vector2 kStarImageSize{104.0f, 104.0f};
constexpr float kStarImageY = -28.0f;
constexpr engine::Vector2 kStarTimeSize{220.0f, 48.0f};
constexpr float kStarTimeY = 58.0f;
constexpr float kRowFontSize = 34.0f;
constexpr float kRowsY = 330.0f;
constexpr float kRowStep = 50.0f;
constexpr engine::Vector2 kRowLabelSize{480.0f, 48.0f};
constexpr float kRowLabelX = -140.0f;
constexpr engine::Vector2 kRowValueSize{260.0f, 48.0f};
constexpr float kRowValueX = 250.0f;
constexpr engine::Vector2 kSummaryChartSize{640.0f, 220.0f};
constexpr float kSummaryChartInset = 580.0f;
constexpr engine::Vector2 kWideButtonSize{400.0f, 80.0f};
constexpr engine::Vector2 kMainButtonSize{400.0f, 96.0f};
constexpr float kButtonColumnX = 215.0f;
constexpr float kWinExtrasY = 262.0f;
constexpr float kWinMainY = 368.0f;
constexpr engine::Vector2 kCountdownSize{80.0f, 80.0f};
constexpr float kCountdownX = 470.0f;
constexpr float kCountdownFontSize = 52.0f;
constexpr engine::Vector2 kLoseButtonSize{380.0f, 96.0f};
constexpr float kLoseButtonSpacing = 410.0f;
constexpr float kLoseButtonsY = 330.0f;
// The line under the buttons that says no advert could be shown.
constexpr engine::Vector2 kNoteSize{1040.0f, 44.0f};
constexpr float kNoteFontSize = 30.0f;
constexpr float kWinNoteY = 455.0f;
constexpr float kLoseNoteY = 410.0f;
constexpr engine::Color kNoteColor{1.0f, 0.86f, 0.46f, 1.0f};
constexpr engine::Color kStarTimeColor{1.0f, 0.86f, 0.46f, 1.0f};
constexpr engine::Color kLabelColor{0.66f, 0.72f, 0.86f, 1.0f};
constexpr engine::Color kWinTitleColor{1.0f, 0.86f, 0.40f, 1.0f};
constexpr engine::Color kLoseTitleColor{1.0f, 0.52f, 0.46f, 1.0f};
constexpr engine::Color kCountdownColor{1.0f, 0.86f, 0.40f, 1.0f};
}  // namespace resultlook

engine::Object& AddResultChild(engine::Object& parent, const char* name) {
    return *parent.GetEngine().CreateObject(name, &parent);
}

engine::RectTransform* AddResultBox(engine::Object& object, engine::Vector2 size, engine::Vector2 position) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// A label in a box; with a key it shows the key's text in the current language, with `text`
// until the language manager has one.
engine::Text* AddResultLabel(engine::Object& parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                             float fontSize, const engine::Color& color, engine::Text::Alignment alignment,
                             const char* key = nullptr, std::string text = {}) {
    engine::Object& object = AddResultChild(parent, name);
    auto* rect = AddResultBox(object, size, position);
    rect->raycastTarget = false;
    auto* label = object.AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    if (key != nullptr) object.AddComponent<LocalizedText>()->localizedKey = key;
    return label;
}

// A hidden line at `y` on the panel, shown for a moment by the root's TimedNote.
TimedNote* AddResultNote(engine::Object& root, engine::Object& panel, float y) {
    engine::Text* line = AddResultLabel(panel, "AdvertNote", resultlook::kNoteSize, {0.0f, y},
                                        resultlook::kNoteFontSize, resultlook::kNoteColor,
                                        engine::Text::Alignment::Center);
    line->GetObject().SetActive(false);
    auto* note = root.AddComponent<TimedNote>();
    note->text = line;
    return note;
}

// The dimmed screen that keeps taps off the battle, and the framed panel on it.
engine::Object& AddResultPanel(engine::Object& root, engine::Vector2 panelSize) {
    engine::Object& dim = AddResultChild(root, "Backdrop");
    dim.AddComponent<engine::RectTransform>()->Stretch();
    dim.AddComponent<engine::Image>()->SetColor(resultlook::kDimColor);

    engine::Object& edge = AddResultChild(dim, "PanelEdge");
    AddResultBox(edge, {panelSize.x + 2.0f * resultlook::kEdge, panelSize.y + 2.0f * resultlook::kEdge}, {});
    edge.AddComponent<engine::Image>()->SetColor(resultlook::kPanelEdgeColor);
    engine::Object& panel = AddResultChild(edge, "Panel");
    AddResultBox(panel, panelSize, {});
    panel.AddComponent<engine::Image>()->SetColor(resultlook::kPanelColor);
    return panel;
}

SizeColorButton* AddResultButton(engine::Object& parent, const char* name, engine::Vector2 size,
                                 engine::Vector2 position, bool isPrimary, const char* key, std::string fallback) {
    engine::Object& object = AddResultChild(parent, name);
    auto* rect = AddResultBox(object, size, position);
    auto* image = object.AddComponent<engine::Image>();
    image->SetColor(isPrimary ? resultlook::kPrimaryButtonColor : resultlook::kSecondaryButtonColor);
    auto* group = object.AddComponent<engine::CanvasGroup>();
    AddResultLabel(object, "Label", {size.x - 24.0f, size.y - 12.0f}, {}, resultlook::kButtonFontSize,
                   resultlook::kTextColor, engine::Text::Alignment::Center, key, std::move(fallback));
    auto* button = object.AddComponent<SizeColorButton>();
    UIAudioTrigger::AddTo(object, AudioContainerSettings::AudioLabel::UI_BUTTON_CLICK, button->OnClick());
    button->rootRect = rect;
    button->rootImage = image;
    button->rootCanvasGroup = group;
    button->selectedColor = isPrimary ? resultlook::kPrimaryPressedColor : resultlook::kSecondaryPressedColor;
    button->targetScale = resultlook::kButtonScale;
    return button;
}

// Canvas, opacity group, fade in and out: what every result pop-up's root carries.
engine::CanvasGroup* SetUpResultRoot(engine::Object& root, int sortingOrder) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    // The dimmed screen covers the whole window; the panel stays at its centre.
    root.GetComponent<engine::Canvas>()->fillWindow = true;
    return root.AddComponent<engine::CanvasGroup>();
}

void AddResultFades(engine::Object& root, engine::CanvasGroup* group) {
    auto* fadeIn = root.AddComponent<FadeInAnimation>();
    fadeIn->rootCanvas = group;
    fadeIn->animationDurationS = resultlook::kFadeS;
    auto* fadeOut = root.AddComponent<FadeOutAnimation>();
    fadeOut->rootCanvas = group;
    fadeOut->animationDurationS = resultlook::kFadeS;
}

void BuildInfoOKCancelPopUp(engine::Object& root) {
    engine::CanvasGroup* group = SetUpResultRoot(root, resultlook::kConfirmSortingOrder);
    engine::Object& panel = AddResultPanel(root, resultlook::kConfirmPanelSize);
    engine::Text* question =
        AddResultLabel(panel, "MainText", resultlook::kConfirmTextSize, {0.0f, resultlook::kConfirmTextY},
                       resultlook::kConfirmFontSize, resultlook::kTextColor, engine::Text::Alignment::Center);
    auto* mainText = question->GetObject().AddComponent<LocalizedText>();
    SizeColorButton* cancel =
        AddResultButton(panel, "CancelButton", resultlook::kConfirmButtonSize,
                        {-resultlook::kConfirmButtonX, resultlook::kConfirmButtonY}, false, "GUI_NO", "No");
    SizeColorButton* accept =
        AddResultButton(panel, "AcceptButton", resultlook::kConfirmButtonSize,
                        {resultlook::kConfirmButtonX, resultlook::kConfirmButtonY}, true, "GUI_YES", "Yes");

    root.AddComponent<InfoOKCancelPopUpModel>();
    auto* view = root.AddComponent<InfoOkCancelPopUpView>();
    view->mainText = mainText;
    view->acceptButton = accept;
    view->cancelButton = cancel;
    root.AddComponent<InfoOKCancelPopUpController>()->prority = PopUpPrority::OVERLAP;
    AddResultFades(root, group);
}

// The widgets both results share: title, stars, the time rows and the summary's place.
struct ResultParts {
    engine::Object* panel = nullptr;
    std::array<StartElementInfo*, 3> stars{};
    engine::Text* mainTime = nullptr;
    engine::Text* devTime = nullptr;
    engine::RectTransform* summaryChart = nullptr;
};

StartElementInfo* AddResultStar(engine::Object& parent, const char* name, float x) {
    engine::Object& star = AddResultChild(parent, name);
    AddResultBox(star, resultlook::kStarSize, {x, 0.0f})->raycastTarget = false;
    engine::Object& image = AddResultChild(star, "Image");
    AddResultBox(image, resultlook::kStarImageSize, {0.0f, resultlook::kStarImageY})->raycastTarget = false;
    auto* starImage = image.AddComponent<engine::Image>();
    engine::Text* time = AddResultLabel(star, "Time", resultlook::kStarTimeSize, {0.0f, resultlook::kStarTimeY},
                                        resultlook::kRowFontSize, resultlook::kStarTimeColor,
                                        engine::Text::Alignment::Center, nullptr, "00:00");
    auto* element = star.AddComponent<StartElementInfo>();
    element->starImageRoot = starImage;
    element->timeText = time;
    element->SetLockedStatus();
    return element;
}

// One "label ... value" row of the table under the stars; returns the value.
engine::Text* AddResultRow(engine::Object& panel, const char* name, int row, const char* labelKey,
                           std::string labelFallback) {
    const float y = -panel.GetComponent<engine::RectTransform>()->sizeDelta.y * 0.5f + resultlook::kRowsY +
                    static_cast<float>(row) * resultlook::kRowStep;
    engine::Object& rowObject = AddResultChild(panel, name);
    AddResultBox(rowObject, {resultlook::kRowLabelSize.x + resultlook::kRowValueSize.x, resultlook::kRowLabelSize.y},
                 {0.0f, y})
        ->raycastTarget = false;
    const float rowLeft = -(resultlook::kRowLabelSize.x + resultlook::kRowValueSize.x) * 0.5f;
    AddResultLabel(rowObject, "Label", resultlook::kRowLabelSize, {rowLeft + resultlook::kRowLabelSize.x * 0.5f, 0.0f},
                   resultlook::kRowFontSize, resultlook::kLabelColor, engine::Text::Alignment::Left, labelKey,
                   std::move(labelFallback));
    return AddResultLabel(rowObject, "Value", resultlook::kRowValueSize,
                          {-rowLeft - resultlook::kRowValueSize.x * 0.5f, 0.0f}, resultlook::kRowFontSize,
                          resultlook::kTextColor, engine::Text::Alignment::Right, nullptr, "00:00");
}

ResultParts AddResultParts(engine::Object& root, engine::Vector2 panelSize, const char* titleKey,
                           std::string titleFallback, const engine::Color& titleColor) {
    ResultParts parts;
    parts.panel = &AddResultPanel(root, panelSize);
    engine::Object& panel = *parts.panel;
    const float top = -panelSize.y * 0.5f;
    AddResultLabel(panel, "Title", resultlook::kTitleSize, {0.0f, top + resultlook::kTitleInset},
                   resultlook::kTitleFontSize, titleColor, engine::Text::Alignment::Center, titleKey,
                   std::move(titleFallback));

    engine::Object& stars = AddResultChild(panel, "Stars");
    AddResultBox(stars, {3.0f * resultlook::kStarSpacing, resultlook::kStarSize.y}, {0.0f, top + resultlook::kStarsY})
        ->raycastTarget = false;
    parts.stars = {AddResultStar(stars, "FirstStar", -resultlook::kStarSpacing),
                   AddResultStar(stars, "SecondStar", 0.0f),
                   AddResultStar(stars, "ThirdStar", resultlook::kStarSpacing)};
    parts.mainTime = AddResultRow(panel, "TimeRow", 0, "GUI_RESULT_TIME", "Your time");
    parts.devTime = AddResultRow(panel, "DevTimeRow", 1, "GUI_RESULT_DEV_TIME", "Developers' time");

    engine::Object& chart = AddResultChild(panel, "SummaryChart");
    parts.summaryChart =
        AddResultBox(chart, resultlook::kSummaryChartSize, {0.0f, top + resultlook::kSummaryChartInset});
    parts.summaryChart->raycastTarget = false;
    return parts;
}

void BuildWinPopUp(engine::Object& root) {
    engine::CanvasGroup* group = SetUpResultRoot(root, resultlook::kResultSortingOrder);
    ResultParts parts =
        AddResultParts(root, resultlook::kWinPanelSize, "GUI_WIN_TITLE", "Victory!", resultlook::kWinTitleColor);
    engine::Object& panel = *parts.panel;
    engine::Text* kPoints = AddResultRow(panel, "KPointsRow", 2, "GUI_RESULT_KPOINTS", "K-points earned");
    kPoints->SetText("0");

    const float x = resultlook::kButtonColumnX;
    SizeColorButton* share = AddResultButton(panel, "ShareButton", resultlook::kWideButtonSize,
                                             {-x, resultlook::kWinExtrasY}, false, "GUI_SHARE", "Share");
    SizeColorButton* advert =
        AddResultButton(panel, "AdvertButton", resultlook::kWideButtonSize, {x, resultlook::kWinExtrasY}, false,
                        "GUI_RESULT_AD_BONUS", "Bonus K-points");
    SizeColorButton* exit = AddResultButton(panel, "ExitButton", resultlook::kMainButtonSize,
                                            {-x, resultlook::kWinMainY}, false, "GUI_MENU_MAIN_MENU", "Main menu");
    SizeColorButton* next = AddResultButton(panel, "NextButton", resultlook::kMainButtonSize,
                                            {x, resultlook::kWinMainY}, true, "GUI_WIN_NEXT", "Next scenario");
    engine::Text* countdown = AddResultLabel(
        panel, "NextDelay", resultlook::kCountdownSize, {resultlook::kCountdownX, resultlook::kWinMainY},
        resultlook::kCountdownFontSize, resultlook::kCountdownColor, engine::Text::Alignment::Center, nullptr, "5");

    root.AddComponent<WinPopUpModel>();
    auto* view = root.AddComponent<WinPopUpVIew>();
    view->kPointsValueText = kPoints;
    view->mainTimeText = parts.mainTime;
    view->devTimeText = parts.devTime;
    view->nextLvlDelayTimeText = countdown;
    view->nextLvlButton = next;
    view->firstStarElement = parts.stars[0];
    view->secondStarElement = parts.stars[1];
    view->thirdStarElement = parts.stars[2];
    view->exitButton = exit;
    view->shareButton = share;
    view->adButton = advert;
    view->summaryChartArea = parts.summaryChart;
    view->advertNote = AddResultNote(root, panel, resultlook::kWinNoteY);
    root.AddComponent<WinPopUpController>()->prority = PopUpPrority::HIGH;
    AddResultFades(root, group);
}

void BuildLosePopUp(engine::Object& root) {
    engine::CanvasGroup* group = SetUpResultRoot(root, resultlook::kResultSortingOrder);
    ResultParts parts =
        AddResultParts(root, resultlook::kLosePanelSize, "GUI_LOSE_TITLE", "Defeat", resultlook::kLoseTitleColor);
    engine::Object& panel = *parts.panel;
    const float step = resultlook::kLoseButtonSpacing;
    SizeColorButton* exit =
        AddResultButton(panel, "ExitButton", resultlook::kLoseButtonSize, {-step, resultlook::kLoseButtonsY}, false,
                        "GUI_MENU_MAIN_MENU", "Main menu");
    SizeColorButton* scenarios =
        AddResultButton(panel, "ScenariosButton", resultlook::kLoseButtonSize, {0.0f, resultlook::kLoseButtonsY}, false,
                        "GUI_SCENARIOS", "Scenarios");
    SizeColorButton* retry = AddResultButton(panel, "RetryButton", resultlook::kLoseButtonSize,
                                             {step, resultlook::kLoseButtonsY}, true, "GUI_MENU_RETRY", "Retry");

    root.AddComponent<LosePopUpModel>();
    auto* view = root.AddComponent<LosePopUpView>();
    view->mainTimeText = parts.mainTime;
    view->devTimeText = parts.devTime;
    view->firstStarElement = parts.stars[0];
    view->secondStarElement = parts.stars[1];
    view->thirdStarElement = parts.stars[2];
    view->exitButton = exit;
    view->retryButton = retry;
    view->scenarioSelectButton = scenarios;
    view->summaryChartArea = parts.summaryChart;
    view->advertNote = AddResultNote(root, panel, resultlook::kLoseNoteY);
    auto* controller = root.AddComponent<LosePopUpController>();
    controller->prority = PopUpPrority::HIGH;
    controller->infoPopBodyText = "GUI_SKIP_LVL_INFO";
    AddResultFades(root, group);
}

}  // namespace

void ResultPopUpTemplates::Register(engine::Templates& templates) {
    templates.Register(std::string(kOkCancelPopUp), BuildInfoOKCancelPopUp);
    templates.Register(std::string(kWinPopUp), BuildWinPopUp);
    templates.Register(std::string(kLosePopUp), BuildLosePopUp);
}
