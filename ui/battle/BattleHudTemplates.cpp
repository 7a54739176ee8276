/*
 * Registers the battle interface's templates, each as a builder function that receives the new
 * root object when the template is instantiated. A panel's builder draws its layout onto the root,
 * collects the parts by path, hands them to a view component, and adds the controller last, when
 * the view and model it belongs with are already on the object. The canvas builder instantiates
 * the panels and the recentre button by name as its children, so those names must be registered
 * before the canvas is instantiated. The builders share one set of layout files, captured by the
 * registered functions.
 */
#include "ui/battle/BattleHudTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "content/UIAudioTrigger.h"
#include "content/UILayoutFiles.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/drawing/LineRenderer.h"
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
#include "ui/framework/LayoutBuilder.h"
#include "ui/framework/SizeButton.h"
#include "ui/framework/ValueToggle.h"

namespace {

using HudKind = UILayoutComponent::Kind;

// The lines of a mode's effect the info box holds.
constexpr std::size_t kHudModeInfoLines = 4;

// Whole values lose their decimals, others keep one: 2 gives "2", 1.5 gives "1.5", and 0.96 gives
// "1.0" because it is not whole before rounding. A whole value must fit an int for the cast.
std::string HudNumber(float value) {
    return std::nearbyint(value) == value ? fmt::format("{}", static_cast<int>(value)) : fmt::format("{:.1f}", value);
}

// A button that grows while pressed, on a node the layout drew.
SizeButton* AddHudPressable(UILayoutFiles& files, engine::Object& object) {
    auto* button = object.AddComponent<SizeButton>();
    UIAudioTrigger::AddTo(object, AudioContainerSettings::AudioLabel::UI_BUTTON_CLICK, button->OnClick());
    button->rootRect = object.GetComponent<engine::RectTransform>();
    button->targetScale = files.ThemeSize("HudPressScale");
    return button;
}

// Gives each toggle of a row the number it stands for and its caption; a row the layout holds
// fewer or more toggles than numbers for pairs them from the first.
std::vector<ValueToggle*> HudValueRow(const LayoutParts& parts, std::string_view path, const std::vector<float>& values,
                                      const std::string& prefix, const std::string& suffix) {
    std::vector<ValueToggle*> toggles = parts.All<ValueToggle>(path);
    // Taking the smaller count means the resize can only shorten the list, so it never adds null
    // pointers. With 5 toggles and 3 values, the last two toggles get no number and are not
    // returned, so the callers never add them to their view.
    toggles.resize(std::min(toggles.size(), values.size()));
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        toggles[i]->SetValue(values[i]);
        // A toggle without a label still carries its value and stays in the row; it only lacks a
        // caption.
        if (toggles[i]->label != nullptr) toggles[i]->label->SetText(prefix + HudNumber(values[i]) + suffix);
    }
    return toggles;
}

void BuildHudCanvas(UILayoutFiles& files, engine::Object& root) {
    // The canvas spans the whole window, so the panels sit at its edges on any shape of screen;
    // only its panels catch the pointer.
    BuildLayout(root, files.Layout(BattleHudTemplates::kBattleHud, {}));
    // The panels are templates of their own, so each of these calls runs the builder registered
    // under that name, with the canvas root as parent.
    engine::Engine& engine = root.GetEngine();
    engine.Instantiate(BattleHudTemplates::kTopPanel, &root);
    engine.Instantiate(BattleHudTemplates::kLeftVerticalPanel, &root);
    engine.Instantiate(BattleHudTemplates::kBottomPanel, &root);
    engine.Instantiate(RecentreButtonController::kTemplateName, &root);
}

