#include "ui/menu/LvlSelectTemplates.h"

#include <memory>
#include <string>

#include "content/UIAudioTrigger.h"
#include "content/UILayoutFiles.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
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

// The look of the level select, in reference pixels on the 1920 x 1080 canvas.
namespace lvllook {
constexpr engine::Color kScreenShade{0.02f, 0.03f, 0.07f, 0.45f};
constexpr engine::Color kHeaderColor{0.05f, 0.07f, 0.13f, 1.0f};
constexpr engine::Color kHeaderEdgeColor{0.32f, 0.52f, 0.9f, 0.8f};
constexpr engine::Color kTitleColor{0.86f, 0.91f, 1.0f, 1.0f};
constexpr engine::Color kStarsTextColor{1.0f, 0.86f, 0.42f, 1.0f};
constexpr engine::Color kIndexColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kPathColor{0.42f, 0.56f, 0.86f, 0.75f};

constexpr engine::Color kOutlineAvailable{0.45f, 0.88f, 1.0f, 1.0f};
constexpr engine::Color kOutlineLocked{0.42f, 0.46f, 0.56f, 1.0f};
constexpr engine::Color kOutlineSaved{1.0f, 0.74f, 0.28f, 1.0f};
constexpr engine::Color kScenarioName{0.9f, 0.94f, 1.0f, 1.0f};
// Under the name, so the path behind the button never runs through the letters.
constexpr engine::Color kNamePlate{0.04f, 0.06f, 0.12f, 0.9f};

constexpr const char* kRingSprite = "LvlSelect/NodeRing";
constexpr const char* kOpenSprite = "LvlSelect/NodeOpen";
constexpr const char* kDoneSprite = "LvlSelect/NodeDone";
constexpr const char* kSavedSprite = "LvlSelect/NodeSaved";
constexpr const char* kLockedSprite = "LvlSelect/NodeLocked";
constexpr const char* kLockerSprite = "LvlSelect/Locker";
constexpr const char* kStarOnSprite = "LvlSelect/StarOn";
constexpr const char* kStarOffSprite = "LvlSelect/StarOff";
constexpr const char* kBackSprite = "LvlSelect/Back";

constexpr float kHeaderHeight = 150.0f;
constexpr float kHeaderEdge = 4.0f;
constexpr float kBackSize = 104.0f;
constexpr float kSideInset = 70.0f;
constexpr float kTitleFontSize = 64.0f;
constexpr engine::Vector2 kTitleBox{900.0f, 90.0f};
constexpr float kStarsFontSize = 56.0f;
constexpr engine::Vector2 kStarsBox{200.0f, 80.0f};
constexpr float kStarsGap = 14.0f;
constexpr float kHeaderStarSize = 72.0f;

constexpr engine::Vector2 kRowSize{1180.0f, 280.0f};
// The name box's width: the shift keeps the whole box inside the row.
constexpr int kShiftMarginX = 480;
constexpr engine::Vector2 kElementSize{480.0f, 240.0f};
constexpr float kNodeY = -45.0f;
constexpr float kRingSize = 150.0f;
constexpr float kBodySize = 122.0f;
constexpr float kIndexFontSize = 54.0f;
constexpr float kLockerSize = 64.0f;
constexpr float kStarsY = 55.0f;
constexpr float kStarSize = 40.0f;
constexpr float kStarStep = 48.0f;
constexpr float kNameY = 98.0f;
constexpr engine::Vector2 kNameBox{440.0f, 40.0f};
constexpr float kNameFontSize = 30.0f;
constexpr float kPathWidth = 10.0f;
// The star times, on a plate of their own just under the name's.
constexpr float kStarTimesY = 134.0f;
constexpr engine::Vector2 kStarTimesBox{440.0f, 32.0f};
constexpr float kStarTimesFontSize = 25.0f;
}  // namespace lvllook

engine::Object& AddLvlChild(engine::Object& parent, const char* name) {
    return *parent.GetEngine().CreateObject(name, &parent);
}

