/*
 * Builds the technology tree screen and its repeated pieces from layout files. Register ties each
 * template name to a builder, and all builders share one UILayoutFiles. A builder has the layout
 * create the objects, then adds components and binds them to parts found by path; sizes and
 * colours come from the layouts and the theme. On the screen itself, TreeScreenLayoutReload
 * watches for the files being read again and applies the new values to the components already
 * built.
 */
#include "ui/menu/TechnologyTreeTemplates.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "content/TutorialTriggerComponent.h"
#include "content/UIAudioTrigger.h"
#include "content/UILayoutFiles.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/framework/LayoutBuilder.h"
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

using TreeLayoutKind = UILayoutComponent::Kind;
using UpgradesGUI::UpgradeInfoBox;

// The parts the screen's code binds, by their paths in TechnologyTreeScreen.json.
constexpr std::string_view kTreeContent = "UpgradesTreePanel/Viewport/Content";
// This node and the margin are there to be measured: ApplyTreeGenerationLook takes their widths as
// the spacing and the padding of the generations.
constexpr std::string_view kTreeGap = "UpgradesTreePanel/Viewport/Content/UpgradeGap";
constexpr std::string_view kTreeMargin = "UpgradesTreePanel/Viewport/Content/Margin";
// Also the prefix under which BindTreeInfoBox looks up the box's parts.
constexpr std::string_view kTreeInfoBox = "UpgradesTreePanel/SidePanel/InfoBox";
constexpr std::string_view kTreeBuy = "UpgradesTreePanel/SidePanel/BuyUpgradePoint";
constexpr std::string_view kTreeAdvert = "UpgradesTreePanel/SidePanel/WatchAdvert";
constexpr std::string_view kTreeBack = "TopPanel/BackButton";

// Both the build and the later look update ask for the screen's layout with this table. A path
// used through parts or root.At below should match its entry here. The array size has to follow
// the list: too small does not compile, too large leaves default-made binds at the end.
const std::array<UILayoutBind, 21> kTreeScreenBinds{{
    {"UpgradesTreePanel", std::nullopt},
    {std::string(kTreeContent), std::nullopt},
    {"UpgradesTreePanel/Viewport/Content/Connections", std::nullopt},
    {std::string(kTreeGap), std::nullopt},
    {std::string(kTreeMargin), std::nullopt},
    {std::string(kTreeInfoBox), std::nullopt},
    {"UpgradesTreePanel/SidePanel/InfoBox/IconFrame/Icon", TreeLayoutKind::Image},
    {"UpgradesTreePanel/SidePanel/InfoBox/Title", TreeLayoutKind::Text},
    {"UpgradesTreePanel/SidePanel/InfoBox/Effects", TreeLayoutKind::Text},
    {"UpgradesTreePanel/SidePanel/InfoBox/BottomInfo", TreeLayoutKind::Text},
    {"UpgradesTreePanel/SidePanel/InfoBox/BuyProgress", std::nullopt},
    {"UpgradesTreePanel/SidePanel/InfoBox/BuyProgress/Fill", TreeLayoutKind::Image},
    {"UpgradesTreePanel/SidePanel/UpgradePoints", TreeLayoutKind::Text},
    {std::string(kTreeBuy), std::nullopt},
    {"UpgradesTreePanel/SidePanel/BuyUpgradePoint/Price", TreeLayoutKind::Text},
    {std::string(kTreeAdvert), std::nullopt},
    {"UpgradesTreePanel/SidePanel/WatchAdvert/Label", TreeLayoutKind::Text},
    {"UpgradesTreePanel/SidePanel/AdvertNote", TreeLayoutKind::Text},
    {"TopPanel", std::nullopt},
    {std::string(kTreeBack), std::nullopt},
    {"TopPanel/KPoints", TreeLayoutKind::Text},
}};