// The binds list the parts this builder looks up below, by path, with the component kind it
// expects and, for a row, how many it wants. With the default settings the speed row asks for
// three toggles. A path changed here must change in the lookups below and in the layout too.
void BuildTopPanel(UILayoutFiles& files, const BattleHudSettings& settings, engine::Object& root) {
    const std::vector<UILayoutBind> binds{
        {"Strip/Clock", HudKind::Text},
        {"Strip/Speed", HudKind::ValueToggle, settings.gameSpeeds.size()},
        {"MenuButton", HudKind::Image},
        {"PauseBanner/Box", HudKind::Image},
    };
    const LayoutParts parts = BuildLayout(root, files.Layout(BattleHudTemplates::kTopPanel, binds));
    auto* view = root.AddComponent<TopPanelUIView>();
    view->timeCounterText = parts.Get<engine::Text>("Strip/Clock");
    const std::vector<ValueToggle*> speeds = HudValueRow(parts, "Strip/Speed", settings.gameSpeeds, "\xC3\x97", "");
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        // The first speed of the list starts switched on. No notification is sent, as the model
        // and controller are added only further down, and the look is refreshed explicitly once
        // the state is set.
        speeds[i]->SetIsOnWithoutNotify(i == 0);
        speeds[i]->RefreshLook();
        view->SpeedToggles().Toggles().push_back(speeds[i]);
    }
    // The menu button and the banner are both optional here: if the layout has no such node, the
    // view's field keeps its initial value, so code that uses these fields has to allow for that.
    if (engine::Object* menu = parts.Node("MenuButton")) view->menuButton = AddHudPressable(files, *menu);
    if (engine::Object* banner = parts.Node("PauseBanner")) {
        view->pauseBanner = banner->AddComponent<PauseBanner>();
        view->pauseBanner->box = parts.Node("PauseBanner/Box");
    }

    auto* model = root.AddComponent<TopPanelUIModel>();
    // The model takes the full list of speeds, even when the row had fewer toggles than speeds and
    // the view therefore offers only the first ones.
    model->gameSpeeds = settings.gameSpeeds;
    root.AddComponent<TopPanelController>();
}

void BuildLeftVerticalPanel(UILayoutFiles& files, const BattleHudSettings& settings, engine::Object& root) {
    const BattleHudSettings::PercentPanel& shares = settings.percentPanel;
    // The number of shares decides how many toggles are asked of the layout; the default settings
    // ask for five.
    const std::array<UILayoutBind, 1> binds{{{"Column/Percent", HudKind::ValueToggle, shares.values.size()}}};
    const LayoutParts parts = BuildLayout(root, files.Layout(BattleHudTemplates::kLeftVerticalPanel, binds));
    root.AddComponent<LeftVerticalPanelModel>();
    auto* view = root.AddComponent<LeftVerticalPanelView>();
    for (ValueToggle* toggle : HudValueRow(parts, "Column/Percent", shares.values, "", "%")) {
        // Exact comparison works because a toggle holds a number taken unchanged from the same
        // list. With 10, 25, 50, 75 and 100 and a start of 100, the last toggle is on. A start
        // value that is not in the list, such as 60, leaves every toggle off, and a share listed
        // twice would switch on both.
        toggle->SetIsOnWithoutNotify(toggle->Value() == shares.startValue);
        toggle->RefreshLook();
        view->TogglesCollection().push_back(toggle);
    }
    root.AddComponent<LeftVerticalPanelController>();
}

// The parts of a mode element. They are shared because the element's layout is requested twice: by
// the bottom panel, which needs only its size, and by the element's own builder.
const std::array<UILayoutBind, 3> kHudUpgradeElementBinds{{
    {"Icon", HudKind::Image},
    {"Price", HudKind::Text},
    {"Locked", HudKind::Image},
}};