engine::RectTransform* AddLvlBox(engine::Object& object, engine::Vector2 size, engine::Vector2 position) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Image* AddLvlPicture(engine::Object& parent, const char* name, const char* sprite, engine::Vector2 size,
                             engine::Vector2 position) {
    engine::Object& object = AddLvlChild(parent, name);
    AddLvlBox(object, size, position)->raycastTarget = false;
    auto* image = object.AddComponent<engine::Image>();
    image->SetSprite(sprite);
    return image;
}

engine::Text* AddLvlText(engine::Object& object, float fontSize, const engine::Color& color,
                         engine::Text::Alignment alignment) {
    auto* label = object.AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    return label;
}

void BuildScenarioRow(UILayoutFiles& files, engine::Object& root) {
    auto* rowRect = root.AddComponent<engine::RectTransform>();
    rowRect->SetSizeDelta(lvllook::kRowSize);
    rowRect->raycastTarget = false;

    engine::Object& elementObject = AddLvlChild(root, "ScenarioElement");
    AddLvlBox(elementObject, lvllook::kElementSize, {})->raycastTarget = false;

    // The ring is the button: the whole round node takes the tap.
    engine::Object& ring = AddLvlChild(elementObject, "Outline");
    AddLvlBox(ring, {lvllook::kRingSize, lvllook::kRingSize}, {0.0f, lvllook::kNodeY});
    auto* outline = ring.AddComponent<engine::Image>();
    outline->SetSprite(lvllook::kRingSprite);
    auto* button = ring.AddComponent<engine::Button>();
    UIAudioTrigger::AddTo(ring, AudioContainerSettings::AudioLabel::LVL_SELECT);
    engine::Image* body =
        AddLvlPicture(ring, "Body", lvllook::kOpenSprite, {lvllook::kBodySize, lvllook::kBodySize}, {});

    engine::Object& index = AddLvlChild(ring, "Index");
    AddLvlBox(index, {lvllook::kBodySize, lvllook::kBodySize}, {})->raycastTarget = false;
    auto* indexText = AddLvlText(index, lvllook::kIndexFontSize, lvllook::kIndexColor, engine::Text::Alignment::Center);

    engine::Image* locker =
        AddLvlPicture(ring, "Locker", lvllook::kLockerSprite, {lvllook::kLockerSize, lvllook::kLockerSize}, {});
    locker->GetObject().SetActive(false);

    engine::Object& starsObject = AddLvlChild(elementObject, "Stars");
    AddLvlBox(starsObject, {3.0f * lvllook::kStarStep, lvllook::kStarSize}, {0.0f, lvllook::kStarsY})->raycastTarget =
        false;
    auto* stars = starsObject.AddComponent<StarsDisplayElement>();
    stars->availableStarSprite = lvllook::kStarOnSprite;
    stars->lockedStarSprite = lvllook::kStarOffSprite;
    const engine::Vector2 starSize{lvllook::kStarSize, lvllook::kStarSize};
    stars->firstStar =
        AddLvlPicture(starsObject, "FirstStar", lvllook::kStarOffSprite, starSize, {-lvllook::kStarStep, 0.0f});
    stars->secondStar = AddLvlPicture(starsObject, "SecondStar", lvllook::kStarOffSprite, starSize, {});
    stars->thirdStar =
        AddLvlPicture(starsObject, "ThirdStar", lvllook::kStarOffSprite, starSize, {lvllook::kStarStep, 0.0f});
    starsObject.SetActive(false);

    engine::Object& name = AddLvlChild(elementObject, "Name");
    AddLvlBox(name, lvllook::kNameBox, {0.0f, lvllook::kNameY})->raycastTarget = false;
    name.AddComponent<engine::Image>()->SetColor(lvllook::kNamePlate);
    auto* nameText = AddLvlText(name, lvllook::kNameFontSize, lvllook::kScenarioName, engine::Text::Alignment::Center);
    auto* localized = name.AddComponent<LocalizedText>();
    localized->text = nameText;

    engine::Object& times = AddLvlChild(elementObject, "StarTimes");
    AddLvlBox(times, lvllook::kStarTimesBox, {0.0f, lvllook::kStarTimesY})->raycastTarget = false;
    times.AddComponent<engine::Image>()->SetColor(lvllook::kNamePlate);
    auto* timesText = AddLvlText(times, lvllook::kStarTimesFontSize, files.ThemeColor("LvlStarTimes"),
                                 engine::Text::Alignment::Center);
    times.SetActive(false);

    auto* element = elementObject.AddComponent<ScenarioUIElement>();
    element->scenarioName = localized;
    element->starTimesText = timesText;
    element->lvlIndexText = indexText;
    element->lockerIconObj = &locker->GetObject();
    element->starsDisplayer = stars;
    element->outlineImg = outline;
    element->mainImg = body;
    element->button = button;
    element->outlineAvailableColor = lvllook::kOutlineAvailable;
    element->outlineLockedColor = lvllook::kOutlineLocked;
    element->outlineSavedColor = lvllook::kOutlineSaved;
    element->scenarioNameColor = lvllook::kScenarioName;
    element->availableLvlSprite = lvllook::kDoneSprite;
    element->savedLvlSprite = lvllook::kSavedSprite;
    element->lockedLvlSprite = lvllook::kLockedSprite;

    auto* row = root.AddComponent<ScenarioUIRow>();
    row->scenarioElement = element;
    row->shiftMargin = {lvllook::kShiftMarginX, 0};
}

