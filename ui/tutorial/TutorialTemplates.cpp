#include "ui/tutorial/TutorialTemplates.h"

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
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "ui/framework/FadeInAnimation.h"
#include "ui/framework/FadeOutAnimation.h"
#include "ui/framework/LocalizedText.h"
#include "ui/tutorial/TutorialPage.h"
#include "ui/tutorial/TutorialPageScroller.h"
#include "ui/tutorial/TutorialPopUpController.h"

namespace {

// The look of the tutorial pop-up, in reference pixels on the 1920 x 1080 canvas: the picture
// at the top of the panel, the description under it, the dots, then the buttons.
namespace tutoriallook {
constexpr engine::Color kDimColor{0.0f, 0.0f, 0.0f, 0.65f};
constexpr engine::Color kPanelColor{0.08f, 0.10f, 0.16f, 0.98f};
constexpr engine::Color kFrameColor{0.30f, 0.42f, 0.62f, 1.0f};
constexpr engine::Color kTextColor{0.92f, 0.94f, 1.0f, 1.0f};
constexpr engine::Color kButtonColor{0.18f, 0.30f, 0.50f, 1.0f};
constexpr engine::Color kCloseColor{0.20f, 0.50f, 0.34f, 1.0f};
constexpr engine::Color kNumberColor{0.62f, 0.68f, 0.82f, 1.0f};

constexpr engine::Vector2 kPanelSize{1500.0f, 1020.0f};
constexpr float kPictureY = -170.0f;
constexpr float kFrameWidth = 4.0f;
constexpr float kDescriptionY = 245.0f;
constexpr float kDotsY = 368.0f;
constexpr float kDotSize = 22.0f;
constexpr float kButtonsY = 440.0f;
constexpr engine::Vector2 kButtonSize{320.0f, 88.0f};
constexpr float kButtonX = 540.0f;
constexpr float kButtonFontSize = 40.0f;
// The skip button, plainer and smaller, sits in the button row between the previous button and
// the page number.
constexpr engine::Vector2 kSkipSize{250.0f, 72.0f};
constexpr engine::Vector2 kSkipPosition{-235.0f, kButtonsY};
constexpr float kSkipFontSize = 30.0f;
constexpr engine::Color kSkipColor{0.16f, 0.19f, 0.28f, 1.0f};
constexpr float kNumberFontSize = 34.0f;
constexpr float kFadeS = 0.2f;
}  // namespace tutoriallook

engine::Object& AddTutorialChild(engine::Object& parent, const char* name) {
    return *parent.GetEngine().CreateObject(name, &parent);
}

engine::RectTransform* AddTutorialBox(engine::Object& object, engine::Vector2 size, engine::Vector2 position) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Text* AddTutorialText(engine::Object& object, float fontSize, const engine::Color& color) {
    auto* label = object.AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(engine::Text::Alignment::Center);
    return label;
}

engine::Button* AddTutorialButton(engine::Object& panel, const char* name, float x, const engine::Color& color,
                                  const char* key, engine::Vector2 size = tutoriallook::kButtonSize,
                                  float y = tutoriallook::kButtonsY, float fontSize = tutoriallook::kButtonFontSize) {
    engine::Object& button = AddTutorialChild(panel, name);
    AddTutorialBox(button, size, {x, y});
    button.AddComponent<engine::Image>()->SetColor(color);
    auto* pressable = button.AddComponent<engine::Button>();
    UIAudioTrigger::AddTo(button, AudioContainerSettings::AudioLabel::UI_BUTTON_CLICK);
    engine::Object& label = AddTutorialChild(button, "Label");
    label.AddComponent<engine::RectTransform>()->Stretch();
    label.GetComponent<engine::RectTransform>()->raycastTarget = false;
    AddTutorialText(label, fontSize, tutoriallook::kTextColor);
    label.AddComponent<LocalizedText>()->localizedKey = key;
    return pressable;
}

void BuildTutorialPage(engine::Object& root) {
    root.AddComponent<engine::RectTransform>()->Stretch();
    root.GetComponent<engine::RectTransform>()->raycastTarget = false;

    engine::Object& frame = AddTutorialChild(root, "PictureFrame");
    AddTutorialBox(frame,
                   {TutorialTemplates::kPictureWidth + 2.0f * tutoriallook::kFrameWidth,
                    TutorialTemplates::kPictureHeight + 2.0f * tutoriallook::kFrameWidth},
                   {0.0f, tutoriallook::kPictureY})
        ->raycastTarget = false;
    frame.AddComponent<engine::Image>()->SetColor(tutoriallook::kFrameColor);
    engine::Object& picture = AddTutorialChild(frame, "Picture");
    AddTutorialBox(picture, {TutorialTemplates::kPictureWidth, TutorialTemplates::kPictureHeight}, {0.0f, 0.0f})
        ->raycastTarget = false;
    auto* image = picture.AddComponent<engine::Image>();

    engine::Object& description = AddTutorialChild(root, "Description");
    AddTutorialBox(description, {TutorialTemplates::kDescriptionWidth, TutorialTemplates::kDescriptionHeight},
                   {0.0f, tutoriallook::kDescriptionY})
        ->raycastTarget = false;
    auto* text = AddTutorialText(description, TutorialTemplates::kDescriptionFontSize, tutoriallook::kTextColor);
    auto* localized = description.AddComponent<LocalizedText>();
    localized->text = text;

    auto* page = root.AddComponent<TutorialPage>();
    page->infoImage = image;
    page->dscLocalizedText = localized;
}

void BuildTutorialPaginationDot(engine::Object& root) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({tutoriallook::kDotSize, tutoriallook::kDotSize});
    root.AddComponent<engine::Image>()->SetSprite("disc");
    root.AddComponent<engine::Toggle>();
}

