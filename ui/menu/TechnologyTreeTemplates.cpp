#include "ui/menu/TechnologyTreeTemplates.h"

#include <string>

#include "content/TutorialTriggerComponent.h"
#include "content/UIAudioTrigger.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/SizeButton.h"
#include "ui/menu/MainMenuTechnologyTreeController.h"
#include "ui/menu/MainMenuTechnologyTreeModel.h"
#include "ui/menu/MainMenuTechnologyTreeTopPanel.h"
#include "ui/menu/MainMenuTechnologyTreeView.h"
#include "ui/menu/UpgradeInfoBox.h"
#include "ui/menu/UpgradeTreePanelModel.h"
#include "ui/menu/UpgradeVisualizationContainer.h"
#include "ui/menu/UpgradeVisualizationElement.h"
#include "ui/menu/UpgradesTreePanelController.h"
#include "ui/menu/UpgradesTreePanelView.h"

namespace {

using UpgradesGUI::UpgradeInfoBox;

// The look of the tree screen, in reference pixels on the 1920 x 1080 canvas.
namespace treelook {
// Lets the menu's sky show through.
constexpr engine::Color kScreenColor{0.02f, 0.03f, 0.06f, 0.6f};
constexpr engine::Color kHeaderColor{0.06f, 0.08f, 0.14f, 1.0f};
constexpr engine::Color kAccentColor{0.25f, 0.33f, 0.52f, 1.0f};
constexpr engine::Color kPanelColor{0.07f, 0.09f, 0.155f, 1.0f};
constexpr engine::Color kInfoColor{0.10f, 0.125f, 0.20f, 1.0f};
constexpr engine::Color kTextColor{0.92f, 0.94f, 1.0f, 1.0f};
constexpr engine::Color kDimTextColor{0.56f, 0.62f, 0.78f, 1.0f};
constexpr engine::Color kGoldColor{0.98f, 0.80f, 0.36f, 1.0f};
constexpr engine::Color kButtonColor{0.15f, 0.19f, 0.30f, 1.0f};
constexpr engine::Color kBuyButtonColor{0.11f, 0.22f, 0.42f, 1.0f};
constexpr engine::Color kTrackColor{0.04f, 0.05f, 0.09f, 1.0f};
constexpr engine::Color kLockedInfoColor{0.93f, 0.36f, 0.40f, 1.0f};
constexpr engine::Color kAvailableInfoColor{0.55f, 0.82f, 1.0f, 1.0f};
constexpr engine::Color kBorderColor{0.30f, 0.45f, 0.80f, 0.9f};
constexpr engine::Color kInfoBorderColor{0.22f, 0.30f, 0.50f, 1.0f};
constexpr engine::Color kBuyBorderColor{0.50f, 0.72f, 1.0f, 1.0f};
constexpr engine::Color kAdvertBorderColor{0.80f, 0.66f, 0.32f, 1.0f};
constexpr engine::Color kToastColor{0.0f, 0.0f, 0.0f, 0.78f};

constexpr float kHeaderHeight = 140.0f;
constexpr float kTitleFontSize = 60.0f;
constexpr engine::Vector2 kBackSize{250.0f, 88.0f};
constexpr float kHeaderMargin = 40.0f;
constexpr float kBackFontSize = 36.0f;
constexpr float kKPointsFontSize = 40.0f;
constexpr float kKPointsWidth = 400.0f;
constexpr float kCoinSize = 58.0f;

constexpr float kViewportWidth = 1210.0f;
constexpr engine::Vector2 kSidePanelSize{660.0f, 890.0f};
constexpr float kSidePanelRight = 30.0f;
constexpr engine::Vector2 kInfoSize{624.0f, 500.0f};
constexpr float kInfoTop = 18.0f;
constexpr float kInfoIconFrame = 124.0f;
constexpr float kInfoIcon = 84.0f;
constexpr float kInfoTitleFontSize = 38.0f;
constexpr float kInfoEffectsFontSize = 26.0f;
constexpr float kInfoBottomFontSize = 34.0f;
constexpr engine::Vector2 kProgressSize{480.0f, 30.0f};
constexpr float kHintFontSize = 32.0f;
constexpr float kPointsFontSize = 40.0f;
constexpr engine::Vector2 kBuyButtonSize{624.0f, 124.0f};
constexpr float kBuyFontSize = 30.0f;
constexpr engine::Vector2 kAdsButtonSize{624.0f, 92.0f};
constexpr float kAdsFontSize = 30.0f;
constexpr float kButtonScale = 1.05f;
constexpr engine::Vector2 kToastSize{660.0f, 40.0f};
constexpr float kToastGap = 4.0f;
constexpr float kToastFontSize = 26.0f;

constexpr engine::Vector2 kNormalSize{136.0f, 136.0f};
constexpr float kNormalIcon = 76.0f;
constexpr engine::Vector2 kSpecialSize{164.0f, 164.0f};
constexpr float kSpecialIcon = 92.0f;
constexpr float kLockSize = 46.0f;
constexpr float kElementScale = 1.1f;
constexpr float kGlowScale = 1.45f;
constexpr float kRowHeight = 190.0f;
constexpr float kElementSpacing = 64.0f;
constexpr float kContentPadding = 70.0f;
constexpr float kLineWidth = 6.0f;
}  // namespace treelook

engine::Object& TreeChild(engine::Object& parent, const char* name) {
    return *parent.GetEngine().CreateObject(name, &parent);
}

// A box anchored at a point of its parent (0..1 each way), moved by offset from there.
engine::RectTransform* TreeRect(engine::Object& object, engine::Vector2 anchor, engine::Vector2 offset,
                                engine::Vector2 size, bool hit = true) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->SetAnchoredPosition(offset);
    rect->SetSizeDelta(size);
    rect->raycastTarget = hit;
    return rect;
}