void BuildConnection(engine::Object& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->raycastTarget = false;
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->width = lvllook::kPathWidth;
    line->color = lvllook::kPathColor;
}

engine::Object& BuildHeader(engine::Object& root) {
    engine::Object& header = AddLvlChild(root, "TopPanel");
    auto* headerRect = header.AddComponent<engine::RectTransform>();
    headerRect->anchorMin = {0.0f, 0.0f};
    headerRect->anchorMax = {1.0f, 0.0f};
    headerRect->SetSizeDelta({0.0f, lvllook::kHeaderHeight});
    headerRect->SetAnchoredPosition({0.0f, lvllook::kHeaderHeight * 0.5f});
    // Opaque, and above the path: rows scrolled under it are hidden and do not take taps.
    header.AddComponent<engine::Image>()->SetColor(lvllook::kHeaderColor);

    engine::Object& edge = AddLvlChild(header, "Edge");
    auto* edgeRect = edge.AddComponent<engine::RectTransform>();
    edgeRect->anchorMin = {0.0f, 1.0f};
    edgeRect->anchorMax = {1.0f, 1.0f};
    edgeRect->SetSizeDelta({0.0f, lvllook::kHeaderEdge});
    edgeRect->raycastTarget = false;
    edge.AddComponent<engine::Image>()->SetColor(lvllook::kHeaderEdgeColor);

    engine::Object& back = AddLvlChild(header, "BackButton");
    auto* backRect = back.AddComponent<engine::RectTransform>();
    backRect->anchorMin = {0.0f, 0.5f};
    backRect->anchorMax = {0.0f, 0.5f};
    backRect->SetSizeDelta({lvllook::kBackSize, lvllook::kBackSize});
    backRect->SetAnchoredPosition({lvllook::kSideInset + lvllook::kBackSize * 0.5f, 0.0f});
    back.AddComponent<engine::Image>()->SetSprite(lvllook::kBackSprite);
    auto* backButton = back.AddComponent<SizeButton>();
    UIAudioTrigger::AddTo(back, AudioContainerSettings::AudioLabel::UI_BUTTON_CLICK, backButton->OnClick());
    backButton->rootRect = backRect;

    engine::Object& title = AddLvlChild(header, "Title");
    AddLvlBox(title, lvllook::kTitleBox, {})->raycastTarget = false;
    auto* titleText = AddLvlText(title, lvllook::kTitleFontSize, lvllook::kTitleColor, engine::Text::Alignment::Center);
    titleText->SetText("Campaign");
    title.AddComponent<LocalizedText>()->localizedKey = "GUI_LVL_SELECT_TITLE";

    // The star, then the count read from it rightwards.
    engine::Object& starIcon = AddLvlChild(header, "StarsIcon");
    auto* iconRect = starIcon.AddComponent<engine::RectTransform>();
    iconRect->anchorMin = {1.0f, 0.5f};
    iconRect->anchorMax = {1.0f, 0.5f};
    iconRect->SetSizeDelta({lvllook::kHeaderStarSize, lvllook::kHeaderStarSize});
    iconRect->SetAnchoredPosition(
        {-(lvllook::kSideInset + lvllook::kStarsBox.x + lvllook::kStarsGap + lvllook::kHeaderStarSize * 0.5f), 0.0f});
    iconRect->raycastTarget = false;
    starIcon.AddComponent<engine::Image>()->SetSprite(lvllook::kStarOnSprite);

    engine::Object& starsText = AddLvlChild(header, "StarsInfo");
    auto* starsRect = starsText.AddComponent<engine::RectTransform>();
    starsRect->anchorMin = {1.0f, 0.5f};
    starsRect->anchorMax = {1.0f, 0.5f};
    starsRect->SetSizeDelta(lvllook::kStarsBox);
    starsRect->SetAnchoredPosition({-(lvllook::kSideInset + lvllook::kStarsBox.x * 0.5f), 0.0f});
    starsRect->raycastTarget = false;
    auto* starsInfo =
        AddLvlText(starsText, lvllook::kStarsFontSize, lvllook::kStarsTextColor, engine::Text::Alignment::Left);

    auto* panel = header.AddComponent<MainMenuLvlSelectTopPanel>();
    panel->starsInfo = starsInfo;
    panel->backButton = backButton;
    return header;
}