// Builds the frame of the mode row and its info box, and measures the layout for the view. The
// mode elements are not created here: the view only gets the name of their template and the node
// meant to hold them. Parts bound without a kind are used below purely as nodes.
void BuildBottomPanel(UILayoutFiles& files, engine::Object& root) {
    const std::array<UILayoutBind, 7> binds{{
        {"Row", HudKind::Image},
        {"Row/Content", std::nullopt},
        {"Row/EmptyInfo", std::nullopt},
        {"ModeInfo", HudKind::Image},
        {"ModeInfo/Name", HudKind::Text},
        {"ModeInfo/Price", HudKind::Text},
        {"ModeInfo/Line", HudKind::Text, kHudModeInfoLines},
    }};
    // Kept by reference, because sizes and anchors are read from its nodes after the build. It has
    // to stay valid across the second layout request below, the one for the mode element.
    const UILayout& layout = files.Layout(BattleHudTemplates::kBottomPanel, binds);
    const LayoutParts parts = BuildLayout(root, layout);
    root.AddComponent<BottomPanelModel>();
    auto* view = root.AddComponent<BottomPanelView>();
    view->upgradesContent = parts.Node("Row/Content");
    view->upgradeElementPrefab = std::string(BattleHudTemplates::kUpgradeElement);
    view->emptyInfo = parts.Node("Row/EmptyInfo");
    view->background = parts.Get<engine::RectTransform>("Row");
    // The elements' size is the element's layout; the panel's margin is what the row's box
    // leaves around one element, and a row at a side edge of the screen is a column.
    view->elementSize = files.Layout(BattleHudTemplates::kUpgradeElement, kHudUpgradeElementBinds).root.size;
    // The row counts as a column only when both horizontal anchors sit on the same side edge, 0 or
    // 1. Anchors of 0.5 and 0.5, or 0 stretched to 1, give a horizontal row. The margin is
    // measured across the row's direction: a horizontal row 120 high around an element 100 high
    // gives (120 - 100) * 0.5 = 10 on each side. Without a "Row" node the view keeps its own
    // values.
    if (const UILayoutNode* row = layout.root.At("Row")) {
        view->vertical = row->anchorMin.x == row->anchorMax.x && (row->anchorMin.x == 0.0f || row->anchorMin.x == 1.0f);
        view->margin =
            view->vertical ? (row->size.x - view->elementSize.x) * 0.5f : (row->size.y - view->elementSize.y) * 0.5f;
    }
    view->spacing = files.ThemeSize("HudModeSpacing");
    view->noAvaibleStatusIconColor = files.ThemeColor("HudModeUnavailableIcon");
    view->noAvaibleStatusPriceColor = files.ThemeColor("HudModeUnavailablePrice");
    view->currentUpgradeStatusIconColor = files.ThemeColor("HudModeCurrent");

    // Hidden until a mode element asks for it; above the panel and never in the pointer's way,
    // so that it cannot take the hover from the element it explains.
    view->infoBox = parts.Get<engine::RectTransform>("ModeInfo");
    view->infoName = parts.Get<engine::Text>("ModeInfo/Name");
    view->infoPrice = parts.Get<engine::Text>("ModeInfo/Price");
    view->infoLines = parts.All<engine::Text>("ModeInfo/Line");
    view->infoGap = files.ThemeSize("HudModeInfoGap");
    // The info box's measures come from the layout's nodes, so resizing them there needs no change
    // here. The padding assumes the name is centred in the box: a box 320 wide with a name 300
    // wide gives 10 on each side. One line's height stands for all the lines, and a missing node
    // leaves the matching measure as the view had it.
    const UILayoutNode* box = layout.root.At("ModeInfo");
    const UILayoutNode* name = layout.root.At("ModeInfo/Name");
    const UILayoutNode* line = layout.root.At("ModeInfo/Line");
    if (box != nullptr && name != nullptr) view->infoPadding = (box->size.x - name->size.x) * 0.5f;
    if (name != nullptr) view->infoNameHeight = name->size.y;
    if (line != nullptr) view->infoLineHeight = line->size.y;
    // The lower bound of 1 guards the conversion, since a negative float has no defined value as
    // an unsigned count, and it keeps room for at least one letter. Fractions are cut off: 28.6
    // becomes 28, and 0 becomes 1.
    view->infoLineLetters = static_cast<std::size_t>(std::max(1.0f, files.ThemeSize("HudModeInfoLineLetters")));
    root.AddComponent<BottomPanelController>();
}