engine::Image* TreeImage(engine::Object& object, const engine::Color& color, std::string sprite = {}) {
    auto* image = object.AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    return image;
}

engine::Text* TreeLabel(engine::Object& parent, const char* name, engine::Vector2 offset, engine::Vector2 size,
                        float fontSize, const engine::Color& color,
                        engine::Text::Alignment alignment = engine::Text::Alignment::Center) {
    engine::Object& object = TreeChild(parent, name);
    TreeRect(object, {0.5f, 0.5f}, offset, size, false);
    auto* text = object.AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(alignment);
    return text;
}

// A rounded box: its fill in one colour and, over it, its border in another. `shape` names the
// pair of sprites drawn for the box's own size.
void TreeBox(engine::Object& object, const char* shape, const engine::Color& fill, const engine::Color& border) {
    TreeImage(object, fill, std::string("TreeScreen/") + shape + "Fill");
    engine::Object& frame = TreeChild(object, "Frame");
    auto* rect = frame.AddComponent<engine::RectTransform>();
    rect->Stretch();
    rect->raycastTarget = false;
    TreeImage(frame, border, std::string("TreeScreen/") + shape + "Frame");
}

void TreeLocalize(engine::Text& text, const char* key) {
    text.GetObject().AddComponent<LocalizedText>()->localizedKey = key;
}

SizeButton* TreeButton(engine::Object& object, engine::RectTransform* rect) {
    auto* button = object.AddComponent<SizeButton>();
    UIAudioTrigger::AddTo(object, AudioContainerSettings::AudioLabel::UI_BUTTON_CLICK, button->OnClick());
    button->rootRect = rect;
    button->targetScale = treelook::kButtonScale;
    return button;
}