void BuildLvlSelectScreen(engine::Object& root) {
    root.AddComponent<engine::RectTransform>()->Stretch();
    auto* shade = root.AddComponent<engine::Image>();
    shade->SetColor(lvllook::kScreenShade);

    engine::Object& viewport = AddLvlChild(root, "Viewport");
    auto* viewportRect = viewport.AddComponent<engine::RectTransform>();
    viewportRect->Stretch();
    viewportRect->SetSizeDelta({0.0f, -lvllook::kHeaderHeight});
    viewportRect->SetAnchoredPosition({0.0f, lvllook::kHeaderHeight * 0.5f});

    engine::Object& content = AddLvlChild(viewport, "Content");
    auto* contentRect = content.AddComponent<engine::RectTransform>();
    contentRect->Stretch();
    contentRect->raycastTarget = false;
    auto* contentGroup = content.AddComponent<engine::CanvasGroup>();

    // First under the content, so the path is drawn behind the buttons.
    engine::Object& connections = AddLvlChild(content, "Connections");
    auto* connectionsRect = connections.AddComponent<engine::RectTransform>();
    connectionsRect->anchorMin = {0.5f, 1.0f};
    connectionsRect->anchorMax = {0.5f, 1.0f};
    connectionsRect->SetSizeDelta({0.0f, 0.0f});
    // Lines join element positions; raised as the round button sits in its element, they run
    // through the buttons' centres.
    connectionsRect->SetAnchoredPosition({0.0f, lvllook::kNodeY});
    connectionsRect->raycastTarget = false;

    engine::Object& header = BuildHeader(root);

    root.AddComponent<MainMenuLvlSelectModel>();
    auto* view = root.AddComponent<MainMenuLvlSelectView>();
    view->scenariosContent = contentRect;
    view->scenarioRowPrefab = std::string(LvlSelectTemplates::kScenarioRow);
    view->connectionRendererPrefab = std::string(LvlSelectTemplates::kConnection);
    view->connectionsParent = &connections;
    view->topPanelRef = &header;
    view->contentGroup = contentGroup;
    root.AddComponent<MainMenuLvlSelectController>();
}

}  // namespace

void LvlSelectTemplates::Register(engine::Templates& templates) {
    templates.Register(std::string(kLvlSelectScreen), BuildLvlSelectScreen);
    auto files = std::make_shared<UILayoutFiles>();
    templates.Register(std::string(kScenarioRow), [files](engine::Object& root) { BuildScenarioRow(*files, root); });
    templates.Register(std::string(kConnection), BuildConnection);
}
