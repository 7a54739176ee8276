/*
 * Checks the committed campaign as data: the catalogue, the scenario folders and the layouts must
 * agree with one another. The first test pairs catalogue entries with folders and the second runs
 * the validator on each folder. The third authors the layouts into a scratch folder and compares
 * the result with the committed files, and the last reads the layouts for size and opponents. A
 * scenario's directory name is the key that joins all three.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/Constants.h"
#include "scenarios/ScenariosContentSettings.h"
#include "tests/tools/ScenarioToolsTestSupport.h"
#include "tools/authoring/ScenarioAuthoring.h"
#include "tools/authoring/ScenarioLayout.h"
#include "tools/authoring/ScenarioValidator.h"

namespace {

using namespace scenariotest;

constexpr std::size_t kMinimumCampaign = 12;

fs::path OfficialFolder(const ScenarioInfo& info) { return SourceData() / "Scenarios" / info.ScenarioDirectoryName(); }

const std::vector<ScenarioInfo>& Campaign() { return ScenariosContentSettings::Instance().ScenariosCollection(); }

TEST(OfficialScenariosTest, TheCatalogueListsEveryOfficialFolderInCampaignOrder) {
    // Without this floor an empty catalogue would pass the loop below with nothing checked.
    ASSERT_GE(Campaign().size(), kMinimumCampaign);
    std::set<int> ids;
    std::set<std::string> listed;
    std::set<std::string> names;
    for (std::size_t i = 0; i < Campaign().size(); ++i) {
        const ScenarioInfo& info = Campaign()[i];
        SCOPED_TRACE(info.ScenarioDirectoryName());
        // Order numbers count from 1 without gaps: index 0 holds number 1, index 11 holds 12.
        EXPECT_EQ(info.OrderNo(), static_cast<int>(i) + 1);
        EXPECT_TRUE(ids.insert(info.ScenarioId()).second) << "id " << info.ScenarioId() << " twice";
        EXPECT_NE(info.ScenarioId(), Constants::DEFAULT_ID);
        EXPECT_TRUE(info.ScenarioNameKey().starts_with("SCENARIO_NAME_")) << info.ScenarioNameKey();
        EXPECT_TRUE(names.insert(info.ScenarioNameKey()).second) << info.ScenarioNameKey() << " twice";
        EXPECT_TRUE(fs::is_directory(OfficialFolder(info)));
        listed.insert(info.ScenarioDirectoryName());
    }
    // The loop above finds entries without a folder; this one finds folders without an entry.
    for (const auto& entry : fs::directory_iterator(SourceData() / "Scenarios")) {
        EXPECT_TRUE(listed.count(entry.path().filename().string())) << entry.path() << " is not in the catalogue";
    }
}

TEST(OfficialScenariosTest, EveryOfficialScenarioPassesValidation) {
    ToolScope scope;
    for (const ScenarioInfo& info : Campaign()) {
        const ScenarioValidator::Result result = ScenarioValidator::Validate(OfficialFolder(info));
        // An empty list is a pass; otherwise each problem is its own failure, so one run shows
        // them all.
        for (const auto& problem : result.problems) {
            ADD_FAILURE() << info.ScenarioDirectoryName() << "/" << problem.Text();
        }
    }
}

// Catches drift: a layout edited without authoring again, or files edited by hand.
TEST(OfficialScenariosTest, AuthoringEachLayoutAgainGivesTheCommittedFilesByteForByte) {
    ToolScope scope;
    std::set<std::string> layouts;
    for (const auto& entry : fs::directory_iterator(SourceData() / "ScenarioLayouts")) {
        // The file name without its extension has to equal the scenario's folder name.
        const std::string name = entry.path().stem().string();
        layouts.insert(name);
        SCOPED_TRACE(name);
        ASSERT_TRUE(ScenarioAuthoring::AuthorFile(entry.path(), scope / name));
        EXPECT_EQ(Tree(scope / name), Tree(SourceData() / "Scenarios" / name))
            << "run scripts/author-scenarios " << name;
    }
    // The loop above starts from the layouts, so a scenario without one would go unnoticed there.
    for (const ScenarioInfo& info : Campaign()) {
        EXPECT_TRUE(layouts.count(info.ScenarioDirectoryName())) << info.ScenarioDirectoryName() << " has no layout";
    }
}

TEST(OfficialScenariosTest, TheCampaignGrowsInSizeAndOpponents) {
    std::size_t previousNodes = 0;
    for (const ScenarioInfo& info : Campaign()) {
        SCOPED_TRACE(info.ScenarioDirectoryName());
        const std::optional<ScenarioLayout> layout =
            ScenarioLayout::Read(SourceData() / "ScenarioLayouts" / (info.ScenarioDirectoryName() + ".json"));
        ASSERT_TRUE(layout);
        EXPECT_GE(layout->nodes.size(), 8u);
        EXPECT_LE(layout->nodes.size(), 40u);
        // Neighbours may be equal in size; only a map smaller than the one before it fails.
        EXPECT_GE(layout->nodes.size(), previousNodes);
        previousNodes = layout->nodes.size();
        EXPECT_GE(layout->sides.size(), 1u);
        EXPECT_LE(layout->sides.size(), 3u);
        EXPECT_TRUE(std::any_of(layout->nodes.begin(), layout->nodes.end(),
                                [](const ScenarioLayout::Node& node) { return node.side == 0; }));
        // Node modes reach the computer sides from the fourth scenario on.
        for (const ScenarioLayout::Side& side : layout->sides) {
            // A side needs both the permission and a mode to choose, and in scenarios 1 to 3 it
            // must lack at least one of them.
            const bool buysModes = side.ai.CanBuyNodeModes() && !side.availableModes.empty();
            EXPECT_EQ(buysModes, info.OrderNo() >= 4) << "side " << side.id;
        }
    }
}

}  // namespace