void BuildTreeUpgrade(engine::Object& root, engine::Vector2 size, float iconSize, const char* darkSprite,
                      const char* lightSprite, const char* outlineSprite) {
    auto* rect = TreeRect(root, {0.5f, 0.5f}, {}, size);
    // The halo comes first, to be drawn behind the background.
    engine::Object& glow = TreeChild(root, "Glow");
    TreeRect(glow, {0.5f, 0.5f}, {}, size * treelook::kGlowScale, false);
    auto* glowImage = TreeImage(glow, engine::Color::White(), "TreeScreen/Glow");
    glow.SetActive(false);
    engine::Object& backgroundObject = TreeChild(root, "Background");
    auto* backgroundRect = backgroundObject.AddComponent<engine::RectTransform>();
    backgroundRect->Stretch();
    backgroundRect->raycastTarget = false;
    auto* background = TreeImage(backgroundObject, engine::Color::White(), darkSprite);
    engine::Object& outline = TreeChild(root, "Outline");
    auto* outlineRect = outline.AddComponent<engine::RectTransform>();
    outlineRect->Stretch();
    outlineRect->raycastTarget = false;
    auto* outlineImage = TreeImage(outline, engine::Color::White(), outlineSprite);
    outline.SetActive(false);

    engine::Object& icon = TreeChild(root, "Icon");
    TreeRect(icon, {0.5f, 0.5f}, {}, {iconSize, iconSize}, false);
    auto* iconImage = TreeImage(icon, engine::Color::White());

    // The locker sits on the lower right corner, over the frame.
    engine::Object& locked = TreeChild(root, "Locked");
    const float corner = size.x * 0.5f - treelook::kLockSize * 0.35f;
    TreeRect(locked, {0.5f, 0.5f}, {corner, corner}, {treelook::kLockSize, treelook::kLockSize}, false);
    TreeImage(locked, engine::Color::White(), "TreeScreen/Locked");
    locked.SetActive(false);
    // The check mark takes the locker's corner: an upgrade is never both.
    engine::Object& owned = TreeChild(root, "Owned");
    TreeRect(owned, {0.5f, 0.5f}, {corner, corner}, {treelook::kLockSize, treelook::kLockSize}, false);
    auto* ownedImage = TreeImage(owned, engine::Color::White(), "TreeScreen/Owned");
    owned.SetActive(false);

    auto* element = root.AddComponent<UpgradesGUI::UpgradeVisualizationElement>();
    element->rootRect = rect;
    element->targetScale = treelook::kElementScale;
    element->iconImage = iconImage;
    element->backgroundImage = background;
    element->lockedIcon = &locked;
    element->availableOutline = outlineImage;
    element->ownedMark = ownedImage;
    element->availableGlow = glowImage;
    element->blackBacgroundSprite = darkSprite;
    element->whiteBackgroundSprite = lightSprite;
}

void BuildTreeUpgradesRow(engine::Object& root) {
    auto* rect = TreeRect(root, {0.5f, 0.0f}, {}, {treelook::kViewportWidth, treelook::kRowHeight}, false);
    root.AddComponent<UpgradesGUI::UpgradeVisualizationContainer>()->content = rect;
}

void BuildTreeConnection(engine::Object& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->Stretch();
    rect->raycastTarget = false;
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->width = treelook::kLineWidth;
}

