#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TreeScreenFixture.h"
#include "content/UILayoutFiles.h"
#include "engine/core/Engine.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "support/ScratchFolder.h"
#include "support/SourceTree.h"
#include "ui/framework/LayoutBuilder.h"
#include "ui/framework/SizeButton.h"
#include "ui/framework/UITemplates.h"
#include "ui/menu/CarouselScreen.h"
#include "ui/menu/MainMenuCarouselController.h"
#include "ui/menu/MainMenuTemplates.h"
#include "ui/menu/UpgradeVisualizationContainer.h"
#include "ui/popups/PopUpManager.h"

namespace {

namespace fs = std::filesystem;
using treescreen::TreeScreenFixture;

std::string TreeLayoutFileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the one place `from` stands in the file; false when it is not there once.
bool TreeLayoutEdit(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = TreeLayoutFileText(file);
    const std::size_t at = text.find(from);
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) return false;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc | std::ios::binary) << text;
    return true;
}

// A copy of the shipped data/UI a test may edit, and the lines its files report.
struct TreeLayoutFolder {
    TreeLayoutFolder() {
        const fs::path shipped = fs::path(test_support::SourceTreePath()) / "data" / "UI";
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
            fs::copy_file(entry.path(), folder / entry.path().filename());
        }
        files =
            std::make_shared<UILayoutFiles>(folder.Path(), [this](const std::string& line) { lines.push_back(line); });
    }
    fs::path File(const std::string& name) const { return folder / (name + ".json"); }

    ScratchFolder folder;
    std::shared_ptr<UILayoutFiles> files;
    std::vector<std::string> lines;
};

engine::Vector2 TreeLayoutOffsetOf(const engine::Behaviour& part) {
    return part.GetComponent<engine::RectTransform>()->anchoredPosition;
}

// Each layout file of the tree, damaged: the screen still opens, built and placed as shipped,
// with one line naming the file.
class TreeLayoutDamagedFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TreeLayoutDamagedFileTest, TheScreenOpensWithTheShippedLookAndOneLine) {
    TreeLayoutFolder data;
    std::ofstream(data.File(GetParam()), std::ios::trunc) << "{\"root\": {\"name\": \"Root\", \"children\": 7}}";
    TreeScreenFixture fixture(TreeScreenFixture::Tree::SHIPPED, TreeScreenFixture::Player::PRESENT, data.files);
    fixture.Wallet().SetUpgradePoints(1);
    fixture.Focus();

    ASSERT_EQ(data.lines.size(), 1u);
    EXPECT_NE(data.lines[0].find(std::string(GetParam()) + ".json"), std::string::npos) << data.lines[0];
    EXPECT_NE(data.lines[0].find("built-in"), std::string::npos) << data.lines[0];

    ASSERT_NE(fixture.view->buyUpgradePointButton, nullptr);
    EXPECT_EQ(TreeLayoutOffsetOf(*fixture.view->buyUpgradePointButton), (engine::Vector2{0.0f, 682.0f}));
    EXPECT_EQ(fixture.panel->rowHeight, 190.0f);
    EXPECT_EQ(fixture.panel->elementSpacing, 64.0f);
    EXPECT_EQ(fixture.panel->contentPadding, 70.0f);
    EXPECT_EQ(fixture.panel->SpawnedUpgradesCollection.size(),
              TechnologyTree::TechnologyTreeSettings::Instance().TechnlogyUpgradesDefinitions().size());
    ASSERT_EQ(fixture.panel->SpawnedLinesCollection.size(), 25u);
    EXPECT_EQ(fixture.panel->SpawnedLinesCollection.front().line->width, 6.0f);
    int specials = 0;
    for (const auto& [id, element] : fixture.panel->SpawnedUpgradesCollection) {
        const bool special = element->CurrentUpgradeNode()->CurrentType() == TechnologyTree::UpgradeType::SPECIAL;
        specials += special ? 1 : 0;
        const float side = special ? 164.0f : 136.0f;
        EXPECT_EQ(element->GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vector2{side, side})) << id;
        EXPECT_FLOAT_EQ(element->targetScale, 1.1f) << id;
        EXPECT_EQ(element->blackBacgroundSprite, special ? "TreeScreen/SpecialDark" : "TreeScreen/NormalDark") << id;
        EXPECT_EQ(element->whiteBackgroundSprite, special ? "TreeScreen/SpecialLight" : "TreeScreen/NormalLight") << id;
    }
    EXPECT_GT(specials, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, TreeLayoutDamagedFileTest,
                         ::testing::Values("TechnologyTreeScreen", "TechnologyTreeNormalUpgrade",
                                           "TechnologyTreeSpecialUpgrade", "TechnologyTreeUpgradesRow",
                                           "TechnologyTreeConnection"),
                         [](const auto& info) { return std::string(info.param); });

