#include "ui/menu/LvlSelectTemplates.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "content/UIAudioTrigger.h"
#include "content/UILayoutFiles.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/framework/LayoutBuilder.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/SizeButton.h"
#include "ui/menu/MainMenuLvlSelectController.h"
#include "ui/menu/MainMenuLvlSelectTopPanel.h"
#include "ui/menu/ScenarioUIRow.h"

namespace {

using Corvane::GUI::LvlSelect::MainMenuLvlSelectController;
using Corvane::GUI::LvlSelect::MainMenuLvlSelectModel;
using Corvane::GUI::LvlSelect::MainMenuLvlSelectView;
using Corvane::GUI::LvlSelect::ScenarioUIElement;
using Corvane::GUI::LvlSelect::ScenarioUIRow;
using LvlLayoutKind = UILayoutComponent::Kind;

// The pictures a scenario's state puts on its node; the layout holds those it starts with.
constexpr const char* kLvlDoneSprite = "LvlSelect/NodeDone";
constexpr const char* kLvlSavedSprite = "LvlSelect/NodeSaved";
constexpr const char* kLvlLockedSprite = "LvlSelect/NodeLocked";
constexpr const char* kLvlStarOnSprite = "LvlSelect/StarOn";

// The node's outline in each state, and a locked scenario's name, by their names in the theme.
constexpr const char* kLvlOutlineAvailableColor = "LvlSelectOutlineAvailable";
constexpr const char* kLvlOutlineLockedColor = "LvlSelectOutlineLocked";
constexpr const char* kLvlOutlineSavedColor = "LvlSelectOutlineSaved";

const std::array<UILayoutBind, 6> kLvlScreenBinds{{
    {"Viewport", std::nullopt},
    {"Viewport/Content", LvlLayoutKind::CanvasGroup},
    {"Viewport/Content/Connections", std::nullopt},
    {"TopPanel", std::nullopt},
    {"TopPanel/BackButton", LvlLayoutKind::Image},
    {"TopPanel/StarsInfo", LvlLayoutKind::Text},
}};

const std::array<UILayoutBind, 12> kLvlRowBinds{{
    {"ScenarioElement", std::nullopt},
    {"ScenarioElement/Outline", LvlLayoutKind::Image},
    {"ScenarioElement/Outline", LvlLayoutKind::Clickable},
    {"ScenarioElement/Outline/Body", LvlLayoutKind::Image},
    {"ScenarioElement/Outline/Index", LvlLayoutKind::Text},
    {"ScenarioElement/Outline/Locker", std::nullopt},
    {"ScenarioElement/Stars", std::nullopt},
    {"ScenarioElement/Stars/FirstStar", LvlLayoutKind::Image},
    {"ScenarioElement/Stars/SecondStar", LvlLayoutKind::Image},
    {"ScenarioElement/Stars/ThirdStar", LvlLayoutKind::Image},
    {"ScenarioElement/Name", LvlLayoutKind::LocalizedText},
    {"ScenarioElement/StarTimes", LvlLayoutKind::Text},
}};

const std::array<UILayoutBind, 1> kLvlConnectionBinds{{
    {"", LvlLayoutKind::Line},
}};

// The colours a scenario's states give its node, from the theme; an open scenario's name keeps
// the colour its layout gives it.
void ApplyLvlRowTheme(UILayoutFiles& files, const UILayout& layout, ScenarioUIElement& element) {
    element.outlineAvailableColor = files.ThemeColor(kLvlOutlineAvailableColor);
    element.outlineLockedColor = files.ThemeColor(kLvlOutlineLockedColor);
    element.outlineSavedColor = files.ThemeColor(kLvlOutlineSavedColor);
    if (const UILayoutNode* name = layout.root.At("ScenarioElement/Name")) {
        if (const UILayoutComponent* text = name->Find(LvlLayoutKind::Text); text != nullptr && text->color) {
            element.scenarioNameColor = *text->color;
        }
    }
}

// Read again, the row's layout puts back the pictures and colours of a scenario that has just
// been built: the row takes the theme's state colours again and enters its state anew.
class LvlSelectRowRestyle : public engine::Component, public LayoutReloadListener {
public:
    ScenarioUIRow* row = nullptr;

