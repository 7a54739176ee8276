/*
 * Builds scenario settings from small inline JSON documents and from the shipped asset, then
 * checks what the getters and lookups give. JSON goes into a SettingsReader,
 * ScenariosContentSettings::Read turns that into a settings object, and the tests only look at the
 * object and at the log. One fixture holds a four-entry catalogue for the lookups, while the plain
 * tests build their own document for field reading, bad entries and the folder name fallback. Each
 * warning check opens its log capture before reading, since the warnings are logged during Read.
 */
#include "scenarios/ScenariosContentSettings.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/files/SettingsAssets.h"
#include "engine/files/SettingsReader.h"

namespace {

// The reader is gone when this returns, so the settings handed back must own their strings and
// entries.
ScenariosContentSettings ReadSettings(const nlohmann::json& json) {
    engine::SettingsReader reader(json, "ScenariosContentSettings.json");
    return ScenariosContentSettings::Read(reader);
}

// The JSON keys here have to match the ones Read looks for, or each entry would count as a bad one
// and be skipped.
nlohmann::json Entry(int orderNo, const std::string& folder, const std::string& key, int id) {
    return {{"orderNo", orderNo}, {"scenarioDirectoryName", folder}, {"scenarioNameKey", key}, {"scenarioId", id}};
}

// Id 101 is shared as well, by "Nebula" at number 1 and "Delta" at number 4, so the id lookup also
// has a duplicate to settle.
class ScenarioCatalogueTest : public testing::Test {
protected:
    // "Nebula" twice on purpose: lookups take the first.
    const ScenariosContentSettings settings = ReadSettings({
        {"scenariosOfficialRootFolderName", "Official"},
        {"scenariosPackageName", "package"},
        {"scenariosCollection",
         {Entry(1, "Nebula", "SCENARIO_NEBULA", 101), Entry(2, "Rift", "SCENARIO_RIFT", 202),
          Entry(3, "Nebula", "SCENARIO_NEBULA_AGAIN", 303), Entry(4, "Delta", "SCENARIO_DELTA", 101)}},
    });
};

TEST_F(ScenarioCatalogueTest, LookupsGiveACopyOfTheFirstMatch) {
    ScenarioInfo byFolder = settings.GetScenarioInfoByDirectory("Nebula");
    EXPECT_EQ(byFolder.ScenarioId(), 101);
    EXPECT_EQ(byFolder.OrderNo(), 1);
    EXPECT_EQ(byFolder.ScenarioNameKey(), "SCENARIO_NEBULA");
    // Entries 1 and 4 both have id 101; getting "Nebula" and not "Delta" shows that the earlier
    // one wins.
    ScenarioInfo byId = settings.GetScenarioInfoById(101);
    EXPECT_EQ(byId.ScenarioDirectoryName(), "Nebula");
    // The third entry is hidden from the folder lookup by the first "Nebula", but its own id still
    // reaches it.
    EXPECT_EQ(settings.GetScenarioInfoById(303).ScenarioNameKey(), "SCENARIO_NEBULA_AGAIN");

    // Changing what a lookup gave leaves the catalogue alone.
    byFolder.SetNameKey("CHANGED");
    byId.SetOrderNo(99);
    EXPECT_EQ(settings.GetScenarioInfoByDirectory("Nebula").ScenarioNameKey(), "SCENARIO_NEBULA");
    EXPECT_EQ(settings.GetScenarioInfoById(101).OrderNo(), 1);
}

TEST_F(ScenarioCatalogueTest, MissingEntriesGiveFreshDefaults) {
    // Folder names compare exactly, case included.
    for (const char* folder : {"nebula", "", "Nebula ", "Unknown"}) {
        SCOPED_TRACE(folder);
        const ScenarioInfo a = settings.GetScenarioInfoByDirectory(folder);
        const ScenarioInfo b = settings.GetScenarioInfoByDirectory(folder);
        EXPECT_EQ(a.ScenarioDirectoryName(), "");
        EXPECT_EQ(a.ScenarioNameKey(), "EMPTY KEY!");
        EXPECT_EQ(a.OrderNo(), 0);
        // Two misses for the same folder give different ids, so a miss cannot be recognised by a
        // fixed id.
        EXPECT_NE(a.ScenarioId(), b.ScenarioId());
    }
    const ScenarioInfo byId = settings.GetScenarioInfoById(999);
    EXPECT_EQ(byId.ScenarioNameKey(), "EMPTY KEY!");
    EXPECT_NE(byId.ScenarioId(), settings.GetScenarioInfoById(999).ScenarioId());
}

// Numbers are positions in the collection starting at 1: 4 gives the fourth entry's id 101, while
// 0, -3 and 5, one past the end, give -1.
TEST_F(ScenarioCatalogueTest, IdByNumberCountsFromOne) {
    const struct {
        int no;
        int id;
    } cases[] = {{1, 101}, {2, 202}, {4, 101}, {0, -1}, {5, -1}, {-3, -1}};
    for (const auto& c : cases) EXPECT_EQ(settings.GetScenarioIdByNo(c.no), c.id) << "no " << c.no;
}

TEST(ScenariosContentSettingsTest, ReadsEveryField) {
    const ScenariosContentSettings settings = ReadSettings({
        {"scenariosEditorRootFolderName", "Editor"},
        {"scenariosOfficialRootFolderName", "Official"},
        {"scenariosPackageName", "package"},
        {"scenarioFileInfoSettings", {{"infoFileName", "Info"}, {"infoFileExtension", ".txt"}}},
        {"scenariosCollection", {Entry(1, "Nebula", "SCENARIO_NEBULA", 7)}},
    });
    EXPECT_EQ(settings.ScenariosEditorRootFolderName(), "Editor");
    EXPECT_EQ(settings.ScenariosOfficialRootFolderName(), "Official");
    EXPECT_EQ(settings.ScenariosPackageName(), "package");
    EXPECT_EQ(settings.ScenarioFileInfoSettings().InfoFileName(), "Info");
    EXPECT_EQ(settings.ScenarioFileInfoSettings().InfoFileExtension(), ".txt");
    ASSERT_EQ(settings.ScenariosCollection().size(), 1u);
    EXPECT_EQ(settings.ScenariosCollection()[0].ScenarioId(), 7);
}

// The index in a warning is the position in the JSON, not in the result: "Rift" is element 3 of
// the document and ends up as element 1 of the collection, after elements 1 and 2 are dropped.
TEST(ScenariosContentSettingsTest, BadEntriesAreReportedAndSkipped) {
    engine::LogCapture log;
    const ScenariosContentSettings settings = ReadSettings({
        {"scenariosCollection",
         {Entry(1, "Nebula", "SCENARIO_NEBULA", 7),
          "not an entry",
          {{"scenarioId", 8}},
          Entry(2, "Rift", "SCENARIO_RIFT", 9)}},
    });
    ASSERT_EQ(settings.ScenariosCollection().size(), 2u);
    EXPECT_EQ(settings.ScenariosCollection()[1].ScenarioDirectoryName(), "Rift");
    EXPECT_TRUE(log.Contains("scenariosCollection[1]"));
    EXPECT_TRUE(log.Contains("scenariosCollection[2]"));
}

TEST(ScenariosContentSettingsTest, RootFolderNameThatIsNoFolderNameFallsBack) {
    // The root is emptied before each extraction, so it must never be the data folder or above it.
    for (const char* name : {"", ".", "..", "../Elsewhere", "a/b"}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so every bad name has to log its own warning and cannot
        // pass on an earlier one.
        engine::LogCapture log;
        const ScenariosContentSettings settings = ReadSettings({{"scenariosOfficialRootFolderName", name}});
        EXPECT_EQ(settings.ScenariosOfficialRootFolderName(), "Scenarios");
        EXPECT_TRUE(log.Contains("scenariosOfficialRootFolderName"));
    }
}

TEST(ScenariosContentSettingsTest, ShippedSettingsReadCleanly) {
    std::optional<engine::SettingsReader> reader =
        engine::SettingsAssets::Default().Reader(ScenariosContentSettings::kAssetName);
    ASSERT_TRUE(reader.has_value());
    const ScenariosContentSettings settings = ScenariosContentSettings::Read(*reader);
    // The count is kept on the reader that Read was given, so it is asked for only after the read.
    EXPECT_EQ(reader->Warnings(), 0);
    EXPECT_EQ(settings.ScenariosPackageName(), "scenarios");
    EXPECT_FALSE(settings.ScenariosOfficialRootFolderName().empty());
}

}  // namespace
