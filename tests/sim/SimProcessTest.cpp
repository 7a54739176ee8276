/*
 * Checks the play and campaign commands from the outside, through exit code, stdout and stderr.
 * The fixture writes asset folders with a catalogue, Run passes them and the player's folders to
 * the child in environment variables, and OneJsonLine turns the child's stdout into a value to
 * check. A campaign goes one level deeper, as the child started here runs each scenario in a
 * further child. No memory is shared with the children, so a test prepares its folders on disk
 * before the run and reads the captured output afterwards.
 */
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/sim/SimTestSupport.h"
#include "tools/sim/SimArguments.h"
#include "tools/sim/SimCampaign.h"

// The commands as a shell runs them: this test binary started as the headless player, in a child
// process, with the fixtures' catalogue in its shipped data.
namespace {

using namespace simtest;

// Lists only the scenario the AI wins, so a campaign over it can succeed; the fixtures' full
// catalogue also holds one that is lost.
std::string OneEntryCatalogueJson() {
    return R"({
        "scenariosOfficialRootFolderName": "Scenarios",
        "scenariosPackageName": "scenarios",
        "scenariosCollection": [
            {"scenarioDirectoryName": "sim-strong-player", "scenarioNameKey": "A", "scenarioId": 9101, "orderNo": 1}
        ]
    })";
}

class SimProcessTest : public testing::Test {
protected:
    // home is declared last but is already built when this body runs, since members are
    // initialised before the constructor's body. Both asset folders are written for each test, and
    // Run picks one by name.
    SimProcessTest() {
        WriteAssetsWithCatalogue(home.Scratch("assets"), FixtureCatalogueJson());
        WriteAssetsWithCatalogue(home.Scratch("assets-one"), OneEntryCatalogueJson());
    }

    // The three variables keep the child inside the test's folders instead of those of the user
    // running the tests.
    ChildRun Run(const std::vector<std::string>& args, const char* assets = "assets") const {
        return RunSelf(args,
                       {{"CORVANE_ASSETS_DIR", home.Scratch(assets).string()},
                        {"CORVANE_DATA_HOME", home.DataHome().string()},
                        {"CORVANE_CONFIG_HOME", home.ConfigHome().string()}},
                       home.Scratch("stderr.txt"));
    }

    // The whole output as one JSON value; fails the test when it is not exactly one line of JSON.
    static nlohmann::json OneJsonLine(const ChildRun& run) {
        // The closing newline is the one that counts, so a log line or a second object on stdout
        // would fail here.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        // With exceptions turned off, bad text gives a discarded value that the next check reports
        // along with the child's output. EXPECT is used because ASSERT needs a function that
        // returns void; callers check the value's type themselves before they index it.
        const nlohmann::json json = nlohmann::json::parse(run.output, nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << run.output << run.errors;
        return json;
    }

    PlayerHome home;
};

TEST_F(SimProcessTest, PlayWithJsonPrintsExactlyOneResultObject) {
    const ChildRun run = Run({"play", kStrongPlayer, "--seed", "7", "--player", "ai", "--json"});
    EXPECT_EQ(run.exitCode, sim::kExitFinished) << run.errors;
    const nlohmann::json json = OneJsonLine(run);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["scenario"], kStrongPlayer);
    EXPECT_EQ(json["result"], "won");
    EXPECT_EQ(json["winner"], "player");
    EXPECT_EQ(json["orderNo"], 1);
    EXPECT_EQ(json["stars"], 3);
    EXPECT_EQ(json["kPoints"], 100);
    EXPECT_EQ(json["seed"], 7);
}

// One command line with the exit code and the texts it must produce.
struct ProcessExitCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    // What stdout starts with ("{" for a JSON object, "" for nothing) and what stderr holds.
    const char* outputStart;
    const char* errorFragment;
};

void PrintTo(const ProcessExitCase& c, std::ostream* os) { *os << c.name; }

class SimProcessExitTest : public SimProcessTest, public testing::WithParamInterface<ProcessExitCase> {};

