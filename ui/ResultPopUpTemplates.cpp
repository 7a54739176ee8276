/*
 * Builds the yes/no question pop-up piece by piece in code and registers its builder under a
 * template name. The builder receives a root object, gives it the canvas and opacity group, and
 * hangs the tree below it: backdrop, panel edge, panel, then the question and the two buttons.
 * Small helpers each add one kind of piece and return what the next step needs. Model, view,
 * controller and fades go on the root last, when the widgets and the group they point to exist.
 */
#include "ui/ResultPopUpTemplates.h"

#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/FadeInAnimation.h"
#include "ui/FadeOutAnimation.h"
#include "ui/InfoOKCancelPopUpController.h"
#include "ui/LocalizedText.h"
#include "ui/PopInAnimation.h"
#include "ui/SizeColorButton.h"

namespace {

// The look of the result pop-ups, in reference pixels on the 1920 x 1080 canvas.
namespace resultlook {
// The fourth number is the opacity: black at 0.62 lets 38 percent of the battle show through.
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
// Used with a minus for No and a plus for Yes. The two stand 460 apart, so buttons 400 wide keep a
// gap of 60; wider buttons need a larger value here.
constexpr float kConfirmButtonX = 230.0f;
constexpr float kConfirmButtonY = 125.0f;
constexpr float kButtonFontSize = 38.0f;
}  // namespace resultlook

engine::Object& AddResultChild(engine::Object& parent, const char* name) {
    return *parent.GetEngine().CreateObject(name, &parent);
}

// Gives an object its box. The position is an offset from the anchors, which stay at the
// component's defaults.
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
    // The label lies over its button's picture, so it must let the press through to the button.
    rect->raycastTarget = false;
    auto* label = object.AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // The LocalizedText sits beside the Text on the label's own object. Without a key none is
    // added, which leaves the caller free to add one.
    if (key != nullptr) object.AddComponent<LocalizedText>()->localizedKey = key;
    return label;
}

// The dimmed screen that keeps taps off the battle, and the framed panel on it.
engine::Object& AddResultPanel(engine::Object& root, engine::Vector2 panelSize) {
    engine::Object& dim = AddResultChild(root, "Backdrop");
    dim.AddComponent<engine::RectTransform>()->Stretch();
    dim.AddComponent<engine::Image>()->SetColor(resultlook::kDimColor);

    engine::Object& edge = AddResultChild(dim, "PanelEdge");
    // The frame is a larger box behind the panel and not an outline, so the edge counts on both
    // sides: a 1040 x 440 panel gets a 1048 x 448 box.
    AddResultBox(edge, {panelSize.x + 2.0f * resultlook::kEdge, panelSize.y + 2.0f * resultlook::kEdge}, {});
    edge.AddComponent<engine::Image>()->SetColor(resultlook::kPanelEdgeColor);
    engine::Object& panel = AddResultChild(edge, "Panel");
    AddResultBox(panel, panelSize, {});
    panel.AddComponent<engine::Image>()->SetColor(resultlook::kPanelColor);
    // Content goes on the panel, so its positions are relative to the panel and not to the screen.
    return panel;
}

// One object carries the box, the picture, the opacity group and the button, with the label as its
// child. The button works on the first three through the pointers set here, so they are created
// before it. isPrimary picks only the colour pair, resting and pressed.
SizeColorButton* AddResultButton(engine::Object& parent, const char* name, engine::Vector2 size,
                                 engine::Vector2 position, bool isPrimary, const char* key, std::string fallback) {
    engine::Object& object = AddResultChild(parent, name);
    auto* rect = AddResultBox(object, size, position);
    auto* image = object.AddComponent<engine::Image>();
    image->SetColor(isPrimary ? resultlook::kPrimaryButtonColor : resultlook::kSecondaryButtonColor);
    auto* group = object.AddComponent<engine::CanvasGroup>();
    // The label's box is 24 narrower and 12 lower than the button, to keep the text off the
    // border: 400 x 96 leaves 376 x 84.
    AddResultLabel(object, "Label", {size.x - 24.0f, size.y - 12.0f}, {}, resultlook::kButtonFontSize,
                   resultlook::kTextColor, engine::Text::Alignment::Center, key, std::move(fallback));
    auto* button = object.AddComponent<SizeColorButton>();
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
    // Returned because AddResultFades later needs this same group.
    return root.AddComponent<engine::CanvasGroup>();
}

// Both fades drive the one group on the root, so backdrop, panel and buttons appear and vanish
// together.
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
    // The question has no fixed key, so the label starts empty; its LocalizedText is added just
    // below and handed to the view.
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
    // These point into the tree built above, so the widgets must stay under this root for as long
    // as the view uses them.
    view->mainText = mainText;
    view->acceptButton = accept;
    view->cancelButton = cancel;
    root.AddComponent<InfoOKCancelPopUpController>()->prority = PopUpPrority::OVERLAP;
    AddResultFades(root, group);
}

}  // namespace

// Has to run before the pop-up is first asked for by this name, since the templates learn of the
// builder only here.
void ResultPopUpTemplates::Register(engine::Templates& templates) {
    templates.Register(std::string(kOkCancelPopUp), BuildInfoOKCancelPopUp);
}