// Shared by the normal and the special upgrade, so both layouts need these parts. OwnedBackground
// is listed for its sprite alone, which BuildTreeUpgrade copies into the element.
const std::array<UILayoutBind, 7> kTreeUpgradeBinds{{
    {"Glow", TreeLayoutKind::Image},
    {"Background", TreeLayoutKind::Image},
    {"Outline", TreeLayoutKind::Image},
    {"Icon", TreeLayoutKind::Image},
    {"Locked", std::nullopt},
    {"Owned", TreeLayoutKind::Image},
    {"OwnedBackground", TreeLayoutKind::Image},
}};

// The stroke is read for its height only, which sets the line's width.
const std::array<UILayoutBind, 1> kTreeConnectionBinds{{
    {"Stroke", std::nullopt},
}};

// How much a pressed button or upgrade grows: its theme style's press scale.
float TreePressScale(UILayoutFiles& files, std::string_view style, float otherwise) {
    // A missing style and a style without a press scale both give the caller's value back. Callers
    // pass the current targetScale, so a component at 1.1 stays at 1.1 when the theme says
    // nothing.
    const UIThemeStyle* found = files.ThemeStyle(style);
    return found != nullptr && found->pressedScale ? *found->pressedScale : otherwise;
}

// The tree's buttons grow while pressed and keep their colours.
SizeButton* AddTreeButton(UILayoutFiles& files, engine::Object& object) {
    auto* button = object.AddComponent<SizeButton>();
    UIAudioTrigger::AddTo(object, AudioContainerSettings::AudioLabel::UI_BUTTON_CLICK, button->OnClick());
    // The rect is looked up on the same object, so the layout must have been built before the
    // button is added.
    button->rootRect = object.GetComponent<engine::RectTransform>();
    button->targetScale = TreePressScale(files, "TreeButton", button->targetScale);
    return button;
}

// What the generations are placed and drawn with: the row's height from the row's layout, the
// gap and the margin from the screen's, the lines' colours from the theme.
void ApplyTreeGenerationLook(UILayoutFiles& files, UpgradesGUI::UpgradesTreePanelView& view) {
    // Runs when the screen is built and again after each new reading of the files, so it only sets
    // fields and creates nothing.
    const UILayout& screen = files.Layout(TechnologyTreeTemplates::kTechnologyTreeScreen, kTreeScreenBinds);
    // If the gap or the margin node is absent, the view keeps the value it already has.
    if (const UILayoutNode* gap = screen.root.At(kTreeGap)) view.elementSpacing = gap->size.x;
    if (const UILayoutNode* margin = screen.root.At(kTreeMargin)) view.contentPadding = margin->size.x;
    view.rowHeight = files.Layout(TechnologyTreeTemplates::kUpgradesRow, {}).root.size.y;
    view.lineColor = files.ThemeColor("TreeLine");
    view.ownedLineColor = files.ThemeColor("TreeOwnedLine");
}

// Kept apart from BindTreeInfoBox so that a new reading of the theme can recolour the existing box
// without binding it again.
void ApplyTreeInfoColors(UILayoutFiles& files, UpgradeInfoBox& box) {
    box.lockedInfoColor = files.ThemeColor("TreeLockedInfo");
    box.unlockedInfoColor = files.ThemeColor("TreeUnlockedInfo");
    box.availableInfoColor = files.ThemeColor("TreeAvailableInfo");
    box.ownedInfoColor = files.ThemeColor("TreeOwnedInfo");
}

void ApplyTreePriceColors(UILayoutFiles& files, MainMenuTechnologyTreeView& shop) {
    shop.priceColor = files.ThemeColor("TreePrice");
    shop.tooDearPriceColor = files.ThemeColor("TreePriceTooDear");
}

