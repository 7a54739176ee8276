#include "ui/battle/BattleHudTemplates.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "content/UIAudioTrigger.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Templates.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/battle/BattleHudSettings.h"
#include "ui/battle/BattleLookSettings.h"
#include "ui/battle/BottomPanelController.h"
#include "ui/battle/BottomPanelModel.h"
#include "ui/battle/BottomPanelView.h"
#include "ui/battle/GameUIInputController.h"
#include "ui/battle/LeftVerticalPanelController.h"
#include "ui/battle/LeftVerticalPanelModel.h"
#include "ui/battle/LeftVerticalPanelView.h"
#include "ui/battle/PauseBanner.h"
#include "ui/battle/RecentreButtonController.h"
#include "ui/battle/SelectionOverlay.h"
#include "ui/battle/TopPanelController.h"
#include "ui/battle/TopPanelUIModel.h"
#include "ui/battle/TopPanelUIView.h"
#include "ui/battle/UpgradeUIElement.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/SizeButton.h"
#include "ui/framework/ValueToggle.h"

namespace {

constexpr float kHudButtonScale = 1.08f;

engine::Object& HudChild(engine::Object& parent, const char* name) { return *parent.Registry().Create(name, &parent); }

// A box anchored at a point of its parent (0..1 each way), moved by offset from there.
engine::RectTransform* HudRect(engine::Object& object, engine::Vector2 anchor, engine::Vector2 offset,
                               engine::Vector2 size) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->SetAnchoredPosition(offset);
    rect->SetSizeDelta(size);
    return rect;
}

engine::Text* HudLabel(engine::Object& parent, const char* name, engine::Vector2 offset, engine::Vector2 size,
                       float fontSize, const engine::Color& color) {
    engine::Object& object = HudChild(parent, name);
    HudRect(object, {0.5f, 0.5f}, offset, size)->raycastTarget = false;
    auto* text = object.AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    return text;
}

// A whole-screen root that lets the pointer through; the panels inside catch it.
void HudScreenRoot(engine::Object& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->Stretch();
    rect->raycastTarget = false;
}

ValueToggle* HudToggle(engine::Object& parent, const std::string& name, engine::Vector2 offset, engine::Vector2 size,
                       float value, const std::string& caption, float fontSize, const BattleHudSettings& settings) {
    engine::Object& object = *parent.Registry().Create(name, &parent);
    HudRect(object, {0.5f, 0.5f}, offset, size);
    auto* background = object.AddComponent<engine::Image>();
    engine::Text* label = HudLabel(object, "Label", {}, size, fontSize, settings.textColor);
    label->SetText(caption);
    auto* toggle = object.AddComponent<ValueToggle>();
    UIAudioTrigger::AddTo(object, AudioContainerSettings::AudioLabel::UI_BUTTON_CLICK, toggle->OnValueChanged);
    toggle->SetValue(value);
    toggle->label = label;
    toggle->background = background;
    toggle->onTextColor = settings.textColor;
    toggle->offTextColor = settings.dimTextColor;
    toggle->onBackgroundColor = settings.selectedButtonColor;
    toggle->offBackgroundColor = settings.buttonColor;
    return toggle;
}

std::string HudNumber(float value) {
    return std::nearbyint(value) == value ? fmt::format("{}", static_cast<int>(value)) : fmt::format("{:.1f}", value);
}

