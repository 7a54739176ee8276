/*
 * Plays whole battles inside the test process and checks the result each run hands back: outcome,
 * winner, battle time, rewards and node counts per side. A test fills a SimPlayOptions through
 * Options, passes it to Play and looks sides up with NodesOf. gtest builds a new fixture for each
 * test, so the player's folders and the catalogue are set up before each body runs. The
 * parameterised suites reuse that fixture for folders outside the scenarios root, for scenarios
 * that cannot be played and for the player's save.
 */
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/files/AtomicFile.h"
#include "tests/sim/SimTestSupport.h"
#include "tools/sim/SimBattleResult.h"
#include "tools/sim/SimGameRunner.h"

namespace {

using namespace simtest;
using sim::SimBattleResult;
using sim::SimOutcome;
using sim::SimPlayerMode;
using sim::SimPlayOptions;

// Sets just these three fields; the others, such as maxMinutes and keepData, keep their defaults
// unless the test changes them afterwards. The default seed of 7 is also the value the first test
// expects to find in the result.
SimPlayOptions Options(std::string scenario, SimPlayerMode player, std::uint32_t seed = 7) {
    SimPlayOptions options;
    options.scenario = std::move(scenario);
    options.player = player;
    options.seed = seed;
    return options;
}

// Each call makes a runner of its own, so two battles played in one test share no runner object.
SimBattleResult Play(const SimPlayOptions& options) { return sim::SimGameRunner(options).Run(); }

// Returns -1 for a side the result does not list, so a check for 0 nodes passes only when the side
// is listed and really holds none.
int NodesOf(const SimBattleResult& result, int parentId) {
    for (const SimBattleResult::SideNodes& side : result.nodesPerSide) {
        if (side.parentId == parentId) return side.nodes;
    }
    return -1;
}

// Folders the runner left in a scenarios root besides the two fixtures.
std::vector<std::string> StrayFolders(const fs::path& root) {
    // Looks at the root's direct entries only and does not tell files from folders, so a stray
    // file would be reported too. The order of the names is unspecified, which does not matter to
    // a caller that expects an empty list.
    std::vector<std::string> stray;
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (name != kStrongPlayer && name != kStrongComputer) stray.push_back(name);
    }
    return stray;
}

// The player's folders hold both fixtures; the fixtures' catalogue stands in for the shipped one.
class SimGameRunnerTest : public testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the player's folders exist for
    // the catalogue's whole life.
    PlayerHome home;
    CatalogueScope catalogue{FixtureCatalogue()};
};

TEST_F(SimGameRunnerTest, ThePlayersSidePlayedByTheAIWinsTheWholeGameFromStartUp) {
    const SimBattleResult result = Play(Options(kStrongPlayer, SimPlayerMode::AI));
    // Stops the test here on another outcome, since the checks below would then only add noise;
    // the streamed error and text say what happened.
    ASSERT_EQ(result.outcome, SimOutcome::Won) << result.error << "\n" << result.ToText();
    EXPECT_EQ(result.WinnerText(), "player");
    EXPECT_EQ(result.directory, kStrongPlayer);
    EXPECT_EQ(result.orderNo, 1);
    EXPECT_EQ(result.scenarioId, kStrongPlayerId);
    EXPECT_EQ(result.seed, 7u);
    EXPECT_EQ(result.player, "ai");
    EXPECT_GT(result.battleTimeMs, 0.0f);
    EXPECT_LE(result.battleTimeMs, kThreeStarsMs);
    EXPECT_EQ(result.stars, 3);
    EXPECT_EQ(result.kPoints, 100) << "a first win of order 1 with three stars";
    // The three counts read together: side 1 ends with five nodes, while sides 0 and 2 are still
    // listed but hold nothing.
    EXPECT_EQ(NodesOf(result, 0), 0);
    EXPECT_EQ(NodesOf(result, 1), 5);
    EXPECT_EQ(NodesOf(result, 2), 0);
}

TEST_F(SimGameRunnerTest, TheSameSeedPlaysTheSameBattle) {
    const nlohmann::json first = Play(Options(kStrongPlayer, SimPlayerMode::AI, 11)).ToJson();
    const nlohmann::json second = Play(Options(kStrongPlayer, SimPlayerMode::AI, 11)).ToJson();
    // Checked first because two runs that failed in the same way would also give equal dumps.
    EXPECT_EQ(first["result"], "won");
    // Compares the full text, so a difference in any field counts, battle time and node counts
    // included. Object keys are sorted in nlohmann::json, so key order cannot cause a mismatch.
    EXPECT_EQ(first.dump(), second.dump());
}