// Reading data/UI again gives the open screen its layout's places; the generations, placed by
// code, are built again from the new sizes when the tree is shown.
class TreeScreenLayoutReload : public engine::Behaviour {
public:
    // Shared ownership keeps the files alive as long as this component. The raw pointers below
    // refer to components of the same screen and are filled in by BuildTechnologyTreeScreen.
    std::shared_ptr<UILayoutFiles> files;
    MainMenuTechnologyTreeController* screen = nullptr;
    MainMenuTechnologyTreeView* shop = nullptr;
    SizeButton* back = nullptr;
    UpgradesGUI::UpgradesTreePanelView* tree = nullptr;
    UpgradesGUI::UpgradesTreePanelController* treeController = nullptr;
    // The ReadsAgain count whose values the screen now shows; any difference from the current
    // count means there is a new look to take.
    int seen = 0;

protected:
    // Catches up on a reading that happened while the component was disabled. The result is
    // dropped, as no rebuild is asked for here.
    void OnEnable() override { TakeNewLook(); }

    void Update() override {
        if (!TakeNewLook()) return;
        // A tree still being built may have no containers yet, so IsBuilding is tested as well.
        // When neither holds, the new sizes are simply stored in the view for the next build.
        const bool shown =
            treeController != nullptr && (treeController->IsBuilding() || !tree->SpawnedContainers.empty());
        if (shown && screen != nullptr) screen->FocusScreen();
    }

private:
    bool TakeNewLook() {
        // The null tests also cover a call that comes before the builder has filled the fields in.
        if (files == nullptr || tree == nullptr || files->ReadsAgain() == seen) return false;
        // Noted before the values are applied, so one reading is taken once and later frames
        // return at the test above.
        seen = files->ReadsAgain();
        ApplyTreeGenerationLook(*files, *tree);
        if (tree->infoBox != nullptr) ApplyTreeInfoColors(*files, *tree->infoBox);
        if (shop != nullptr) {
            ApplyTreePriceColors(*files, *shop);
            for (SizeButton* button : {shop->buyUpgradePointButton, shop->adsButton, back}) {
                // The fallback is the button's present scale, so if the style has lost its press
                // scale, the last value read stays in use.
                if (button != nullptr) button->targetScale = TreePressScale(*files, "TreeButton", button->targetScale);
            }
        }
        return true;
    }
};

// One builder serves both kinds of upgrade; the name picks the layout, while the parts, colours
// and press scale are looked up in the same way.
void BuildTreeUpgrade(UILayoutFiles& files, std::string_view name, engine::Object& root) {
    const UILayout& layout = files.Layout(name, kTreeUpgradeBinds);
    const LayoutParts parts = BuildLayout(root, layout);
    auto* element = root.AddComponent<UpgradesGUI::UpgradeVisualizationElement>();
    element->rootRect = root.GetComponent<engine::RectTransform>();
    element->targetScale = TreePressScale(files, "TreeUpgrade", element->targetScale);
    element->iconImage = parts.Get<engine::Image>("Icon");
    element->backgroundImage = parts.Get<engine::Image>("Background");
    // Taken as a whole object and not as an image, since its bind asks for no widget kind.
    element->lockedIcon = parts.Node("Locked");
    element->availableOutline = parts.Get<engine::Image>("Outline");
    element->ownedMark = parts.Get<engine::Image>("Owned");
    element->availableGlow = parts.Get<engine::Image>("Glow");
    // Both sprites are read from the layout's nodes and not from the built objects. The layout
    // must therefore have image nodes called Background and OwnedBackground, as the results are
    // used without a null test.
    element->blackBacgroundSprite = layout.root.At("Background")->Find(TreeLayoutKind::Image)->sprite;
    element->whiteBackgroundSprite = layout.root.At("OwnedBackground")->Find(TreeLayoutKind::Image)->sprite;
    element->glowColor = files.ThemeColor("TreeGlow");
    // A reference, so the colours below are written into the element itself.
    UpgradesGUI::UpgradeVisualizationElement::StateLooks& looks = element->looks;
    looks.lockedIconColor = files.ThemeColor("TreeLockedIcon");
    looks.lockedBackgroundColor = files.ThemeColor("TreeLockedBackground");
    looks.backgroundColor = files.ThemeColor("TreeUpgradeBackground");
    looks.openIconColor = files.ThemeColor("TreeOpenIcon");
    looks.availableIconColor = files.ThemeColor("TreeAvailableIcon");
    looks.availableOutlineColor = files.ThemeColor("TreeAvailableOutline");
    looks.ownedIconColor = files.ThemeColor("TreeOwnedIcon");
    looks.ownedMarkColor = files.ThemeColor("TreeOwnedMark");
}