void BuildTopPanel(engine::Object& root, const BattleHudSettings& settings) {
    const BattleHudSettings::TopPanel& top = settings.topPanel;
    HudScreenRoot(root);

    engine::Object& strip = HudChild(root, "Strip");
    HudRect(strip, {0.5f, 0.0f}, {0.0f, top.margin + top.size.y * 0.5f}, top.size);
    strip.AddComponent<engine::Image>()->SetColor(settings.panelColor);

    // The clock on the left of the strip, the speeds on the right.
    const float clockX = -top.size.x * 0.5f + top.margin + top.clockWidth * 0.5f;
    engine::Text* clock =
        HudLabel(strip, "Clock", {clockX, 0.0f}, {top.clockWidth, top.size.y}, top.clockFontSize, settings.textColor);
    clock->SetText("00:00:000");

    auto* view = root.AddComponent<TopPanelUIView>();
    view->timeCounterText = clock;
    const float count = static_cast<float>(settings.gameSpeeds.size());
    const float step = top.speedButtonSize.x + top.speedButtonSpacing;
    const float speedsRight = top.size.x * 0.5f - top.margin;
    for (std::size_t i = 0; i < settings.gameSpeeds.size(); ++i) {
        const float speed = settings.gameSpeeds[i];
        const float x = speedsRight - (count - static_cast<float>(i)) * step + top.speedButtonSpacing +
                        top.speedButtonSize.x * 0.5f;
        ValueToggle* toggle = HudToggle(strip, fmt::format("Speed{}", i), {x, 0.0f}, top.speedButtonSize, speed,
                                        "\xC3\x97" + HudNumber(speed), top.speedFontSize, settings);
        toggle->SetIsOnWithoutNotify(i == 0);
        view->SpeedToggles().Toggles().push_back(toggle);
    }

    engine::Object& menu = HudChild(root, "MenuButton");
    auto* menuRect = HudRect(menu, {1.0f, 0.0f},
                             {-(top.margin + top.menuButtonSize.x * 0.5f), top.margin + top.menuButtonSize.y * 0.5f},
                             top.menuButtonSize);
    menu.AddComponent<engine::Image>()->SetColor(settings.panelColor);
    HudLabel(menu, "Label", {}, top.menuButtonSize, top.menuFontSize, settings.textColor)->SetText("\xE2\x89\xA1");
    auto* button = menu.AddComponent<SizeButton>();
    UIAudioTrigger::AddTo(menu, AudioContainerSettings::AudioLabel::UI_BUTTON_CLICK, button->OnClick());
    button->rootRect = menuRect;
    button->targetScale = kHudButtonScale;
    view->menuButton = button;
    view->pauseBanner =
        PauseBanner::AddTo(root, 2.0f * top.margin + top.size.y, settings.panelColor, settings.textColor);

    auto* model = root.AddComponent<TopPanelUIModel>();
    model->gameSpeeds = settings.gameSpeeds;
    root.AddComponent<TopPanelController>();
}

void BuildLeftVerticalPanel(engine::Object& root, const BattleHudSettings& settings) {
    const BattleHudSettings::PercentPanel& left = settings.percentPanel;
    HudScreenRoot(root);
    const float count = static_cast<float>(left.values.size());
    const float height = count * left.toggleHeight + (count + 1.0f) * left.spacing;
    const float width = left.width;

    engine::Object& column = HudChild(root, "Column");
    HudRect(column, {0.0f, 0.5f}, {left.margin + width * 0.5f, 0.0f}, {width, height});
    column.AddComponent<engine::Image>()->SetColor(settings.panelColor);

    root.AddComponent<LeftVerticalPanelModel>();
    auto* view = root.AddComponent<LeftVerticalPanelView>();
    const engine::Vector2 toggleSize{width - 2.0f * left.spacing, left.toggleHeight};
    for (std::size_t i = 0; i < left.values.size(); ++i) {
        const float value = left.values[i];
        const float y = -height * 0.5f + left.spacing + left.toggleHeight * 0.5f +
                        static_cast<float>(i) * (left.toggleHeight + left.spacing);
        ValueToggle* toggle = HudToggle(column, fmt::format("Percent{}", i), {0.0f, y}, toggleSize, value,
                                        HudNumber(value) + "%", left.fontSize, settings);
        toggle->SetIsOnWithoutNotify(value == left.startValue);
        view->TogglesCollection().push_back(toggle);
    }
    root.AddComponent<LeftVerticalPanelController>();
}