TEST_F(SimGameRunnerTest, AnIdlePlayerLosesToAStrongComputerSide) {
    const SimBattleResult result = Play(Options(kStrongComputer, SimPlayerMode::Idle));
    ASSERT_EQ(result.outcome, SimOutcome::Lost) << result.error << "\n" << result.ToText();
    EXPECT_EQ(result.winnerParentId, 2);
    EXPECT_EQ(result.WinnerText(), "computer side 2");
    EXPECT_EQ(result.orderNo, 2);
    EXPECT_EQ(result.stars, 0);
    EXPECT_EQ(result.kPoints, 0);
    EXPECT_GT(result.battleTimeMs, 0.0f);
    EXPECT_EQ(NodesOf(result, 1), 0);
    EXPECT_EQ(NodesOf(result, 2), 3);
}

TEST_F(SimGameRunnerTest, TheBattleTimeLimitEndsTheRunUnfinished) {
    // Neither side can end this one: the idle player cannot take the computer's node, and the
    // computer side is far too weak for the player's.
    SimPlayOptions options = Options(kStrongPlayer, SimPlayerMode::Idle);
    // A quarter of a minute is 15 s, the 15000 ms that the time checks below start from.
    options.maxMinutes = 0.25f;
    const SimBattleResult result = Play(options);
    ASSERT_EQ(result.outcome, SimOutcome::Unfinished) << result.error << "\n" << result.ToText();
    EXPECT_EQ(result.WinnerText(), "none");
    EXPECT_GE(result.battleTimeMs, 15000.0f);
    // A frame lasts 1000 / 60, about 16.67 ms, so the time must stay below roughly 15016.68 ms.
    // The extra 0.01 leaves room for float rounding.
    EXPECT_LT(result.battleTimeMs, 15000.0f + 1000.0f / 60.0f + 0.01f) << "one frame past the limit at most";
    EXPECT_EQ(result.kPoints, 0);
    EXPECT_EQ(NodesOf(result, 1), 3);
}

// One folder outside the scenarios root. The folder's name decides the expected orderNo and
// kPoints: a name the catalogue lacks gives 0 for both, even though the battle is won.
struct RunnerPathCase {
    const char* name;
    const char* folderName;
    bool keepData;
    int orderNo;
    int kPoints;
};