UpgradeInfoBox* BuildTreeInfoBox(engine::Object& panel) {
    using treelook::kInfoSize;
    engine::Object& root = TreeChild(panel, "InfoBox");
    TreeRect(root, {0.5f, 0.0f}, {0.0f, treelook::kInfoTop + kInfoSize.y * 0.5f}, kInfoSize);
    TreeBox(root, "InfoBox", treelook::kInfoColor, treelook::kInfoBorderColor);
    auto* box = root.AddComponent<UpgradeInfoBox>();

    const float top = -kInfoSize.y * 0.5f;
    const float iconY = top + 24.0f + treelook::kInfoIconFrame * 0.5f;
    engine::Object& frame = TreeChild(root, "IconFrame");
    TreeRect(frame, {0.5f, 0.5f}, {0.0f, iconY}, {treelook::kInfoIconFrame, treelook::kInfoIconFrame}, false);
    TreeImage(frame, engine::Color::White(), "TreeScreen/NormalDark");
    engine::Object& icon = TreeChild(frame, "Icon");
    TreeRect(icon, {0.5f, 0.5f}, {}, {treelook::kInfoIcon, treelook::kInfoIcon}, false);
    box->icon = TreeImage(icon, engine::Color::White());

    const float titleY = iconY + treelook::kInfoIconFrame * 0.5f + 42.0f;
    box->titleText = TreeLabel(root, "Title", {0.0f, titleY}, {kInfoSize.x - 32.0f, 56.0f},
                               treelook::kInfoTitleFontSize, treelook::kGoldColor);
    engine::Object& rule = TreeChild(root, "Rule");
    TreeRect(rule, {0.5f, 0.5f}, {0.0f, titleY + 40.0f}, {kInfoSize.x - 80.0f, 3.0f}, false);
    TreeImage(rule, treelook::kAccentColor);

    const float effectsTop = titleY + 56.0f;
    const float effectsHeight = kInfoSize.y * 0.5f - 80.0f - effectsTop;
    engine::Object& effects = TreeChild(root, "Effects");
    box->descriptionScroller = TreeRect(effects, {0.5f, 0.5f}, {0.0f, effectsTop + effectsHeight * 0.5f},
                                        {kInfoSize.x - 40.0f, effectsHeight}, false);
    box->detailedDescriptionText = effects.AddComponent<engine::Text>();
    box->detailedDescriptionText->SetFontSize(treelook::kInfoEffectsFontSize);
    box->detailedDescriptionText->SetColor(treelook::kTextColor);

    const float bottomY = kInfoSize.y * 0.5f - 44.0f;
    box->bottomInfoText = TreeLabel(root, "BottomInfo", {0.0f, bottomY}, {kInfoSize.x - 32.0f, 52.0f},
                                    treelook::kInfoBottomFontSize, treelook::kDimTextColor);
    box->lockedInfoColor = treelook::kLockedInfoColor;
    box->unlockedInfoColor = treelook::kDimTextColor;
    box->availableInfoColor = treelook::kAvailableInfoColor;
    box->ownedInfoColor = treelook::kGoldColor;
    engine::Object& track = TreeChild(root, "BuyProgress");
    TreeRect(track, {0.5f, 0.5f}, {0.0f, bottomY}, treelook::kProgressSize, false);
    TreeImage(track, treelook::kTrackColor);
    engine::Object& fill = TreeChild(track, "Fill");
    auto* fillRect = fill.AddComponent<engine::RectTransform>();
    fillRect->Stretch();
    fillRect->raycastTarget = false;
    box->buyProgressSlider = TreeImage(fill, treelook::kGoldColor);
    box->buyProgressSlider->SetType(engine::Image::Type::Filled);
    box->buyProgressSlider->SetFillAmount(0.0f);
    box->buyProgressRoot = &track;
    track.SetActive(false);

    root.SetActive(false);
    return box;
}