// Hidden until a mode element asks for it; above the panel and never in the pointer's way, so
// that it cannot take the hover from the element it explains.
void BuildModeInfoBox(engine::Object& root, BottomPanelView& view, const BattleHudSettings& settings) {
    constexpr int kInfoLines = 4;
    const BattleHudSettings::ModePanel& modes = settings.modePanel;
    engine::Object& box = HudChild(root, "ModeInfo");
    auto* boxRect = HudRect(box, {0.0f, 0.0f}, {}, {modes.infoWidth, 200.0f});
    boxRect->raycastTarget = false;
    box.AddComponent<engine::Image>()->SetColor(modes.infoColor);
    const engine::Vector2 textSize{modes.infoWidth - 2.0f * modes.infoPadding, modes.infoFontSize * 1.35f};
    view.infoName = HudLabel(box, "Name", {}, {textSize.x, modes.infoNameFontSize * 1.3f}, modes.infoNameFontSize,
                             settings.textColor);
    view.infoPrice = HudLabel(box, "Price", {}, textSize, modes.infoFontSize, modes.currentUpgradeStatusIconColor);
    view.infoName->SetAlignment(engine::Text::Alignment::Left);
    view.infoPrice->SetAlignment(engine::Text::Alignment::Left);
    for (int i = 0; i < kInfoLines; ++i) {
        engine::Text* line =
            HudLabel(box, fmt::format("Line{}", i).c_str(), {}, textSize, modes.infoFontSize, settings.dimTextColor);
        line->SetAlignment(engine::Text::Alignment::Left);
        view.infoLines.push_back(line);
    }
    view.infoBox = boxRect;
    view.infoGap = modes.infoGap;
    view.infoPadding = modes.infoPadding;
    view.infoNameHeight = modes.infoNameFontSize * 1.3f;
    view.infoLineHeight = modes.infoFontSize * 1.35f;
    view.infoLineLetters = static_cast<std::size_t>(modes.infoLineLetters);
    box.SetActive(false);
}

void BuildBottomPanel(engine::Object& root, const BattleHudSettings& settings) {
    const BattleHudSettings::ModePanel& modes = settings.modePanel;
    HudScreenRoot(root);
    const float height = modes.elementSize.y + 2.0f * modes.margin;
    const float width = modes.elementSize.x + 2.0f * modes.margin;

    engine::Object& row = HudChild(root, "Row");
    auto* rowRect = modes.vertical
                        ? HudRect(row, {1.0f, 0.5f}, {-(modes.margin + width * 0.5f), 0.0f}, {width, height})
                        : HudRect(row, {0.5f, 1.0f}, {0.0f, -(modes.margin + height * 0.5f)}, {width, height});
    row.AddComponent<engine::Image>()->SetColor(settings.panelColor);

    engine::Object& content = HudChild(row, "Content");
    auto* contentRect = content.AddComponent<engine::RectTransform>();
    contentRect->Stretch();
    contentRect->raycastTarget = false;

    engine::Object& empty = HudChild(row, "EmptyInfo");
    HudRect(empty, {0.5f, 0.5f}, {}, {4.0f * modes.elementSize.x, modes.elementSize.y})->raycastTarget = false;
    auto* emptyText = empty.AddComponent<engine::Text>();
    emptyText->SetFontSize(modes.emptyInfoFontSize);
    emptyText->SetColor(settings.dimTextColor);
    emptyText->SetText("\xE2\x80\x94");
    empty.AddComponent<LocalizedText>()->localizedKey = "GUI_NO_MODES";
    empty.SetActive(false);

    root.AddComponent<BottomPanelModel>();
    auto* view = root.AddComponent<BottomPanelView>();
    view->upgradesContent = &content;
    view->upgradeElementPrefab = std::string(BattleHudTemplates::kUpgradeElement);
    view->emptyInfo = &empty;
    view->background = rowRect;
    view->vertical = modes.vertical;
    view->elementSize = modes.elementSize;
    view->spacing = modes.spacing;
    view->margin = modes.margin;
    view->noAvaibleStatusIconColor = modes.noAvaibleStatusIconColor;
    view->noAvaibleStatusPriceColor = modes.noAvaibleStatusPriceColor;
    view->currentUpgradeStatusIconColor = modes.currentUpgradeStatusIconColor;
    BuildModeInfoBox(root, *view, settings);
    root.AddComponent<BottomPanelController>();
}