void BuildTreeUpgradesRow(UILayoutFiles& files, engine::Object& root) {
    BuildLayout(root, files.Layout(TechnologyTreeTemplates::kUpgradesRow, {}));
    // The row's own rect is the container's content, so no child part has to be bound and the
    // layout is asked for with an empty bind list.
    root.AddComponent<UpgradesGUI::UpgradeVisualizationContainer>()->content =
        root.GetComponent<engine::RectTransform>();
}

void BuildTreeConnection(UILayoutFiles& files, engine::Object& root) {
    const UILayout& layout = files.Layout(TechnologyTreeTemplates::kConnection, kTreeConnectionBinds);
    BuildLayout(root, layout);
    // The stroke's height is the line's width.
    root.AddComponent<engine::LineRenderer>()->width = layout.root.At("Stroke")->size.y;
}

UpgradeInfoBox* BindTreeInfoBox(UILayoutFiles& files, const LayoutParts& parts) {
    // With the slash added, at + "Title" gives "UpgradesTreePanel/SidePanel/InfoBox/Title", the
    // very path listed in kTreeScreenBinds.
    const std::string at = std::string(kTreeInfoBox) + "/";
    auto* box = parts.Node(kTreeInfoBox)->AddComponent<UpgradeInfoBox>();
    box->icon = parts.Get<engine::Image>(at + "IconFrame/Icon");
    box->titleText = parts.Get<engine::Text>(at + "Title");
    box->detailedDescriptionText = parts.Get<engine::Text>(at + "Effects");
    // The Effects node is bound twice, as the text above and as the rect here, so moving or
    // resizing one affects the other.
    box->descriptionScroller = parts.Get<engine::RectTransform>(at + "Effects");
    box->bottomInfoText = parts.Get<engine::Text>(at + "BottomInfo");
    // The image is the Fill child, while the root below is its parent, so the whole bar can be
    // handled apart from its filling.
    box->buyProgressSlider = parts.Get<engine::Image>(at + "BuyProgress/Fill");
    box->buyProgressRoot = parts.Node(at + "BuyProgress");
    ApplyTreeInfoColors(files, *box);
    return box;
}