// A designer moves the buy button, recolours the header and the price and makes the rows taller
// while the tree is open: reading data/UI again moves the button and recolours the header at
// once, and the generations are laid out again with the new height.
TEST(TreeLayoutReloadTest, TheOpenTreeTakesTheEditedLayoutsAndTheme) {
    TreeLayoutFolder data;
    TreeScreenFixture fixture(TreeScreenFixture::Tree::SMALL, TreeScreenFixture::Player::PRESENT, data.files);
    fixture.Focus();
    SizeButton* buy = fixture.view->buyUpgradePointButton;
    ASSERT_NE(buy, nullptr);
    auto* header = fixture.header->GetComponent<engine::Image>();
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(fixture.panel->SpawnedContainers.size(), 3u);

    ASSERT_TRUE(TreeLayoutEdit(data.File("TechnologyTreeScreen"), "\"offset\": [0, 682]", "\"offset\": [40, 700]"));
    ASSERT_TRUE(
        TreeLayoutEdit(data.File("TechnologyTreeUpgradesRow"), "\"size\": [1210, 190]", "\"size\": [1210, 250]"));
    ASSERT_TRUE(TreeLayoutEdit(data.File("Theme"), "\"TreeHeader\": [0.06, 0.08, 0.14, 1.0]",
                               "\"TreeHeader\": [1.0, 0.5, 0.0, 1.0]"));
    ASSERT_TRUE(TreeLayoutEdit(data.File("Theme"), "\"TreePriceTooDear\": [0.905, 0.113, 0.211, 1.0]",
                               "\"TreePriceTooDear\": [0.5, 0.0, 1.0, 1.0]"));
    EXPECT_GE(ReloadOpenScreens(fixture.Engine(), *data.files), 1);
    EXPECT_EQ(TreeLayoutOffsetOf(*buy), (engine::Vector2{40.0f, 700.0f}));
    EXPECT_EQ(header->GetColor(), (engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));

    fixture.Frames(40);
    EXPECT_EQ(fixture.view->buyUpgradePointButton, buy);
    EXPECT_EQ(fixture.panel->rowHeight, 250.0f);
    // No K-points: the price shows in the edited colour for a price the player cannot pay.
    EXPECT_EQ(fixture.view->upgradePointsPriceText->GetColor(), (engine::Color{0.5f, 0.0f, 1.0f, 1.0f}));
    ASSERT_EQ(fixture.panel->SpawnedContainers.size(), 3u);
    EXPECT_EQ(fixture.panel->SpawnedUpgradesCollection.size(), 5u);
    for (std::size_t i = 0; i < fixture.panel->SpawnedContainers.size(); ++i) {
        const auto* row = fixture.panel->SpawnedContainers[i]->GetComponent<engine::RectTransform>();
        EXPECT_EQ(row->sizeDelta.y, 250.0f) << i;
        EXPECT_EQ(row->anchoredPosition.y, fixture.panel->contentPadding + (static_cast<float>(i) + 0.5f) * 250.0f)
            << i;
    }
    // The roots stand at the bottom row, each upgrade in the middle of its row's height.
    const auto* rootRow = fixture.panel->SpawnedContainers.back()->GetComponent<engine::RectTransform>();
    EXPECT_EQ(TreeLayoutOffsetOf(*fixture.Element(treescreen::kRootA)).y, 0.0f);
    EXPECT_NE(fixture.Element(treescreen::kRootA)->GetObject().Parent(), nullptr);
    EXPECT_EQ(
        &fixture.Element(treescreen::kRootA)->GetObject().Parent()->GetComponent<engine::RectTransform>()->GetObject(),
        &rootRow->GetObject());
    EXPECT_TRUE(data.lines.empty());
}