void BuildTreeShop(engine::Object& panel, MainMenuTechnologyTreeView& view) {
    const float shopTop = treelook::kInfoTop + treelook::kInfoSize.y;
    const float pointsY = shopTop + 62.0f;
    view.availableUpgradesInfoText =
        TreeLabel(panel, "UpgradePoints", {0.0f, pointsY}, {treelook::kBuyButtonSize.x, 60.0f},
                  treelook::kPointsFontSize, treelook::kTextColor);
    view.availableUpgradesInfoText->GetObject().GetComponent<engine::RectTransform>()->anchorMin = {0.5f, 0.0f};
    view.availableUpgradesInfoText->GetObject().GetComponent<engine::RectTransform>()->anchorMax = {0.5f, 0.0f};

    const float buyY = pointsY + 40.0f + treelook::kBuyButtonSize.y * 0.5f;
    engine::Object& buy = TreeChild(panel, "BuyUpgradePoint");
    auto* buyRect = TreeRect(buy, {0.5f, 0.0f}, {0.0f, buyY}, treelook::kBuyButtonSize);
    TreeBox(buy, "ShopBuy", treelook::kBuyButtonColor, treelook::kBuyBorderColor);
    TreeLocalize(*TreeLabel(buy, "Label", {0.0f, -24.0f}, {treelook::kBuyButtonSize.x - 24.0f, 46.0f},
                            treelook::kBuyFontSize, treelook::kTextColor),
                 "GUI_TREE_BUY_POINT");
    view.upgradePointsPriceText = TreeLabel(buy, "Price", {0.0f, 26.0f}, {treelook::kBuyButtonSize.x - 24.0f, 46.0f},
                                            treelook::kBuyFontSize, treelook::kTextColor);
    view.buyUpgradePointButton = TreeButton(buy, buyRect);

    const float adsY = buyY + treelook::kBuyButtonSize.y * 0.5f + 24.0f + treelook::kAdsButtonSize.y * 0.5f;
    engine::Object& ads = TreeChild(panel, "WatchAdvert");
    auto* adsRect = TreeRect(ads, {0.5f, 0.0f}, {0.0f, adsY}, treelook::kAdsButtonSize);
    TreeBox(ads, "ShopAdvert", treelook::kButtonColor, treelook::kAdvertBorderColor);
    engine::Object& adsIcon = TreeChild(ads, "Icon");
    TreeRect(adsIcon, {0.0f, 0.5f}, {44.0f, 0.0f}, {48.0f, 48.0f}, false);
    TreeImage(adsIcon, treelook::kGoldColor, "TreeScreen/Advert");
    view.adsButtonText = TreeLabel(ads, "Label", {30.0f, 0.0f}, {treelook::kAdsButtonSize.x - 110.0f, 46.0f},
                                   treelook::kAdsFontSize, treelook::kTextColor);
    view.adsButton = TreeButton(ads, adsRect);
}

void BuildTreeHeader(engine::Object& root) {
    engine::Object& header = TreeChild(root, "TopPanel");
    TreeRect(header, {0.5f, 0.0f}, {0.0f, treelook::kHeaderHeight * 0.5f},
             {engine::RectTransform::kReferenceSize.x, treelook::kHeaderHeight});
    TreeImage(header, treelook::kHeaderColor);
    engine::Object& edge = TreeChild(header, "Edge");
    TreeRect(edge, {0.5f, 1.0f}, {0.0f, -2.0f}, {engine::RectTransform::kReferenceSize.x, 4.0f}, false);
    TreeImage(edge, treelook::kAccentColor);

    TreeLocalize(
        *TreeLabel(header, "Title", {0.0f, 0.0f}, {820.0f, 90.0f}, treelook::kTitleFontSize, treelook::kTextColor),
        "GUI_TREE_TITLE");

    // The screen is left of the centre: its way back is on the right, pointing there.
    engine::Object& back = TreeChild(header, "BackButton");
    auto* backRect = TreeRect(back, {1.0f, 0.5f}, {-(treelook::kHeaderMargin + treelook::kBackSize.x * 0.5f), 0.0f},
                              treelook::kBackSize);
    TreeBox(back, "Back", treelook::kButtonColor, treelook::kBorderColor);
    engine::Object& arrow = TreeChild(back, "Arrow");
    TreeRect(arrow, {1.0f, 0.5f}, {-38.0f, 0.0f}, {44.0f, 44.0f}, false);
    TreeImage(arrow, treelook::kTextColor, "TreeScreen/Back");
    TreeLocalize(*TreeLabel(back, "Label", {-24.0f, 0.0f}, {treelook::kBackSize.x - 80.0f, 60.0f},
                            treelook::kBackFontSize, treelook::kTextColor),
                 "GUI_BACK");
    auto* topPanel = header.AddComponent<MainMenuTechnologyTreeTopPanel>();
    topPanel->backButton = TreeButton(back, backRect);

    // The K-points start beside the coin on the left edge.
    engine::Object& coin = TreeChild(header, "Coin");
    TreeRect(coin, {0.0f, 0.5f}, {treelook::kHeaderMargin + treelook::kCoinSize * 0.5f, 0.0f},
             {treelook::kCoinSize, treelook::kCoinSize}, false);
    TreeImage(coin, engine::Color::White(), "TreeScreen/Coin");
    const float kPointsLeft = treelook::kHeaderMargin + treelook::kCoinSize + 16.0f;
    engine::Text* kPoints = TreeLabel(header, "KPoints", {kPointsLeft + treelook::kKPointsWidth * 0.5f, 0.0f},
                                      {treelook::kKPointsWidth, 70.0f}, treelook::kKPointsFontSize,
                                      treelook::kGoldColor, engine::Text::Alignment::Left);
    auto* kPointsRect = kPoints->GetObject().GetComponent<engine::RectTransform>();
    kPointsRect->anchorMin = {0.0f, 0.5f};
    kPointsRect->anchorMax = {0.0f, 0.5f};
    topPanel->currentKPointsText = kPoints;
}