void BuildUpgradeElement(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts =
        BuildLayout(root, files.Layout(BattleHudTemplates::kUpgradeElement, kHudUpgradeElementBinds));
    // The element reacts to presses by itself, using its own rectangle and the same press scale as
    // the HUD's buttons. It does not go through AddHudPressable, so this builder attaches no click
    // sound.
    auto* element = root.AddComponent<UpgradeUIElement>();
    element->rootRect = root.GetComponent<engine::RectTransform>();
    element->targetScale = files.ThemeSize("HudPressScale");
    element->upgradeImage = parts.Get<engine::Image>("Icon");
    element->priceText = parts.Get<engine::Text>("Price");
    element->lockedIcon = parts.Node("Locked");
    // These are the same theme entries the bottom panel's view receives; renaming one means
    // changing both builders.
    element->noAvaibleStatusIconColor = files.ThemeColor("HudModeUnavailableIcon");
    element->noAvaibleStatusPriceColor = files.ThemeColor("HudModeUnavailablePrice");
    element->currentUpgradeStatusIconColor = files.ThemeColor("HudModeCurrent");
}

// The template's name is also its layout's name, and the whole root acts as the button, not a
// child node.
void BuildRecentreButton(UILayoutFiles& files, engine::Object& root) {
    BuildLayout(root, files.Layout(RecentreButtonController::kTemplateName, {}));
    SizeButton* pressable = AddHudPressable(files, root);
    root.AddComponent<RecentreButtonController>()->button = pressable;
}

void BuildSelectionLine(UILayoutFiles& files, engine::Object& root) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->width = files.ThemeSize("HudDragLineWidth");
    line->color = files.ThemeColor("HudDragLine");
    // The line starts inactive, so whoever instantiates it has to activate it before it can show.
    root.SetActive(false);
}

}  // namespace

void BattleHudTemplates::Register(engine::Templates& templates) { Register(templates, BattleHudSettings::Instance()); }

void BattleHudTemplates::Register(engine::Templates& templates, const BattleHudSettings& settings) {
    Register(templates, settings, std::make_shared<UILayoutFiles>());
}

void BattleHudTemplates::Register(engine::Templates& templates, const BattleHudSettings& settings,
                                  std::shared_ptr<UILayoutFiles> files) {
    // The builders run long after this call has returned, so they hold the settings by pointer and
    // the layout files by shared ownership. The files live as long as any registered builder still
    // refers to them.
    const BattleHudSettings* hud = &settings;
    // Adapts builders that need only the layout files. The inner function copies the pointer and
    // the shared files, so nothing in it refers to this call's locals. The top and left panels are
    // registered directly because their builders also take the settings.
    const auto add = [&](std::string_view name, void (*build)(UILayoutFiles&, engine::Object&)) {
        templates.Register(std::string(name), [files, build](engine::Object& root) { build(*files, root); });
    };
    add(kBattleHud, BuildHudCanvas);
    templates.Register(std::string(kTopPanel),
                       [files, hud](engine::Object& root) { BuildTopPanel(*files, *hud, root); });
    templates.Register(std::string(kLeftVerticalPanel),
                       [files, hud](engine::Object& root) { BuildLeftVerticalPanel(*files, *hud, root); });
    add(kBottomPanel, BuildBottomPanel);
    add(kUpgradeElement, BuildUpgradeElement);
    add(kSelectionLine, BuildSelectionLine);
    add(RecentreButtonController::kTemplateName, BuildRecentreButton);
    // The look settings are asked for when the overlay is instantiated, not at registration.
    templates.Register(std::string(SelectionOverlay::kTemplateName),
                       [](engine::Object& root) { SelectionOverlay::Build(root, BattleLookSettings::Instance()); });
    templates.Register(std::string(kGameUIInput), [](engine::Object& root) {
        auto* input = root.AddComponent<GameUIInputController>();
        // The controller gets template names, not objects, so both names must be registered by the
        // time it instantiates them. The colour and width of a refused drag come from the look
        // settings, while the ordinary line takes its own from the theme in BuildSelectionLine.
        input->selectionVisualizationLinePrefab = std::string(kSelectionLine);
        input->selectionOverlayPrefab = std::string(SelectionOverlay::kTemplateName);
        input->refusedLineColor = BattleLookSettings::Instance().dragFeedback.refusedLineColor;
        input->refusedLineWidth = BattleLookSettings::Instance().dragFeedback.refusedLineWidth;
    });
}