// The menu's holder of the tree screen bears the screen's name; reading data/UI again leaves it
// where the carousel put it, beside the centre screen.
TEST(TreeLayoutReloadTest, TheHolderOfTheTreeStaysWhereTheMenuPutIt) {
    TreeLayoutFolder data;
    TreeScreenFixture fixture(TreeScreenFixture::Tree::SMALL, TreeScreenFixture::Player::PRESENT, data.files);
    engine::Engine& engine = fixture.Engine();
    UITemplates::Register(engine.GetTemplates(), data.files);
    engine.Instantiate(PopUpManager::kTypeName);
    engine::Object* menu = engine.Instantiate(MainMenuTemplates::kMainMenu);
    ASSERT_NE(menu, nullptr);
    fixture.Frames(3);
    auto* carousel = menu->GetComponent<MainMenuCarouselController>();
    ASSERT_NE(carousel, nullptr);
    ASSERT_NE(carousel->leftScreeen, nullptr);
    engine::RectTransform* holder = carousel->leftScreeen->Area();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->GetObject().Name(), TechnologyTreeTemplates::kTechnologyTreeScreen);
    const engine::Vector2 placed = holder->anchoredPosition;
    ASSERT_NE(placed, (engine::Vector2{}));

    EXPECT_GE(ReloadOpenScreens(engine, *data.files), 2);
    EXPECT_EQ(holder->anchoredPosition, placed);
    EXPECT_TRUE(data.lines.empty());
}

// The press scales of the tree come from the theme's styles: an edited theme wins, a style it
// dropped comes from the shipped theme, and a style no theme holds is told once.
TEST(TreeLayoutThemeTest, AStyleComesFromTheDiskThenTheShippedThemeElseNoneToldOnce) {
    TreeLayoutFolder data;
    ASSERT_TRUE(TreeLayoutEdit(data.File("Theme"), "\"TreeButton\": {\"pressedScale\": 1.05}",
                               "\"TreeButton\": {\"pressedScale\": 1.2}"));
    ASSERT_TRUE(TreeLayoutEdit(data.File("Theme"), ",\n    \"TreeUpgrade\": {\"pressedScale\": 1.1}", ""));
    UILayoutFiles& files = *data.files;
    ASSERT_NE(files.ThemeStyle("TreeButton"), nullptr);
    EXPECT_EQ(files.ThemeStyle("TreeButton")->pressedScale, 1.2f);
    ASSERT_NE(files.ThemeStyle("TreeUpgrade"), nullptr);
    EXPECT_EQ(files.ThemeStyle("TreeUpgrade")->pressedScale, 1.1f);
    EXPECT_TRUE(data.lines.empty());
    EXPECT_EQ(files.ThemeStyle("NoSuchStyle"), nullptr);
    EXPECT_EQ(files.ThemeStyle("NoSuchStyle"), nullptr);
    ASSERT_EQ(data.lines.size(), 1u);
    EXPECT_NE(data.lines[0].find("NoSuchStyle"), std::string::npos) << data.lines[0];

    TreeScreenFixture fixture(TreeScreenFixture::Tree::SMALL, TreeScreenFixture::Player::PRESENT, data.files);
    fixture.Focus();
    EXPECT_FLOAT_EQ(fixture.view->buyUpgradePointButton->targetScale, 1.2f);
    EXPECT_FLOAT_EQ(fixture.Element(treescreen::kRootA)->targetScale, 1.1f);
}

}  // namespace