// gtest finds this overload through the parameter's namespace, so it must stay beside the struct.
// Failure messages then show the case's name instead of raw bytes.
void PrintTo(const RunnerPathCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SimGameRunnerPathTest : public SimGameRunnerTest, public testing::WithParamInterface<RunnerPathCase> {};

TEST_P(SimGameRunnerPathTest, AFolderOutsideTheRootPlaysFromItsPath) {
    const RunnerPathCase& c = GetParam();
    const fs::path folder = home.Scratch("elsewhere") / c.folderName;
    {
        // The braces end this object's life before the battle, so it covers only the writing of
        // the fixture.
        QuietWrite quiet;
        WriteStrongPlayer(folder);
    }
    SimPlayOptions options = Options(folder.string(), SimPlayerMode::AI);
    options.keepData = c.keepData;
    const SimBattleResult result = Play(options);
    ASSERT_EQ(result.outcome, SimOutcome::Won) << result.error << "\n" << result.ToText();
    // The result keeps the path as it was given, while directory holds just its last component.
    EXPECT_EQ(result.scenario, folder.string());
    EXPECT_EQ(result.directory, c.folderName);
    EXPECT_EQ(result.orderNo, c.orderNo);
    EXPECT_EQ(result.kPoints, c.kPoints);
    EXPECT_EQ(result.stars, 3);
    EXPECT_EQ(StrayFolders(home.ScenariosRoot()), std::vector<std::string>{}) << "the run's copy is removed";
}

// The last two cases differ only in keepData, which must change neither the rewards nor the
// removal of the copy.
INSTANTIATE_TEST_SUITE_P(Cases, SimGameRunnerPathTest,
                         testing::Values(RunnerPathCase{"NamedAsACatalogueEntry", kStrongPlayer, false, 1, 100},
                                         RunnerPathCase{"OutsideTheCatalogue", "my-map", false, 0, 0},
                                         RunnerPathCase{"OutsideTheCatalogueInTheNormalFolders", "my-map", true, 0, 0}),
                         [](const testing::TestParamInfo<RunnerPathCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SimGameRunnerTest, AnUncataloguedPathGetsAStableIdOutsideTheCatalogue) {
    const fs::path folder = home.Scratch("elsewhere") / "my-map";
    {
        QuietWrite quiet;
        WriteStrongPlayer(folder);
    }
    // Two separate runners must arrive at the same id for the same path, so the id cannot come
    // from a counter or a random draw.
    const SimBattleResult first = Play(Options(folder.string(), SimPlayerMode::AI));
    const SimBattleResult second = Play(Options(folder.string(), SimPlayerMode::AI));
    EXPECT_EQ(first.scenarioId, second.scenarioId);
    EXPECT_NE(first.scenarioId, kStrongPlayerId);
    EXPECT_NE(first.scenarioId, kStrongComputerId);
    EXPECT_NE(first.scenarioId, -1);
}

// The message is a fragment searched for in the error, so the text around it may change without
// breaking a case.
struct FailureCase {
    const char* name;
    std::string scenario;
    const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class SimGameRunnerFailureTest : public SimGameRunnerTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(SimGameRunnerFailureTest, AScenarioThatCannotBePlayedFailsWithAClearMessage) {
    // The catalogue lists this one, but no folder holds it.
    ScenariosContentSettings withMissing = FixtureCatalogue();
    // The entry has to be added before the move below, which gives the settings away. The second
    // scope is built after the fixture's and ends before it, at the end of the body.
    withMissing.AddScenario(Entry("sim-missing", 9103, 3));
    CatalogueScope missing(std::move(withMissing));

    const SimBattleResult result = Play(Options(GetParam().scenario, SimPlayerMode::AI));
    EXPECT_EQ(result.outcome, SimOutcome::Failed);
    EXPECT_NE(result.error.find(GetParam().message), std::string::npos) << result.error;
    EXPECT_TRUE(result.nodesPerSide.empty());
}

// The cases take different ways to fail: a bare name is looked up in the catalogue, while one
// written as a path is looked for on disk. The last name contains a single backslash, written as
// two in C++.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimGameRunnerFailureTest,
    testing::Values(
        FailureCase{"NotInTheCatalogue", "sim-unknown", "\"sim-unknown\" is not a scenario of the catalogue"},
        FailureCase{"CataloguedWithoutAFolder", "sim-missing",
                    "the scenario folder sim-missing is neither in the scenarios root"},
        FailureCase{"NoFolderAtThePath", "./no/such/folder", "there is no scenario folder at ./no/such/folder"},
        FailureCase{"NotAFolderName", "back\\slash", "\"back\\slash\" is not a folder name"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A scenario the game refuses (here a map above the node limit) ends the run at once with the
// game's reason, instead of waiting for a load that never comes.
TEST_F(SimGameRunnerTest, ARefusedScenarioFailsWithTheGamesReason) {
    const fs::path folder = home.Scratch("elsewhere") / "sim-oversized";
    {
        QuietWrite quiet;
        // A complete, playable scenario is written first and then only its map is replaced, so the
        // map is the one reason left for a refusal.
        WriteStrongPlayer(folder);
    }
    std::string nodes;
    // Counts from 0 to 10000 inclusive, which makes 10001 empty nodes, one above the limit. The
    // comma goes before each node except the first, so the list stays valid JSON.
    for (int i = 0; i <= 10000; ++i) nodes += i == 0 ? "{}" : ",{}";
    // Must succeed: otherwise the playable map would still be in place and the run would not be
    // refused.
    ASSERT_TRUE(engine::AtomicFile::Write(
        folder / "MapManagerSave.corVane",
        R"({"format": "corvane-memento", "version": 1, "type": "MapManagerMemento", "data": {"mapNodesSave": [)" +
            nodes + R"(], "mapConnectionsSave": []}})"));
    const SimBattleResult result = Play(Options(folder.string(), SimPlayerMode::AI));
    EXPECT_EQ(result.outcome, SimOutcome::Failed);
    EXPECT_NE(result.error.find("is refused: its map MapManagerSave.corVane holds more than 10000 nodes"),
              std::string::npos)
        << result.error;
    EXPECT_TRUE(result.nodesPerSide.empty());
}

struct SaveCase {
    const char* name;
    bool keepData;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SimGameRunnerSaveTest : public SimGameRunnerTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(SimGameRunnerSaveTest, ThePlayersSaveChangesOnlyWhenTheNormalFoldersAreKept) {
    const std::string saved = PlayerSaveWithKPoints(500);
    ASSERT_TRUE(engine::AtomicFile::Write(home.PlayerSave(), saved));
    SimPlayOptions options = Options(kStrongPlayer, SimPlayerMode::AI);
    options.keepData = GetParam().keepData;
    const SimBattleResult result = Play(options);
    ASSERT_EQ(result.outcome, SimOutcome::Won) << result.error;

    const std::optional<std::string> after = ReadText(home.PlayerSave());
    ASSERT_TRUE(after.has_value());
    // With temporary folders the file must match byte for byte, and the 100 points are those of a
    // first win, untouched by the 500 already saved.
    if (!GetParam().keepData) {
        EXPECT_EQ(*after, saved) << "a run in temporary folders left the player's save alone";
        EXPECT_EQ(result.kPoints, 100) << "and played as a new player";
        return;
    }
    const nlohmann::json document = nlohmann::json::parse(*after);
    // The 500 saved points plus the 100 for this win.
    EXPECT_EQ(document["data"]["walletSave"]["kPointsAmmount"], 600);
    // Stops the test before the [0] below could read from an empty list.
    ASSERT_EQ(document["data"]["walletSave"]["finishedLvls"].size(), 1u);
    EXPECT_EQ(document["data"]["walletSave"]["finishedLvls"][0]["scenarioId"], kStrongPlayerId);
}

INSTANTIATE_TEST_SUITE_P(Cases, SimGameRunnerSaveTest,
                         testing::Values(SaveCase{"TemporaryFolders", false}, SaveCase{"NormalFoldersKept", true}),
                         [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

}  // namespace
