/*
 * Starts the game as a separate process on a prepared data folder and judges it by its exit code,
 * its standard output and the save file it leaves. RunToMenu points the game at the folder,
 * SaveWithKPoints produces the save to plant there, and ExpectGoodSave parses what the game wrote
 * afterwards. The tests cover an empty folder, a good save read over two starts, and damaged
 * saves.
 */
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "e2e/GameProgram.h"

#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "support/CommandRun.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

using RunResult = CommandRun;

// The game binary of the same build: <build>/app/corvane beside <build>/tests.
// Runs `corvane --headless --exit-after-menu` over the given data folder.
RunResult RunToMenu(const fs::path& dataHome) {
    ScopedEnvironment environment;
    environment.Set("CORVANE_DATA_HOME", dataHome.string());
    // The config folder lies inside the data folder, so one scratch folder holds all that a run
    // uses.
    environment.Set("CORVANE_CONFIG_HOME", (dataHome / "config").string());
    std::string command = e2e::GameBinary().string();
    // Puts the opening quote before the path. The closing one is the first character of the text
    // appended next.
    command.insert(0, 1, '\'');
    command.append("' --headless --exit-after-menu 2>/dev/null");
    return RunCommand(command);
}

fs::path SaveFile(const fs::path& dataHome) { return dataHome / "GameSave" / "PlayerManagerSave.corVane"; }

// Only the K-points vary. The single upgrade point and the one finished level are what the restart
// test looks for in the "Player:" line.
std::string SaveWithKPoints(int kPoints) {
    // The JSON library makes an object of a brace list whose items are all pairs starting with a
    // string, and an array of other lists. The depth of the braces therefore decides the shape of
    // the save.
    nlohmann::json document = {
        {"format", "corvane-memento"},
        {"version", 1},
        {"type", "PlayerManagerMemento"},
        {"data",
         {{"walletSave",
           {{"unlockedUpgradesIds", {4}},
            {"upgradePointsAmmount", 1},
            {"kPointsAmmount", kPoints},
            {"kPointsAmmountAllTheTime", 900.5},
            {"unlockedModes", {"ATTACK"}},
            {"currentSavedLvlId", -1},
            {"finishedLvls", {{{"scenarioId", 11}, {"scenarioTimeMs", 61000.0}, {"rewardStars", 2}}}}}}}}};
    return document.dump();
}

// The file is a player memento the game can read again.
void ExpectGoodSave(const fs::path& dataHome, int kPoints) {
    const std::optional<std::string> text = engine::AtomicFile::Read(SaveFile(dataHome));
    // Keeps the empty optional from being dereferenced. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    ASSERT_TRUE(text.has_value());
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // reports as an ordinary test failure.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_FALSE(document.is_discarded());
    EXPECT_EQ(document["type"], "PlayerManagerMemento");
    EXPECT_EQ(document["data"]["walletSave"]["kPointsAmmount"], kPoints);
}

class HeadlessStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so a missing binary is reported
        // by its path and not as a puzzling exit code.
        if (!fs::exists(e2e::GameBinary())) GTEST_FAIL() << "no game binary at " << e2e::GameBinary();
    }
    ScratchFolder home_;
};

TEST_F(HeadlessStartTest, AFreshDataFolderReachesTheMenuAndLeavesASave) {
    const RunResult run = RunToMenu(home_.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Scene: MAIN_MENU\n"), std::string::npos) << run.output;
    // Pins the managers and their order in one string. The closing newline means that nothing may
    // follow AnalyticsManager, so a manager added or moved in the game has to be changed here as
    // well.
    EXPECT_NE(
        run.output.find("Managers: InGameEvents GameEventsManager SaveLoadManager AppLifecycleManager "
                        "LanguageManager AudioManager StreamingAssetsManager PlayerManager "
                        "TechnologyTreeManager AchievementsManager TimeManager AIManager ParentsManager MapManager "
                        "ScenarioDataManager InputManager SelectingManager CameraManager ScenariosManager "
                        "PopUpManager TutorialManager ADManager AnalyticsManager\n"),
        std::string::npos)
        << run.output;
    // The folder started empty, so this file can only come from the run itself, with a new
    // player's 0 points.
    ExpectGoodSave(home_.Path(), 0);
}

TEST_F(HeadlessStartTest, ThePlayerStateSurvivesRestarts) {
    fs::create_directories(home_ / "GameSave");
    ASSERT_TRUE(engine::AtomicFile::Write(SaveFile(home_.Path()), SaveWithKPoints(250)));
    // The second start reads what the first one wrote, so a value lost while saving shows up in
    // run 2.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        const RunResult result = RunToMenu(home_.Path());
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_NE(result.output.find("Player: 250 K-points, 1 upgrade points, 1 finished scenarios"), std::string::npos)
            << result.output;
        ExpectGoodSave(home_.Path(), 250);
    }
}

TEST_F(HeadlessStartTest, ADamagedSaveStillReachesTheMenuAndIsWrittenAnew) {
    const std::string good = SaveWithKPoints(250);
    // The damage differs in kind: no text at all, JSON cut off after a third with its braces still
    // open, bytes that are not JSON, and well-formed JSON whose version is 99 where the good save
    // has 1.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 3)},
        {"garbage", "\x7f\x45\x4c\x46 not a save"},
        {"newer version",
         R"({"format": "corvane-memento", "version": 99, "type": "PlayerManagerMemento", "data": {}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, since the game rewrites the save and would hand a good
        // file to the next case.
        ScratchFolder home;
        fs::create_directories(home / "GameSave");
        ASSERT_TRUE(engine::AtomicFile::Write(SaveFile(home.Path()), c.text));
        const RunResult run = RunToMenu(home.Path());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Scene: MAIN_MENU\n"), std::string::npos) << run.output;
        // The good save holds 250 points, so 0 shows that nothing was taken from the truncated
        // copy. With "Player: " in front, the 0 cannot match the end of "250 K-points".
        EXPECT_NE(run.output.find("Player: 0 K-points"), std::string::npos) << run.output;
        ExpectGoodSave(home.Path(), 0);
    }
}

}  // namespace