void BuildTutorialPopUp(engine::Object& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->sortingOrder = 60;
    // The dimmed screen covers the whole window; the panel stays at its centre.
    root.GetComponent<engine::Canvas>()->fillWindow = true;
    auto* group = root.AddComponent<engine::CanvasGroup>();

    // The dimmed screen keeps taps off the battle or the menu behind the pages.
    engine::Object& dim = AddTutorialChild(root, "Backdrop");
    dim.AddComponent<engine::RectTransform>()->Stretch();
    dim.AddComponent<engine::Image>()->SetColor(tutoriallook::kDimColor);

    engine::Object& panel = AddTutorialChild(dim, "Panel");
    AddTutorialBox(panel, tutoriallook::kPanelSize, {0.0f, 0.0f});
    panel.AddComponent<engine::Image>()->SetColor(tutoriallook::kPanelColor);

    engine::Object& pages = AddTutorialChild(panel, "Pages");
    pages.AddComponent<engine::RectTransform>()->Stretch();
    pages.GetComponent<engine::RectTransform>()->raycastTarget = false;
    auto* scroller = pages.AddComponent<TutorialPageScroller>();

    engine::Object& dots = AddTutorialChild(panel, "Pagination");
    AddTutorialBox(dots, {tutoriallook::kPanelSize.x * 0.5f, tutoriallook::kDotSize}, {0.0f, tutoriallook::kDotsY});

    engine::Object& number = AddTutorialChild(panel, "PageNumber");
    AddTutorialBox(number, {200.0f, tutoriallook::kButtonSize.y}, {0.0f, tutoriallook::kButtonsY})->raycastTarget =
        false;
    auto* numberText = AddTutorialText(number, tutoriallook::kNumberFontSize, tutoriallook::kNumberColor);

    auto* previous = AddTutorialButton(panel, "PreviousButton", -tutoriallook::kButtonX, tutoriallook::kButtonColor,
                                       "GUI_TUTORIAL_PREVIOUS");
    auto* next =
        AddTutorialButton(panel, "NextButton", tutoriallook::kButtonX, tutoriallook::kButtonColor, "GUI_TUTORIAL_NEXT");
    auto* close = AddTutorialButton(panel, "CloseButton", tutoriallook::kButtonX, tutoriallook::kCloseColor,
                                    "GUI_TUTORIAL_CLOSE");
    auto* skip = AddTutorialButton(panel, "SkipButton", tutoriallook::kSkipPosition.x, tutoriallook::kSkipColor,
                                   "GUI_TUTORIAL_SKIP", tutoriallook::kSkipSize, tutoriallook::kSkipPosition.y,
                                   tutoriallook::kSkipFontSize);

    auto* model = root.AddComponent<TutorialPopUpModel>();
    // In a battle the clock stands still while the player reads.
    model->isPauseOnEnable = true;
    auto* view = root.AddComponent<TutorialPopUpView>();
    view->pagePrefab = std::string(TutorialTemplates::kTutorialPage);
    view->pagesParent = &pages;
    view->paginationPrefab = std::string(TutorialTemplates::kTutorialPaginationDot);
    view->paginationParent = &dots;
    view->horizontalScroll = scroller;
    view->nextPageBtn = next;
    view->prevPageBtn = previous;
    view->closeBtn = close;
    view->skipBtn = skip;
    view->pageNumberText = numberText;
    auto* controller = root.AddComponent<TutorialPopUpController>();
    controller->prority = PopUpPrority::MEDIUM;
    auto* fadeIn = root.AddComponent<FadeInAnimation>();
    fadeIn->rootCanvas = group;
    fadeIn->animationDurationS = tutoriallook::kFadeS;
    auto* fadeOut = root.AddComponent<FadeOutAnimation>();
    fadeOut->rootCanvas = group;
    fadeOut->animationDurationS = tutoriallook::kFadeS;
}

}  // namespace

void TutorialTemplates::Register(engine::Templates& templates) {
    templates.Register(std::string(kTutorialPage), BuildTutorialPage);
    templates.Register(std::string(kTutorialPaginationDot), BuildTutorialPaginationDot);
    templates.Register(std::string(kTutorialPopUp), BuildTutorialPopUp);
}
