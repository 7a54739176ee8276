/*
 * Checks that the battle's HUD and the loading pop-up come out complete from a folder of JSON
 * layouts, whether the files are whole, damaged or edited while the HUD is open. A HudLayoutRun
 * copies the source tree's data/UI files into a scratch folder, so no test writes to the
 * originals. Damage has to be written before the interface is built, because it tests the first
 * reading. Edits to an open HUD come after Build and are taken up by ReloadOpenScreens. What the
 * layout files report is gathered in one list, and its length and wording are tested beside the
 * widgets.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/UILayoutFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "support/ScratchFolder.h"
#include "support/SourceTree.h"
#include "ui/battle/BattleHudSettings.h"
#include "ui/battle/BattleHudTemplates.h"
#include "ui/battle/BottomPanelView.h"
#include "ui/battle/LeftVerticalPanelView.h"
#include "ui/battle/PauseBanner.h"
#include "ui/battle/RecentreButtonController.h"
#include "ui/battle/TopPanelUIView.h"
#include "ui/framework/LayoutBuilder.h"
#include "ui/framework/SizeButton.h"
#include "ui/framework/UITemplates.h"
#include "ui/framework/ValueToggle.h"
#include "ui/popups/LoadingPopUpVIew.h"

namespace {

namespace fs = std::filesystem;

fs::path HudShippedUI() { return fs::path(test_support::SourceTreePath()) / "data" / "UI"; }

// Reads the bytes as they are on disk. A file that cannot be opened gives an empty string, which
// HudReplaceIn then turns into a test failure.
std::string HudFileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Changes the first match only, and the text must match the shipped file to the last space. If a
// shipped value is changed, the strings passed in here have to change with it.
void HudReplaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = HudFileText(file);
    const std::size_t at = text.find(from);
    // The assertion leaves this helper only, with the file untouched. The calling test goes on and
    // will most likely fail again further down.
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    // The unnamed stream is closed at the end of the statement, so the new text is on disk before
    // anything reads the file again.
    std::ofstream(file, std::ios::trunc) << text;
}

// The battle's interface built from a folder of layouts: a copy of the shipped one, which a
// test may edit or damage.
class HudLayoutRun {
public:
    // Copies a single level of the folder. copy_file refuses a directory, so a subfolder under
    // data/UI would make this throw.
    HudLayoutRun() {
        for (const fs::directory_entry& entry : fs::directory_iterator(HudShippedUI())) {
            fs::copy_file(entry.path(), folder / entry.path().filename());
        }
        // The callback keeps the address of this run to reach its list of lines, so a run must not
        // be copied or moved once it is made.
        files =
            std::make_shared<UILayoutFiles>(folder.Path(), [this](const std::string& line) { lines.push_back(line); });
    }
    // The templates must be registered before the HUD is instantiated by name. Passing the run's
    // own files object is what makes the HUD read the scratch folder.
    void Build() {
        BattleHudTemplates::Register(engine.GetTemplates(), BattleHudSettings::Instance(), files);
        hud = engine.Instantiate(BattleHudTemplates::kBattleHud);
    }
    template <class T>
    T* Find() {
        return engine.FindObjectOfType<T>();
    }
    // Needs Build first, since it searches below the HUD's root object. It gives the first object
    // of that name which has a RectTransform, or null when there is none.
    engine::Object* Named(const char* name) {
        std::vector<engine::RectTransform*> rects;
        hud->GetComponentsInChildren(rects, true);
        for (engine::RectTransform* rect : rects) {
            if (rect->GetObject().Name() == name) return &rect->GetObject();
        }
        return nullptr;
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // engine and its objects go while the list of lines, the layout files and the folder still
    // exist.
    ScratchFolder folder;
    std::shared_ptr<UILayoutFiles> files;
    std::vector<std::string> lines;
    engine::Engine engine;
    engine::Object* hud = nullptr;
};

// Every part the HUD's views use is bound, each toggle to its own label, from the shipped files
// and from a folder where every file is damaged (the built-in copies are used, the same look).
class BattleHudLayoutTest : public ::testing::TestWithParam<bool> {};

TEST_P(BattleHudLayoutTest, EveryHudPartIsBoundWithTheShippedLook) {
    HudLayoutRun run;
    if (GetParam()) {
        for (const fs::directory_entry& entry : fs::directory_iterator(run.folder.Path())) {
            // This is well-formed JSON whose root is a number instead of a node, so the fault lies
            // in the content. The pop-up test below covers text that does not parse at all.
            std::ofstream(entry.path(), std::ios::trunc) << "{\"root\": 3}";
        }
    }
    run.Build();
    ASSERT_NE(run.hud, nullptr);

    auto* top = run.Find<TopPanelUIView>();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->timeCounterText, nullptr);
    // No clock exists in this run and no frame has passed, so this is how the text reads straight
    // after the build.
    EXPECT_EQ(top->timeCounterText->GetText(), "00:00:000");
    EXPECT_FLOAT_EQ(top->timeCounterText->FontSize(), 60.0f);
    const std::vector<ValueToggle*>& speeds = top->SpeedToggles().Toggles();
    ASSERT_EQ(speeds.size(), 3u);
    // The two bytes are the UTF-8 form of the multiplication sign. Each literal is split after
    // them because a hex escape takes in every hex digit that follows: "\x971" would be read as
    // one number too large for a char.
    const char* captions[] = {
        "\xC3\x97"
        "1",
        "\xC3\x97"
        "2",
        "\xC3\x97"
        "3"};
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(speeds[i]->label, nullptr);
        EXPECT_EQ(speeds[i]->label->GetObject().Parent(), &speeds[i]->GetObject()) << "each toggle has its own label";
        EXPECT_EQ(speeds[i]->label->GetText(), captions[i]);
        EXPECT_FLOAT_EQ(speeds[i]->Value(), static_cast<float>(i + 1));
        EXPECT_EQ(speeds[i]->IsOn(), i == 0);
        // The wanted colour is asked of the same files object that built the HUD, so the line
        // holds for the damaged folder as well. Only the first toggle, x1, starts in the selected
        // colour.
        EXPECT_EQ(speeds[i]->background->GetColor(), run.files->ThemeColor(i == 0 ? "HudButtonSelected" : "HudButton"));
    }
    ASSERT_NE(top->menuButton, nullptr);
    EXPECT_FLOAT_EQ(dynamic_cast<SizeButton*>(top->menuButton)->targetScale, 1.08f);
    ASSERT_NE(top->pauseBanner, nullptr);
    ASSERT_NE(top->pauseBanner->box, nullptr);
    EXPECT_FALSE(top->pauseBanner->IsShown());

    auto* left = run.Find<LeftVerticalPanelView>();
    ASSERT_NE(left, nullptr);
    ASSERT_EQ(left->TogglesCollection().size(), 5u);
    EXPECT_EQ(left->TogglesCollection().back()->label->GetText(), "100%");
    EXPECT_TRUE(left->TogglesCollection().back()->IsOn()) << "the start share is on";
    EXPECT_EQ(left->TogglesCollection().front()->label->GetText(), "10%");

    auto* bottom = run.Find<BottomPanelView>();
    ASSERT_NE(bottom, nullptr);
    EXPECT_NE(bottom->upgradesContent, nullptr);
    EXPECT_NE(bottom->emptyInfo, nullptr);
    EXPECT_NE(bottom->background, nullptr);
    EXPECT_NE(bottom->infoBox, nullptr);
    EXPECT_NE(bottom->infoName, nullptr);
    EXPECT_NE(bottom->infoPrice, nullptr);
    EXPECT_EQ(bottom->infoLines.size(), 4u);
    EXPECT_TRUE(bottom->vertical) << "the column at the right edge";
    EXPECT_EQ(bottom->elementSize, (engine::Vector2{100.0f, 96.0f}));
    EXPECT_FLOAT_EQ(bottom->margin, 12.0f);
    EXPECT_FLOAT_EQ(bottom->spacing, 8.0f);
    EXPECT_FLOAT_EQ(bottom->infoPadding, 20.0f);
    EXPECT_FLOAT_EQ(bottom->infoGap, 16.0f);
    EXPECT_EQ(bottom->infoLineLetters, 38u);

    auto* recentre = run.Find<RecentreButtonController>();
    ASSERT_NE(recentre, nullptr);
    EXPECT_NE(recentre->button, nullptr);

    if (GetParam()) {
        // One line for each damaged file the HUD read, each naming its file.
        ASSERT_FALSE(run.lines.empty());
        for (const std::string& line : run.lines) EXPECT_NE(line.find(".json"), std::string::npos) << line;
        for (const char* name : {"Theme", "BattleHud", "TopPanel", "LeftVerticalPanel", "BottomPanel",
                                 "UpgradeUIElement", "RecentreButton"}) {
            // Exactly one is wanted although the theme is asked for again by the colour checks
            // above, so a damaged file may not be reported at each use. None of these names ends
            // in another one, so searching for the name with its extension cannot count a line
            // twice.
            int count = 0;
            for (const std::string& line : run.lines)
                count += line.find(std::string(name) + ".json") != std::string::npos;
            EXPECT_EQ(count, 1) << name;
        }
    } else {
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(run.lines.empty()) << run.lines.front();
    }
}

TEST_P(BattleHudLayoutTest, EveryLoadingPopUpPartIsBound) {
    HudLayoutRun run;
    // The text stops after the colon, so it is not valid JSON. It has to be written before the
    // pop-up is instantiated below.
    if (GetParam()) std::ofstream(run.folder / "LoadingPopUp.json", std::ios::trunc) << "{\"root\": ";
    UITemplates::Register(run.engine.GetTemplates(), run.files);
    engine::Object* root = run.engine.Instantiate(UITemplates::kLoadingPopUp);
    ASSERT_NE(root, nullptr);
    auto* view = root->GetComponent<LoadingPopUpVIew>();
    ASSERT_NE(view, nullptr);
    // The parts have different types. As plain addresses they fit in one list and share one check.
    for (const void* part :
         std::vector<const void*>{view->fillBar, view->backdrop, view->scenarioInfoRoot, view->scenarioNumberText,
                                  view->scenarioNameText, view->starTimesLabelText, view->starTimesText}) {
        EXPECT_NE(part, nullptr);
    }
    EXPECT_FALSE(view->scenarioInfoRoot->ActiveSelf()) << "the scenario shows only into a battle";
    EXPECT_FLOAT_EQ(view->scenarioNameText->FontSize(), 80.0f);
    EXPECT_EQ(view->backdrop->GetColor(), (engine::Color{0.0f, 0.0f, 0.0f, 0.8f}));
    // Only one file was damaged, and the other copies are whole, so a second line would mean a
    // good file was refused.
    EXPECT_EQ(run.lines.size(), GetParam() ? 1u : 0u);
}

// The parameter says whether to damage the folder, so each test of the suite runs once on whole
// files and once on damaged ones.
INSTANTIATE_TEST_SUITE_P(Folders, BattleHudLayoutTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Damaged" : "Shipped");
                         });

// One damaged HUD file: one line naming it, and that panel in its shipped place.
TEST(BattleHudDamagedFileTest, ADamagedPanelFileGivesOneLineAndTheShippedPanel) {
    HudLayoutRun run;
    // A string takes the place of the pair of numbers. The file still parses, and just one value
    // of one node has the wrong type.
    HudReplaceIn(run.folder / "TopPanel.json", "\"offset\": [-64, 64]", "\"offset\": \"far\"");
    run.Build();
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_NE(run.lines.front().find("TopPanel.json"), std::string::npos) << run.lines.front();
    EXPECT_NE(run.lines.front().find("MenuButton"), std::string::npos) << "names the node: " << run.lines.front();
    engine::Object* menu = run.Named("MenuButton");
    ASSERT_NE(menu, nullptr);
    // The edited file no longer holds this pair, so it can only have come from the built-in copy.
    EXPECT_EQ(menu->GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vector2{-64.0f, 64.0f}));
    EXPECT_EQ(run.Find<TopPanelUIView>()->SpeedToggles().Toggles().size(), 3u);
}

// F5 while a battle is open: an edited HUD layout moves the part, an edited theme recolours the
// panels, and each speed toggle keeps the colours of its state.
TEST(BattleHudReloadTest, TheOpenHudTakesTheEditedLayoutAndTheme) {
    HudLayoutRun run;
    run.Build();
    auto* top = run.Find<TopPanelUIView>();
    ASSERT_NE(top, nullptr);
    ValueToggle* second = top->SpeedToggles().Toggles().at(1);
    // Moves the choice from the first toggle to the second, away from the state the HUD is built
    // with. A reload that put the toggles back to their starting state would then show in the
    // colours below.
    second->SetIsOn(true);
    top->SpeedToggles().Toggles().at(0)->SetIsOn(false);
    // Both pointers are taken before the reload and read after it, so the test also requires that
    // the open objects are changed in place and not built anew.
    engine::Object* menu = run.Named("MenuButton");
    engine::Object* strip = run.Named("Strip");
    ASSERT_TRUE(menu != nullptr && strip != nullptr);

    HudReplaceIn(run.folder / "TopPanel.json", "\"offset\": [-64, 64]", "\"offset\": [-300, 90]");
    HudReplaceIn(run.folder / "Theme.json", "\"HudPanel\": [0.04, 0.06, 0.11, 0.72]",
                 "\"HudPanel\": [0.5, 0.1, 0.1, 0.9]");
    HudReplaceIn(run.folder / "Theme.json", "\"HudButtonSelected\": [0.36, 0.55, 0.85, 0.95]",
                 "\"HudButtonSelected\": [0.1, 0.9, 0.2, 1.0]");
    EXPECT_GE(ReloadOpenScreens(run.engine, *run.files), 5) << "the canvas, three panels and the recentre button";
    EXPECT_EQ(menu->GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vector2{-300.0f, 90.0f}));
    EXPECT_EQ(strip->GetComponent<engine::Image>()->GetColor(), (engine::Color{0.5f, 0.1f, 0.1f, 0.9f}));
    EXPECT_EQ(second->background->GetColor(), (engine::Color{0.1f, 0.9f, 0.2f, 1.0f})) << "on stays on";
    // This toggle is off, and the edit left the colour for that state alone, so it must not take
    // the new selected colour.
    EXPECT_EQ(top->SpeedToggles().Toggles().at(0)->background->GetColor(), run.files->ThemeColor("HudButton"));
    EXPECT_EQ(second->label->GetColor(), run.files->ThemeColor("HudText"));
    EXPECT_EQ(top->SpeedToggles().Toggles().at(2)->label->GetColor(), run.files->ThemeColor("HudDimText"));
    EXPECT_TRUE(run.lines.empty()) << run.lines.front();
}

// An element its panel's code puts in a row keeps that place when the layouts are read again; the
// layout gives its parts their places and its looks, not the element's place in the row.
TEST(BattleHudReloadTest, AnElementPlacedByItsPanelStaysWhereThePanelPutIt) {
    HudLayoutRun run;
    run.Build();
    engine::Object* element = run.engine.Instantiate(BattleHudTemplates::kUpgradeElement, run.hud);
    ASSERT_NE(element, nullptr);
    auto* rect = element->GetComponent<engine::RectTransform>();
    // Stands in for the panel's code, which sets the element's place in the row after the layout
    // has been applied.
    rect->SetAnchoredPosition({-56.0f, 212.0f});
    HudReplaceIn(run.folder / "UpgradeUIElement.json", "\"size\": [56, 56], \"offset\": [0, -14]",
                 "\"size\": [56, 56], \"offset\": [0, -20]");
    // One more than in the test above: the canvas, three panels, the recentre button and now this
    // element.
    EXPECT_GE(ReloadOpenScreens(run.engine, *run.files), 6);
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{-56.0f, 212.0f}));
    engine::Object* icon = nullptr;
    for (engine::Object* child : element->Children()) {
        if (child->Name() == "Icon") icon = child;
    }
    ASSERT_NE(icon, nullptr);
    // The icon's move from -14 to -20 proves the element's file really was read again. Without it,
    // the unchanged place of the element would prove nothing.
    EXPECT_EQ(icon->GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vector2{0.0f, -20.0f}));
    EXPECT_TRUE(run.lines.empty()) << run.lines.front();
}

}  // namespace
