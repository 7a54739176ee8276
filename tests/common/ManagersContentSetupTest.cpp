/*
 * Checks how ManagersContentSetup turns JSON into lists of managers and scenes, and how its
 * lookups answer for entries that are found, repeated or absent. The first test goes through the
 * shared Instance(), which reads the shipped settings; the others build their own setup from JSON
 * text through ReadInline, or by default construction. Bad data does not stop a read: it is
 * reported to the log and to a warning counter, so a LogCapture must exist before the read whose
 * messages a test wants to see.
 */
#include "common/ManagersContentSetup.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/CommonExtensions.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/files/SettingsReader.h"

namespace {

// The source name given here becomes part of the warnings, and the label test below looks for it.
ManagersContentSetup ReadInline(const nlohmann::json& json) {
    engine::SettingsReader reader(json, "Inline.json");
    return ManagersContentSetup::Read(reader);
}

TEST(ManagersContentSetupTest, TheShippedSetupKnowsTheScenesAndTheBattleManagers) {
    // Without the reset, an instance cached earlier could be returned; its warnings would already
    // be in warningsBefore, and the comparison would say nothing about the shipped data.
    ManagersContentSetup::ResetInstance();
    const int warningsBefore = engine::SettingsReader::TotalWarnings();
    const ManagersContentSetup* setup = ManagersContentSetup::Instance();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(engine::SettingsReader::TotalWarnings(), warningsBefore);
    EXPECT_EQ(ManagersContentSetup::Instance(), setup) << "read once and kept";

    EXPECT_EQ(setup->GetSceneLabelBySceneIndex(0), SceneLabel::NO_SET);
    EXPECT_EQ(setup->GetSceneIndexByLabel(SceneLabel::MAIN_MENU), 1);
    EXPECT_EQ(setup->GetSceneIndexByLabel(SceneLabel::GAME), 2);
    EXPECT_EQ(setup->GetSceneIndexByLabel(SceneLabel::SCENARIO_EDITOR), 3);
    for (const char* manager : {"MapManager", "ParentsManager"}) {
        EXPECT_EQ(setup->GetSceneLabelByManagerType(manager), SceneLabel::GAME | SceneLabel::SCENARIO_EDITOR);
    }
    EXPECT_EQ(setup->GetSaveFileNameByType("MapManager"), "MapManagerSave");
    EXPECT_EQ(setup->GetSaveFileNameByType("ParentsManager"), "ParentsManagerSave");
}

TEST(ManagersContentSetupTest, SceneLookupsTakeTheFirstEntryAndLogWhatTheyCannotFind) {
    // Index 2 and the label GAME each occur twice, so both directions have a tie: index 2 must
    // give GAME, not SCENARIO_EDITOR, and GAME must give 2, not 5.
    ManagersContentSetup setup = ReadInline(nlohmann::json::parse(R"({
        "scenesInfoCollection": [
            {"sceneIndex": 1, "label": "MAIN_MENU"},
            {"sceneIndex": 2, "label": "GAME"},
            {"sceneIndex": 5, "label": "GAME"},
            {"sceneIndex": 2, "label": "SCENARIO_EDITOR"}
        ]
    })"));
    // Starts after the read, so that only messages from the lookups are captured.
    engine::LogCapture capture;
    EXPECT_EQ(setup.GetSceneLabelBySceneIndex(2), SceneLabel::GAME);
    EXPECT_EQ(setup.GetSceneIndexByLabel(SceneLabel::GAME), 2);
    EXPECT_EQ(setup.GetSceneIndexByLabel(SceneLabel::SCENARIO_EDITOR), 2);
    EXPECT_TRUE(capture.Lines().empty());

    EXPECT_EQ(setup.GetSceneLabelBySceneIndex(7), SceneLabel::NO_SET);
    EXPECT_TRUE(
        capture.Contains(CommonExtensions::SetColor("Cant find scene of build index: [7] !", engine::Color::Yellow())));

    struct Missing {
        SceneLabel label;
        const char* line;
    };
    // A combined label is looked up as a whole: GAME and MAIN_MENU are both listed, yet their
    // combination matches no entry and gives -1. The message names the flags as MAIN_MENU, GAME
    // although they are combined here the other way round.
    const Missing missing[] = {
        {SceneLabel::NO_SET, "Cant find scene of label: [NO_SET] !"},
        {SceneLabel::GAME | SceneLabel::MAIN_MENU, "Cant find scene of label: [MAIN_MENU, GAME] !"},
    };
    for (const Missing& row : missing) {
        // Drops the previous row's message, so each row must log its own line.
        capture.Clear();
        EXPECT_EQ(setup.GetSceneIndexByLabel(row.label), -1);
        EXPECT_TRUE(capture.Contains(row.line)) << row.line;
    }
}

TEST(ManagersContentSetupTest, ManagerLookupsFallBackWhenTheManagerIsNotListed) {
    ManagersContentSetup setup = ReadInline(nlohmann::json::parse(R"({
        "managersCollection": [
            {"managerType": "AudioManager", "sceneExist": 3, "localizedKey": "AUDIO", "saveFileName": "Audio"}
        ]
    })"));
    // The number 3 in the JSON is read as flags, here NO_SET together with MAIN_MENU, so NO_SET is
    // a flag of its own and not the value zero.
    EXPECT_EQ(setup.GetSceneLabelByManagerType("AudioManager"), SceneLabel::NO_SET | SceneLabel::MAIN_MENU);
    EXPECT_EQ(setup.GetLocalizedKeyByType("AudioManager"), "AUDIO");
    EXPECT_EQ(setup.GetSaveFileNameByType("AudioManager"), "Audio");
    EXPECT_EQ(setup.GetSceneLabelByManagerType("TimeManager"), SceneLabel::NO_SET);
    EXPECT_EQ(setup.GetLocalizedKeyByType("TimeManager"), "");
    EXPECT_EQ(setup.GetSaveFileNameByType("TimeManager"), "");
    EXPECT_EQ(ManagersContentSetup().GetSceneLabelByManagerType("AudioManager"), SceneLabel::NO_SET);
}

TEST(ManagersContentSetupTest, SceneLabelsAreReadAsNamesListsOrNumbersAndBadOnesAreReported) {
    struct Row {
        const char* value;
        SceneLabel expected;
        const char* warning;  // empty when the value is good
    };
    // Names, lists of names and numbers are three spellings of one flag set: 12 equals the list of
    // GAME and SCENARIO_EDITOR. One bad name spoils its whole list, so GAME next to Battle gives
    // NO_SET and not GAME. Both 0 and 16 are refused as numbers.
    const Row rows[] = {
        {R"("GAME")", SceneLabel::GAME, ""},
        {R"(["GAME", "SCENARIO_EDITOR"])", SceneLabel::GAME | SceneLabel::SCENARIO_EDITOR, ""},
        {R"(["GAME", "NO_SET"])", SceneLabel::GAME | SceneLabel::NO_SET, ""},
        {"12", SceneLabel::GAME | SceneLabel::SCENARIO_EDITOR, ""},
        {R"("BATTLE")", SceneLabel::NO_SET, "\"BATTLE\" is not a scene label"},
        {R"(["GAME", "Battle"])", SceneLabel::NO_SET, "\"Battle\" is not a scene label"},
        {"[]", SceneLabel::NO_SET, "empty"},
        {"16", SceneLabel::NO_SET, "16 is not a combination"},
        {"0", SceneLabel::NO_SET, "0 is not a combination"},
        {"true", SceneLabel::NO_SET, "found boolean"},
    };
    for (const Row& row : rows) {
        engine::LogCapture capture;
        // The value is pasted into the text as raw JSON, which is why the rows with names bring
        // their own quotes while 12 and true have none.
        nlohmann::json json = nlohmann::json::parse(
            std::string(R"({"managersCollection": [{"managerType": "M", "sceneExist": )") + row.value + "}]}");
        ManagersContentSetup setup = ReadInline(json);
        // A bad label costs only the label: the entry itself stays in the list with NO_SET.
        ASSERT_EQ(setup.ManagersCollection().size(), 1u) << row.value;
        EXPECT_EQ(setup.ManagersCollection()[0].SceneExist(), row.expected) << row.value;
        if (row.warning[0] == '\0') {
            EXPECT_TRUE(capture.Lines().empty()) << row.value;
        } else {
            EXPECT_TRUE(capture.Contains(row.warning)) << row.value;
            EXPECT_TRUE(capture.Contains("Inline.json managersCollection[0]")) << row.value;
            EXPECT_TRUE(capture.Contains("sceneExist")) << row.value;
        }
    }
}

TEST(ManagersContentSetupTest, BadEntriesAreReportedAndSkipped) {
    engine::LogCapture capture;
    ManagersContentSetup setup = ReadInline(nlohmann::json::parse(R"({
        "managersCollection": [
            "MapManager",
            {"sceneExist": "GAME"},
            {"managerType": "TimeManager", "sceneExist": "GAME", "colour": 1}
        ],
        "scenesInfoCollection": {"sceneIndex": 1}
    })"));
    // Of the three entries only the last is kept, so JSON index 2 becomes position 0 here, while
    // the warnings count by JSON position. Its unknown key colour is reported but does not drop
    // it.
    ASSERT_EQ(setup.ManagersCollection().size(), 1u);
    EXPECT_EQ(setup.ManagersCollection()[0].ManagerType(), "TimeManager");
    EXPECT_TRUE(setup.ScenesInfoCollection().empty());
    EXPECT_TRUE(capture.Contains("managersCollection[0]: should be an object"));
    EXPECT_TRUE(capture.Contains("managersCollection[1]: has no \"managerType\""));
    EXPECT_TRUE(capture.Contains("colour"));
    EXPECT_TRUE(capture.Contains("\"scenesInfoCollection\" should be a list"));
}

}  // namespace