TEST_P(SimProcessExitTest, TheExitCodeTellsHowTheRunEnded) {
    const ProcessExitCase& c = GetParam();
    const ChildRun run = Run(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output << run.errors;
    // Needs its own branch because each string starts with the empty string, so starts_with would
    // accept output where none is allowed.
    if (std::string(c.outputStart).empty()) {
        EXPECT_EQ(run.output, "");
    } else {
        EXPECT_TRUE(run.output.starts_with(c.outputStart)) << run.output;
    }
    // An empty fragment is found at position 0 of whatever stderr holds, so those cases put no
    // demand on it.
    EXPECT_NE(run.errors.find(c.errorFragment), std::string::npos) << run.errors;
}

// A lost battle still exits with kExitFinished: for play the code tells whether the battle came to
// an end, not who won it. The unfinished case stops after 0.1 minutes, 6 s of battle time. Wrong
// arguments leave stdout empty even in a command that could print a result.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimProcessExitTest,
    testing::Values(
        ProcessExitCase{"Lost", {"play", kStrongComputer, "--player", "idle"}, sim::kExitFinished, "Scenario:    ", ""},
        ProcessExitCase{"Unfinished",
                        {"play", kStrongPlayer, "--player", "idle", "--max-minutes", "0.1", "--json"},
                        sim::kExitUnfinished,
                        "{",
                        ""},
        ProcessExitCase{"NotLoaded",
                        {"play", "sim-unknown", "--json"},
                        sim::kExitFailed,
                        "{",
                        "corvane-sim play: \"sim-unknown\" is not a scenario of the catalogue"},
        ProcessExitCase{"BadArguments",
                        {"play", kStrongPlayer, "--seed", "x"},
                        sim::kExitUsage,
                        "",
                        "corvane-sim play: --seed takes a whole number"},
        ProcessExitCase{"CampaignBadArguments",
                        {"campaign", "--jobs", "0"},
                        sim::kExitUsage,
                        "",
                        "corvane-sim campaign: --jobs takes a number of children above 0"}),
    [](const testing::TestParamInfo<ProcessExitCase>& info) { return std::string(info.param.name); });

TEST_F(SimProcessTest, ArgumentsReachTheChildAsTheyAreWithoutAShell) {
    // Holds a space, a semicolon, a variable, both kinds of quotes and a star, which a shell would
    // split or expand. No scenario has this name, so the run fails, but its JSON repeats the name
    // and shows that it arrived whole.
    const std::string odd = "a b; echo $HOME 'q' \"dq\" *";
    const ChildRun run = Run({"play", odd, "--json"});
    EXPECT_EQ(run.exitCode, sim::kExitFailed);
    const nlohmann::json json = OneJsonLine(run);
    EXPECT_EQ(json["scenario"], odd);
    EXPECT_EQ(json["result"], "failed");
}

// The results are listed in catalogue order, and their number is also the expected length of the
// campaign's array.
struct CampaignCase {
    const char* name;
    const char* assets;
    std::vector<std::string> results;
    int exitCode;
};

void PrintTo(const CampaignCase& c, std::ostream* os) { *os << c.name; }

class SimCampaignProcessTest : public SimProcessTest, public testing::WithParamInterface<CampaignCase> {};

TEST_P(SimCampaignProcessTest, EveryScenarioIsPlayedByItsOwnChildAndGatheredInOrder) {
    const CampaignCase& c = GetParam();
    // With two jobs both scenarios can run at once, so the order checked below cannot rest on
    // which child ends first.
    const ChildRun run = Run({"campaign", "--jobs", "2", "--seed", "7", "--json"}, c.assets);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output << run.errors;
    const nlohmann::json array = OneJsonLine(run);
    ASSERT_TRUE(array.is_array());
    // Guards the loop, which indexes the expected results by the array's own size.
    ASSERT_EQ(array.size(), c.results.size());
    // The catalogue's order. The one-entry catalogue uses just the first name.
    const std::vector<const char*> folders = {kStrongPlayer, kStrongComputer};
    for (std::size_t i = 0; i < array.size(); ++i) {
        EXPECT_EQ(array[i]["scenario"], folders[i]);
        EXPECT_EQ(array[i]["result"], c.results[i]) << array[i].dump();
        EXPECT_EQ(array[i]["seed"], 7);
        EXPECT_EQ(array[i]["player"], "ai");
    }
    EXPECT_EQ(array[0]["kPoints"], 100);
}

// Here a lost scenario gives kExitFailed, unlike in play: the campaign's exit code asks whether
// the player won them all.
INSTANTIATE_TEST_SUITE_P(Cases, SimCampaignProcessTest,
                         testing::Values(CampaignCase{"OneLost", "assets", {"won", "lost"}, sim::kExitFailed},
                                         CampaignCase{"AllWon", "assets-one", {"won"}, sim::kExitFinished}),
                         [](const testing::TestParamInfo<CampaignCase>& info) { return std::string(info.param.name); });