    void OnLayoutReloaded(UILayoutFiles& files) override {
        if (row == nullptr || row->scenarioElement == nullptr) return;
        ScenarioUIElement& element = *row->scenarioElement;
        if (const UILayout* layout = files.Layout(LvlSelectTemplates::kScenarioRow)) {
            ApplyLvlRowTheme(files, *layout, element);
        }
        const ScenarioInfo info = element.CachedInfo();
        row->SetInfo(info, element.Listener());
    }
};

void BuildScenarioRow(UILayoutFiles& files, engine::Object& root) {
    const UILayout& layout = files.Layout(LvlSelectTemplates::kScenarioRow, kLvlRowBinds);
    const LayoutParts parts = BuildLayout(root, layout);

    engine::Object& ring = *parts.Node("ScenarioElement/Outline");
    auto* stars = parts.Node("ScenarioElement/Stars")->AddComponent<StarsDisplayElement>();
    stars->availableStarSprite = kLvlStarOnSprite;
    stars->firstStar = parts.Get<engine::Image>("ScenarioElement/Stars/FirstStar");
    stars->secondStar = parts.Get<engine::Image>("ScenarioElement/Stars/SecondStar");
    stars->thirdStar = parts.Get<engine::Image>("ScenarioElement/Stars/ThirdStar");
    // An unlit star is the picture the layout starts the stars with.
    stars->lockedStarSprite = stars->firstStar->Sprite();

    auto* localized = parts.Get<LocalizedText>("ScenarioElement/Name");
    localized->text = parts.Get<engine::Text>("ScenarioElement/Name");

    engine::Object& elementObject = *parts.Node("ScenarioElement");
    auto* element = elementObject.AddComponent<ScenarioUIElement>();
    element->scenarioName = localized;
    element->starTimesText = parts.Get<engine::Text>("ScenarioElement/StarTimes");
    element->lvlIndexText = parts.Get<engine::Text>("ScenarioElement/Outline/Index");
    element->lockerIconObj = parts.Node("ScenarioElement/Outline/Locker");
    element->starsDisplayer = stars;
    element->outlineImg = ring.GetComponent<engine::Image>();
    element->mainImg = parts.Get<engine::Image>("ScenarioElement/Outline/Body");
    element->button = ring.GetComponent<engine::Button>();
    element->availableLvlSprite = kLvlDoneSprite;
    element->savedLvlSprite = kLvlSavedSprite;
    element->lockedLvlSprite = kLvlLockedSprite;
    ApplyLvlRowTheme(files, layout, *element);

    auto* row = root.AddComponent<ScenarioUIRow>();
    row->scenarioElement = element;
    // The element's width: the sideways shift keeps the whole element inside the row.
    const UILayoutNode* elementNode = layout.root.At("ScenarioElement");
    row->shiftMargin = {static_cast<int>(std::lround(elementNode->size.x)), 0};
    root.AddComponent<LvlSelectRowRestyle>()->row = row;
}

void BuildConnection(UILayoutFiles& files, engine::Object& root) {
    BuildLayout(root, files.Layout(LvlSelectTemplates::kConnection, kLvlConnectionBinds));
}

void BuildLvlSelectScreen(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts = BuildLayout(root, files.Layout(LvlSelectTemplates::kLvlSelectScreen, kLvlScreenBinds));

    // The header lies above the path: rows scrolled under it are hidden and do not take taps.
    engine::Object& header = *parts.Node("TopPanel");
    engine::Object& back = *parts.Node("TopPanel/BackButton");
    auto* backButton = back.AddComponent<SizeButton>();
    UIAudioTrigger::AddTo(back, AudioContainerSettings::AudioLabel::UI_BUTTON_CLICK, backButton->OnClick());
    backButton->rootRect = back.GetComponent<engine::RectTransform>();
    auto* panel = header.AddComponent<MainMenuLvlSelectTopPanel>();
    panel->starsInfo = parts.Get<engine::Text>("TopPanel/StarsInfo");
    panel->backButton = backButton;

    root.AddComponent<MainMenuLvlSelectModel>();
    auto* view = root.AddComponent<MainMenuLvlSelectView>();
    view->scenariosContent = parts.Get<engine::RectTransform>("Viewport/Content");
    view->scenarioRowPrefab = std::string(LvlSelectTemplates::kScenarioRow);
    view->connectionRendererPrefab = std::string(LvlSelectTemplates::kConnection);
    // Lines join element positions; the layout raises this parent as far as the round button
    // sits above its element's centre, so they run through the buttons' centres.
    view->connectionsParent = parts.Node("Viewport/Content/Connections");
    view->topPanelRef = &header;
    view->contentGroup = parts.Get<engine::CanvasGroup>("Viewport/Content");
    root.AddComponent<MainMenuLvlSelectController>();
}

}  // namespace

void LvlSelectTemplates::Register(engine::Templates& templates) {
    Register(templates, std::make_shared<UILayoutFiles>());
}

void LvlSelectTemplates::Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files) {
    templates.Register(std::string(kLvlSelectScreen),
                       [files](engine::Object& root) { BuildLvlSelectScreen(*files, root); });
    templates.Register(std::string(kScenarioRow), [files](engine::Object& root) { BuildScenarioRow(*files, root); });
    templates.Register(std::string(kConnection), [files](engine::Object& root) { BuildConnection(*files, root); });
}