// Under the advert button in the side panel, which the tree never scrolls under, so the note
// covers no upgrade.
void BuildTreeAdvertToast(engine::Object& side, MainMenuTechnologyTreeView& view) {
    const auto* adsRect = view.adsButton->GetComponent<engine::RectTransform>();
    const float toastY = adsRect->anchoredPosition.y + treelook::kAdsButtonSize.y * 0.5f + treelook::kToastGap +
                         treelook::kToastSize.y * 0.5f;
    engine::Object& toast = TreeChild(side, "AdvertNote");
    TreeRect(toast, {0.5f, 0.0f}, {0.0f, toastY}, treelook::kToastSize, false);
    TreeImage(toast, treelook::kToastColor);
    view.adsInfoText = toast.AddComponent<engine::Text>();
    view.adsInfoText->SetFontSize(treelook::kToastFontSize);
    view.adsInfoText->SetColor(treelook::kTextColor);
    toast.SetActive(false);
}

UpgradesGUI::UpgradesTreePanelController* BuildTreePanel(engine::Object& root, MainMenuTechnologyTreeView& screenView) {
    engine::Object& panel = TreeChild(root, "UpgradesTreePanel");
    auto* panelRect = panel.AddComponent<engine::RectTransform>();
    panelRect->Stretch();
    panelRect->raycastTarget = false;

    const float viewportHeight = engine::RectTransform::kReferenceSize.y - treelook::kHeaderHeight;
    engine::Object& viewport = TreeChild(panel, "Viewport");
    TreeRect(viewport, {0.0f, 0.0f}, {treelook::kViewportWidth * 0.5f, treelook::kHeaderHeight + viewportHeight * 0.5f},
             {treelook::kViewportWidth, viewportHeight});
    engine::Object& content = TreeChild(viewport, "Content");
    auto* contentRect = TreeRect(content, {0.5f, 1.0f}, {}, {treelook::kViewportWidth, viewportHeight}, false);
    // Made first, so the lines are drawn behind every row.
    engine::Object& connections = TreeChild(content, "Connections");
    auto* connectionsRect = connections.AddComponent<engine::RectTransform>();
    connectionsRect->Stretch();
    connectionsRect->raycastTarget = false;

    engine::Object& side = TreeChild(panel, "SidePanel");
    const float sideY = treelook::kHeaderHeight + viewportHeight * 0.5f;
    TreeRect(side, {1.0f, 0.0f}, {-(treelook::kSidePanelRight + treelook::kSidePanelSize.x * 0.5f), sideY},
             treelook::kSidePanelSize);
    TreeBox(side, "SidePanel", treelook::kPanelColor, treelook::kBorderColor);
    engine::Text* hint = TreeLabel(side, "PickHint", {0.0f, treelook::kInfoTop + treelook::kInfoSize.y * 0.5f},
                                   {treelook::kInfoSize.x, 140.0f}, treelook::kHintFontSize, treelook::kDimTextColor);
    auto* hintRect = hint->GetObject().GetComponent<engine::RectTransform>();
    hintRect->anchorMin = {0.5f, 0.0f};
    hintRect->anchorMax = {0.5f, 0.0f};
    TreeLocalize(*hint, "GUI_TREE_PICK_HINT");
    UpgradeInfoBox* infoBox = BuildTreeInfoBox(side);
    BuildTreeShop(side, screenView);
    BuildTreeAdvertToast(side, screenView);

    panel.AddComponent<UpgradesGUI::UpgradeTreePanelModel>();
    auto* view = panel.AddComponent<UpgradesGUI::UpgradesTreePanelView>();
    view->normalUpgradePrefab = std::string(TechnologyTreeTemplates::kNormalUpgrade);
    view->specialUpgradePrefab = std::string(TechnologyTreeTemplates::kSpecialUpgrade);
    view->containerPrefab = std::string(TechnologyTreeTemplates::kUpgradesRow);
    view->connectionRenderer = std::string(TechnologyTreeTemplates::kConnection);
    view->infoBox = infoBox;
    view->technologyTreeContent = contentRect;
    view->connecionsContent = connectionsRect;
    view->rowHeight = treelook::kRowHeight;
    view->elementSpacing = treelook::kElementSpacing;
    view->contentPadding = treelook::kContentPadding;
    view->lineColor = treelook::kAccentColor;
    view->ownedLineColor = treelook::kGoldColor;
    return panel.AddComponent<UpgradesGUI::UpgradesTreePanelController>();
}