TEST_F(SimProcessTest, EachChildGetsItsArgumentsAndFoldersOfItsOwnWithItsScenarioInThem) {
    // Calls RunSelf directly because Run has no way to pass the fourth variable. With it set, each
    // grandchild reports the arguments and folders it received as JSON text in its result's error
    // field. No scenario is won that way, hence kExitFailed.
    const ChildRun run = RunSelf({"campaign", "--jobs", "2", "--seed", "3", "--json"},
                                 {{"CORVANE_ASSETS_DIR", home.Scratch("assets").string()},
                                  {"CORVANE_DATA_HOME", home.DataHome().string()},
                                  {"CORVANE_CONFIG_HOME", home.ConfigHome().string()},
                                  {"CORVANE_SIM_TEST_REPORT_FOLDERS", "1"}},
                                 home.Scratch("stderr.txt"));
    EXPECT_EQ(run.exitCode, sim::kExitFailed);
    const nlohmann::json array = OneJsonLine(run);
    ASSERT_TRUE(array.is_array());
    ASSERT_EQ(array.size(), 2u);
    // Repeats the campaign's command line: only the seed was given, so the other options keep
    // their defaults and ChildArguments yields what each child should have received.
    sim::SimCampaignOptions options;
    options.seed = 3;
    std::vector<std::string> dataHomes;
    std::vector<std::string> configHomes;
    for (std::size_t i = 0; i < array.size(); ++i) {
        // A second parse, because the report is a JSON document stored as a string inside the
        // result.
        const nlohmann::json given = nlohmann::json::parse(array[i]["error"].get<std::string>(), nullptr, false);
        ASSERT_TRUE(given.is_object()) << array[i].dump();
        const std::string folder = i == 0 ? kStrongPlayer : kStrongComputer;
        // The stand-in sees what follows the command's name.
        std::vector<std::string> expected = sim::SimCampaign::ChildArguments(folder, options);
        ASSERT_EQ(expected.front(), "play");
        expected.erase(expected.begin());
        EXPECT_EQ(given["args"].get<std::vector<std::string>>(), expected);
        EXPECT_TRUE(given["scenarioSeeded"].get<bool>()) << folder;
        dataHomes.push_back(given["dataHome"]);
        configHomes.push_back(given["configHome"]);
    }
    // Children that shared a folder could overwrite each other's saves, so the two must differ
    // from each other and, below, from the player's own.
    EXPECT_NE(dataHomes[0], dataHomes[1]);
    EXPECT_NE(configHomes[0], configHomes[1]);
    for (const std::string& folder : {dataHomes[0], dataHomes[1], configHomes[0], configHomes[1]}) {
        EXPECT_NE(folder, home.DataHome().string());
        EXPECT_NE(folder, home.ConfigHome().string());
        EXPECT_FALSE(fs::exists(folder)) << "the campaign removed its children's folders";
    }
}

TEST_F(SimProcessTest, TheShippedPackagesFolderIsPlayedAndTheNormalRootFillsInWhatItLacks) {
    // The package's sim-strong-player is another map, one that the computer side wins.
    const fs::path package = home.Scratch("package");
    {
        QuietWrite quiet;
        // The map is stored under the other fixture's name so that the result tells which folder
        // was read: the package's loses, the normal root's would win.
        WriteStrongComputer(package / kStrongPlayer);
    }
    WriteAssetsWithCatalogue(home.Scratch("assets-package"), FixtureCatalogueJson(), package);

    const nlohmann::json fromPackage = OneJsonLine(Run({"play", kStrongPlayer, "--json"}, "assets-package"));
    EXPECT_EQ(fromPackage["result"], "lost") << fromPackage.dump();
    // The package has no folder of this name, so a played battle, even a lost one, shows that the
    // normal root was used; a scenario that was not found would give "failed".
    const nlohmann::json fromNormalRoot = OneJsonLine(Run({"play", kStrongComputer, "--json"}, "assets-package"));
    EXPECT_EQ(fromNormalRoot["result"], "lost") << fromNormalRoot.dump();
    EXPECT_TRUE(fs::is_directory(home.ScenariosRoot() / kStrongPlayer)) << "the normal root is only read";
}

TEST_F(SimProcessTest, ACampaignScenarioOnlyInTheShippedPackageIsPlayedFromIt) {
    const fs::path package = home.Scratch("package");
    {
        QuietWrite quiet;
        WriteStrongPlayer(package / kStrongPlayer);
    }
    // Leaves the package as the only place that holds the scenario, so a win can come from nowhere
    // else.
    fs::remove_all(home.ScenariosRoot() / kStrongPlayer);
    WriteAssetsWithCatalogue(home.Scratch("assets-one-package"), OneEntryCatalogueJson(), package);
    const ChildRun run = Run({"campaign", "--json"}, "assets-one-package");
    EXPECT_EQ(run.exitCode, sim::kExitFinished) << run.output << run.errors;
    const nlohmann::json array = OneJsonLine(run);
    ASSERT_EQ(array.size(), 1u);
    EXPECT_EQ(array[0]["result"], "won") << array[0].dump();
}

TEST_F(SimProcessTest, TheCampaignTableNamesEveryScenario) {
    const ChildRun run = Run({"campaign", "--jobs", "1"});
    EXPECT_EQ(run.exitCode, sim::kExitFailed) << run.errors;
    // The folder column is as wide as its longest name plus two spaces: 17 characters and 4 spaces
    // here, 19 and 2 in the next row. A fixture with a longer name would shift both texts.
    EXPECT_NE(run.output.find("    1  sim-strong-player    player"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("    2  sim-strong-computer  computer side 2"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("The player won 1 of 2 scenarios."), std::string::npos) << run.output;
}

}  // namespace
