/*
 * Packs folders built in a scratch ToolScope into a zip, extracts the zip elsewhere and compares
 * both trees as maps from relative path to bytes, so a lost, renamed or altered file shows up as a
 * difference. Other cases start from a leftover file at the target, a source that does not exist
 * and a target inside the source. The last case packs nothing itself and instead extracts the
 * package found in the streaming assets.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/files/Folders.h"
#include "scenarios/ArchiveFacade.h"
#include "tests/tools/ScenarioToolsTestSupport.h"
#include "tools/authoring/ScenarioAuthoring.h"
#include "tools/authoring/ScenarioPackager.h"

namespace {

using namespace scenariotest;

TEST(ScenarioPackagerTest, APackageExtractsToTheSameTree) {
    ToolScope scope;
    WriteText(scope / "small.json", kSmallLayout);
    ASSERT_TRUE(ScenarioAuthoring::AuthorFile(scope / "small.json", scope / "root" / "First"));
    ASSERT_TRUE(ScenarioAuthoring::AuthorFile(scope / "small.json", scope / "root" / "Second"));
    WriteText(scope / "root" / "Second" / "deeper" / "note.corVane", "nested");

    const fs::path package = scope / "out" / "StreamingAssets" / "scenarios.zip";
    ASSERT_TRUE(ScenarioPackager::Pack(scope / "root", package));
    ASSERT_TRUE(ArchiveFacade::ExtractZipFile(package.string(), (scope / "extracted").string()));
    const auto tree = Tree(scope / "root");
    // The count keeps two empty trees from passing as equal. The same layout is authored twice, so
    // with the extra note the 13 files are 6 + 6 + 1.
    EXPECT_EQ(tree.size(), 13u);
    EXPECT_EQ(Tree(scope / "extracted"), tree);
}

TEST(ScenarioPackagerTest, AnOldPackageIsDeletedFirstWithTheLogLine) {
    ToolScope scope;
    WriteText(scope / "root" / "Only" / "MapManagerSave.corVane", "map");
    const fs::path package = scope / "scenarios.zip";
    // The extraction below could not succeed if this text were left in place.
    WriteText(package, "an old package that is not even a zip");
    engine::LogCapture log;
    ASSERT_TRUE(ScenarioPackager::Pack(scope / "root", package));
    EXPECT_TRUE(log.Contains("Usuwanie starego pliku: " + package.string()));
    ASSERT_TRUE(ArchiveFacade::ExtractZipFile(package.string(), (scope / "extracted").string()));
    EXPECT_EQ(Tree(scope / "extracted"), Tree(scope / "root"));
}

TEST(ScenarioPackagerTest, NothingIsPackedFromAMissingFolderOrIntoTheFolderItself) {
    ToolScope scope;
    engine::LogCapture log;
    EXPECT_FALSE(ScenarioPackager::Pack(scope / "missing", scope / "a.zip"));
    EXPECT_TRUE(log.Contains("it is not a folder"));
    EXPECT_FALSE(fs::exists(scope / "a.zip"));

    WriteText(scope / "root" / "Only" / "MapManagerSave.corVane", "map");
    EXPECT_FALSE(ScenarioPackager::Pack(scope / "root", scope / "root" / "scenarios.zip"));
    // The log still holds the line of the first refusal, so this looks for a text of its own.
    EXPECT_TRUE(log.Contains("the package would lie inside the folder"));
    EXPECT_FALSE(fs::exists(scope / "root" / "scenarios.zip"));
}

// The build packs the committed official scenarios into the staged streaming assets.
TEST(ScenarioPackagerTest, TheBuildShipsTheOfficialScenariosAsOnePackage) {
    ToolScope scope;
    const fs::path package = engine::Folders::StreamingAssetsPath() / "scenarios.zip";
    ASSERT_TRUE(fs::is_regular_file(package)) << package;
    ASSERT_TRUE(ArchiveFacade::ExtractZipFile(package.string(), (scope / "extracted").string()));
    EXPECT_EQ(Tree(scope / "extracted"), Tree(SourceData() / "Scenarios"));
}

}  // namespace