void BuildUpgradeElement(engine::Object& root, const BattleHudSettings& settings) {
    const BattleHudSettings::ModePanel& modes = settings.modePanel;
    auto* rect = HudRect(root, {0.5f, 0.5f}, {}, modes.elementSize);
    root.AddComponent<engine::Image>()->SetColor(settings.buttonColor);

    const float iconY = -modes.elementSize.y * 0.5f + modes.iconSize * 0.5f + 6.0f;
    engine::Object& icon = HudChild(root, "Icon");
    HudRect(icon, {0.5f, 0.5f}, {0.0f, iconY}, {modes.iconSize, modes.iconSize})->raycastTarget = false;
    auto* iconImage = icon.AddComponent<engine::Image>();

    const float priceHeight = modes.elementSize.y - modes.iconSize - 12.0f;
    const float priceY = modes.elementSize.y * 0.5f - priceHeight * 0.5f - 4.0f;
    engine::Text* price = HudLabel(root, "Price", {0.0f, priceY}, {modes.elementSize.x, priceHeight},
                                   modes.priceFontSize, settings.textColor);

    engine::Object& locked = HudChild(root, "Locked");
    HudRect(locked, {0.5f, 0.5f}, {0.0f, iconY}, {modes.iconSize * 0.5f, modes.iconSize * 0.5f})->raycastTarget = false;
    locked.AddComponent<engine::Image>()->SetSprite("Modes/Locked");
    locked.SetActive(false);

    auto* element = root.AddComponent<UpgradeUIElement>();
    element->rootRect = rect;
    element->targetScale = kHudButtonScale;
    element->upgradeImage = iconImage;
    element->priceText = price;
    element->lockedIcon = &locked;
    element->noAvaibleStatusIconColor = modes.noAvaibleStatusIconColor;
    element->noAvaibleStatusPriceColor = modes.noAvaibleStatusPriceColor;
    element->currentUpgradeStatusIconColor = modes.currentUpgradeStatusIconColor;
}

void BuildSelectionLine(engine::Object& root, const BattleHudSettings& settings) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->width = settings.dragLine.width;
    line->color = settings.dragLine.color;
    root.SetActive(false);
}

void BuildBattleHud(engine::Object& root) {
    // The canvas spans the whole window, so the panels sit at its edges on any shape of screen;
    // only its panels catch the pointer.
    root.AddComponent<engine::RectTransform>()->raycastTarget = false;
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->sortingOrder = 10;
    canvas->fillWindow = true;
    engine::Engine& engine = root.GetEngine();
    engine.Instantiate(BattleHudTemplates::kTopPanel, &root);
    engine.Instantiate(BattleHudTemplates::kLeftVerticalPanel, &root);
    engine.Instantiate(BattleHudTemplates::kBottomPanel, &root);
    engine.Instantiate(RecentreButtonController::kTemplateName, &root);
}

}  // namespace

void BattleHudTemplates::Register(engine::Templates& templates) { Register(templates, BattleHudSettings::Instance()); }

void BattleHudTemplates::Register(engine::Templates& templates, const BattleHudSettings& settings) {
    const BattleHudSettings* hud = &settings;
    templates.Register(std::string(kBattleHud), BuildBattleHud);
    templates.Register(std::string(kTopPanel), [hud](engine::Object& root) { BuildTopPanel(root, *hud); });
    templates.Register(std::string(kLeftVerticalPanel),
                       [hud](engine::Object& root) { BuildLeftVerticalPanel(root, *hud); });
    templates.Register(std::string(kBottomPanel), [hud](engine::Object& root) { BuildBottomPanel(root, *hud); });
    templates.Register(std::string(kUpgradeElement), [hud](engine::Object& root) { BuildUpgradeElement(root, *hud); });
    templates.Register(std::string(kSelectionLine), [hud](engine::Object& root) { BuildSelectionLine(root, *hud); });
    templates.Register(std::string(SelectionOverlay::kTemplateName),
                       [](engine::Object& root) { SelectionOverlay::Build(root, BattleLookSettings::Instance()); });
    templates.Register(std::string(RecentreButtonController::kTemplateName),
                       [hud](engine::Object& root) { RecentreButtonController::Build(root, *hud); });
    templates.Register(std::string(kGameUIInput), [](engine::Object& root) {
        auto* input = root.AddComponent<GameUIInputController>();
        input->selectionVisualizationLinePrefab = std::string(kSelectionLine);
        input->selectionOverlayPrefab = std::string(SelectionOverlay::kTemplateName);
        input->refusedLineColor = BattleLookSettings::Instance().dragFeedback.refusedLineColor;
        input->refusedLineWidth = BattleLookSettings::Instance().dragFeedback.refusedLineWidth;
    });
}