void BuildTechnologyTreeScreen(const std::shared_ptr<UILayoutFiles>& files, engine::Object& root) {
    // Comes first, because every later step finds its object or widget through these parts.
    const LayoutParts parts =
        BuildLayout(root, files->Layout(TechnologyTreeTemplates::kTechnologyTreeScreen, kTreeScreenBinds));
    root.AddComponent<MainMenuTechnologyTreeModel>();
    auto* shop = root.AddComponent<MainMenuTechnologyTreeView>();
    shop->availableUpgradesInfoText = parts.Get<engine::Text>("UpgradesTreePanel/SidePanel/UpgradePoints");
    shop->upgradePointsPriceText = parts.Get<engine::Text>(std::string(kTreeBuy) + "/Price");
    shop->buyUpgradePointButton = AddTreeButton(*files, *parts.Node(kTreeBuy));
    shop->adsButtonText = parts.Get<engine::Text>(std::string(kTreeAdvert) + "/Label");
    shop->adsButton = AddTreeButton(*files, *parts.Node(kTreeAdvert));
    shop->adsInfoText = parts.Get<engine::Text>("UpgradesTreePanel/SidePanel/AdvertNote");
    ApplyTreePriceColors(*files, *shop);

    engine::Object& panel = *parts.Node("UpgradesTreePanel");
    panel.AddComponent<UpgradesGUI::UpgradeTreePanelModel>();
    auto* tree = panel.AddComponent<UpgradesGUI::UpgradesTreePanelView>();
    // The view gets template names, not objects. They are the same constants that Register uses,
    // so a renamed template stays in step as long as the constant is used in both places.
    tree->normalUpgradePrefab = std::string(TechnologyTreeTemplates::kNormalUpgrade);
    tree->specialUpgradePrefab = std::string(TechnologyTreeTemplates::kSpecialUpgrade);
    tree->containerPrefab = std::string(TechnologyTreeTemplates::kUpgradesRow);
    tree->connectionRenderer = std::string(TechnologyTreeTemplates::kConnection);
    tree->infoBox = BindTreeInfoBox(*files, parts);
    tree->technologyTreeContent = parts.Get<engine::RectTransform>(kTreeContent);
    // The lines have their own node inside the content, so this path must stay below kTreeContent.
    tree->connecionsContent = parts.Get<engine::RectTransform>(std::string(kTreeContent) + "/Connections");
    // Gives the view its first sizes and line colours; after this, TreeScreenLayoutReload repeats
    // the call when the files change.
    ApplyTreeGenerationLook(*files, *tree);
    // Kept in a variable because both the screen's controller and the reload component need it
    // further down.
    auto* treeController = panel.AddComponent<UpgradesGUI::UpgradesTreePanelController>();

    auto* header = parts.Node("TopPanel")->AddComponent<MainMenuTechnologyTreeTopPanel>();
    // The same button goes to the top panel and to the reload component, which refreshes its press
    // scale with those of the two shop buttons.
    SizeButton* back = AddTreeButton(*files, *parts.Node(kTreeBack));
    header->backButton = back;
    header->currentKPointsText = parts.Get<engine::Text>("TopPanel/KPoints");

    auto* controller = root.AddComponent<MainMenuTechnologyTreeController>();
    controller->upgradesTreePanel = treeController;
    // The tree's tutorial, the first time the player stays on this screen.
    root.AddComponent<TutorialTriggerComponent>()->targetTutorial = TutorialType::MENU_TECHNOLOGY_TREE;

    auto* reload = root.AddComponent<TreeScreenLayoutReload>();
    reload->files = files;
    reload->screen = controller;
    reload->shop = shop;
    reload->back = back;
    reload->tree = tree;
    reload->treeController = treeController;
    // The screen has just been built from the current files, so their count is taken as seen.
    // Starting from 0 would make the first check apply everything again whenever the count had
    // already moved on.
    reload->seen = files->ReadsAgain();
}

}  // namespace

void TechnologyTreeTemplates::Register(engine::Templates& templates) {
    // Makes a UILayoutFiles of its own for callers that have none to share.
    Register(templates, std::make_shared<UILayoutFiles>());
}

void TechnologyTreeTemplates::Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files) {
    // Each builder holds its own copy of the shared pointer, so the files live as long as any of
    // these templates does, and the screen and its pieces read from the same object.
    templates.Register(std::string(kTechnologyTreeScreen),
                       [files](engine::Object& root) { BuildTechnologyTreeScreen(files, root); });
    // The two upgrade templates differ only in the name passed on, which selects the layout.
    templates.Register(std::string(kNormalUpgrade),
                       [files](engine::Object& root) { BuildTreeUpgrade(*files, kNormalUpgrade, root); });
    templates.Register(std::string(kSpecialUpgrade),
                       [files](engine::Object& root) { BuildTreeUpgrade(*files, kSpecialUpgrade, root); });
    templates.Register(std::string(kUpgradesRow),
                       [files](engine::Object& root) { BuildTreeUpgradesRow(*files, root); });
    templates.Register(std::string(kConnection), [files](engine::Object& root) { BuildTreeConnection(*files, root); });
}
