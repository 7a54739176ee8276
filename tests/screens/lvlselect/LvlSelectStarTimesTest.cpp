/*
 * Checks which nodes of the level select show the times needed for one, two and three stars.
 * RewardFilesHome points the data home at a scratch folder and writes reward files there for some
 * scenarios only. It has to be set up before the screen is opened, as the times are shown from
 * those files. Each case then looks at one row, which is passed, open or locked.
 */
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "flow/ScenarioStarTimes.h"
#include "screens/lvlselect/LvlSelectFixture.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

using lvltest::LvlSelectScreen;
using lvltest::ScenarioUIElement;

// A data home whose scenarios root holds reward files for some scenarios only.
struct RewardFilesHome {
    // `environment` is declared after `folder` and so is destroyed first, which keeps the variable
    // from outliving the folder it names.
    RewardFilesHome() { environment.Set("CORVANE_DATA_HOME", folder.Path().string()); }

    // Thresholds are in milliseconds. The stream prints floats with six significant digits, which
    // is exact for the values used here; a longer number such as 1234567 would be rounded.
    void Write(const char* directory, float oneMs, float twoMs, float threeMs) {
        const std::filesystem::path scenario = folder / "Scenarios" / directory;
        std::filesystem::create_directories(scenario);
        std::ofstream(scenario / "ScenarioDataManagerSave.corVane")
            << R"({"format": "corvane-memento", "type": "ScenarioDataManagerMemento", "version": 1, "data": {)"
            << R"("devTimeMsSave": 50000.0,)"
            << R"("oneStarRewardDataSave": {"targetReward": 1, "timeThresholdMs": )" << oneMs << "},"
            << R"("twoStarRewardDataSave": {"targetReward": 2, "timeThresholdMs": )" << twoMs << "},"
            << R"("threeStarRewardDataSave": {"targetReward": 3, "timeThresholdMs": )" << threeMs << "}}}";
    }

    ScratchFolder folder;
    ScopedEnvironment environment;
};

struct TimesCase {
    int index;
    const char* look;
    // Empty when no times are shown.
    const char* shown;
};

void PrintTo(const TimesCase& tested, std::ostream* out) { *out << tested.look << " " << tested.index + 1; }

class LvlSelectStarTimesTest : public testing::TestWithParam<TimesCase> {};

TEST_P(LvlSelectStarTimesTest, AnOpenScenarioShowsItsStarTimesBeforeItIsPlayed) {
    const TimesCase& tested = GetParam();
    RewardFilesHome home;
    home.Write("Scenario01", 175000.0f, 105000.0f, 70000.0f);
    home.Write("Scenario02", 120000.0f, 90000.0f, 60000.0f);
    home.Write("Scenario05", 300000.0f, 200000.0f, 100000.0f);
    LvlSelectScreen scene;
    // With the first three scenarios finished, index 3 is the next open one and index 4 is locked.
    for (int id : {3001, 3002, 3003}) scene.Wallet().AddFinishedLvl(id, 1.0f, RewardType::ONE_STAR);
    scene.Open();

    const ScenarioUIElement& element = scene.Element(tested.index);
    ASSERT_NE(element.starTimesText, nullptr);
    // Asks for the whole chain of parents, so times hidden by switching off a parent count as not
    // shown.
    const bool shown = element.starTimesText->GetObject().ActiveInHierarchy();
    EXPECT_EQ(shown, std::string(tested.shown) != "");
    if (shown) {
        EXPECT_EQ(element.starTimesText->GetText(), tested.shown);
    }
}

// Times read as minutes and seconds: 175000 ms is 175 s, shown as 02:55, while 105000 gives 01:45
// and 70000 gives 01:10.
INSTANTIATE_TEST_SUITE_P(
    Nodes, LvlSelectStarTimesTest,
    testing::Values(TimesCase{0, "passed", "\u2605 02:55  \u2605\u2605 01:45  \u2605\u2605\u2605 01:10"},
                    TimesCase{1, "passed", "\u2605 02:00  \u2605\u2605 01:30  \u2605\u2605\u2605 01:00"},
                    // Open, but its folder has no reward file: nothing to tell.
                    TimesCase{3, "available", ""},
                    // Its file is there, but a locked scenario keeps its goals to itself.
                    TimesCase{4, "locked", ""}),
    [](const testing::TestParamInfo<TimesCase>& info) {
        // The look alone would repeat for the two passed rows, so the number is added: passed1,
        // passed2, available4, locked5.
        return std::string(info.param.look) + std::to_string(info.param.index + 1);
    });

}  // namespace