void BuildTechnologyTreeScreen(engine::Object& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->Stretch();
    engine::Object& background = TreeChild(root, "Background");
    background.AddComponent<engine::RectTransform>()->Stretch();
    TreeImage(background, treelook::kScreenColor);

    root.AddComponent<MainMenuTechnologyTreeModel>();
    auto* view = root.AddComponent<MainMenuTechnologyTreeView>();
    // The tree first: the header and the side panel are drawn over a tree scrolled under them.
    UpgradesGUI::UpgradesTreePanelController* panel = BuildTreePanel(root, *view);
    BuildTreeHeader(root);
    root.AddComponent<MainMenuTechnologyTreeController>()->upgradesTreePanel = panel;
    // The tree's tutorial, the first time the player stays on this screen.
    root.AddComponent<TutorialTriggerComponent>()->targetTutorial = TutorialType::MENU_TECHNOLOGY_TREE;
}

}  // namespace

void TechnologyTreeTemplates::Register(engine::Templates& templates) {
    templates.Register(std::string(kTechnologyTreeScreen), BuildTechnologyTreeScreen);
    templates.Register(std::string(kNormalUpgrade), [](engine::Object& root) {
        BuildTreeUpgrade(root, treelook::kNormalSize, treelook::kNormalIcon, "TreeScreen/NormalDark",
                         "TreeScreen/NormalLight", "TreeScreen/NormalOutline");
    });
    templates.Register(std::string(kSpecialUpgrade), [](engine::Object& root) {
        BuildTreeUpgrade(root, treelook::kSpecialSize, treelook::kSpecialIcon, "TreeScreen/SpecialDark",
                         "TreeScreen/SpecialLight", "TreeScreen/SpecialOutline");
    });
    templates.Register(std::string(kUpgradesRow), BuildTreeUpgradesRow);
    templates.Register(std::string(kConnection), BuildTreeConnection);
}
