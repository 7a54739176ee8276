/*
 * Checks how the command lines of the play and campaign commands are read. Refused command lines
 * are tables of arguments and messages: each case goes first to the parser and then to the whole
 * command, which must report the same message on stderr and return the usage exit code. Accepted
 * ones are checked field by field on the parsed options. A last table covers how a scenario
 * argument is told apart as a path or a catalogue name.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/sim/SimArguments.h"
#include "tools/sim/SimPlay.h"

namespace {

using sim::SimArguments;
using sim::SimPlayerMode;

// Shared by the play and campaign suites, whose cases differ in the parser and command they are
// given to.
struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    // The parser's error must equal this exactly, while the command's stderr only has to contain
    // it.
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class PlayArgumentsRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(PlayArgumentsRefusedTest, SaysWhatIsWrongAndExitsWithTwo) {
    const auto parsed = SimArguments::ParsePlay(GetParam().args);
    EXPECT_FALSE(parsed.options.has_value());
    // A refusal is not a request for help: the two end with different exit codes.
    EXPECT_FALSE(parsed.help);
    EXPECT_EQ(parsed.error, GetParam().message);
    // Capturing starts just before the command and ends before the checks, so gtest's own output
    // is not swallowed.
    testing::internal::CaptureStderr();
    const int exitCode = sim::RunPlayCommand(GetParam().args);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, sim::kExitUsage);
    // The command puts its own name before the parser's message, and the usage text goes to stderr
    // with it.
    EXPECT_NE(errors.find(std::string("corvane-sim play: ") + GetParam().message), std::string::npos) << errors;
    EXPECT_NE(errors.find("usage: corvane-sim play"), std::string::npos);
}

// The cases sit on the edges of each rule. 4294967296 is one more than the largest 32-bit seed,
// "10m" starts with a valid number but must be refused as a whole, and in "--json --seed 3" the 3
// is the seed's value, so no scenario is left. Zero minutes is refused just like a negative
// number.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayArgumentsRefusedTest,
    testing::Values(
        RefusedCase{"NoScenario", {}, "no scenario given: name a catalogue folder or a scenario folder's path"},
        RefusedCase{"OnlyOptions",
                    {"--json", "--seed", "3"},
                    "no scenario given: name a catalogue folder or a scenario folder's path"},
        RefusedCase{"TwoScenarios", {"A", "B"}, "one scenario at a time: \"A\" and \"B\" were both given"},
        RefusedCase{"UnknownOption", {"A", "--fast"}, "unknown option --fast"},
        RefusedCase{"SeedWithoutValue", {"A", "--seed"}, "option --seed needs a value"},
        RefusedCase{"SeedNotANumber",
                    {"A", "--seed", "seven"},
                    "--seed takes a whole number from 0 to 4294967295, not \"seven\""},
        RefusedCase{"SeedNegative", {"A", "--seed=-1"}, "--seed takes a whole number from 0 to 4294967295, not \"-1\""},
        RefusedCase{"SeedTooLarge",
                    {"A", "--seed", "4294967296"},
                    "--seed takes a whole number from 0 to 4294967295, not \"4294967296\""},
        RefusedCase{"PlayerUnknown", {"A", "--player", "human"}, "--player takes \"ai\" or \"idle\", not \"human\""},
        RefusedCase{
            "MinutesZero", {"A", "--max-minutes", "0"}, "--max-minutes takes a number of minutes above 0, not \"0\""},
        RefusedCase{"MinutesNegative",
                    {"A", "--max-minutes=-2"},
                    "--max-minutes takes a number of minutes above 0, not \"-2\""},
        RefusedCase{"MinutesNotANumber",
                    {"A", "--max-minutes", "10m"},
                    "--max-minutes takes a number of minutes above 0, not \"10m\""},
        RefusedCase{"FlagWithValue", {"A", "--json=yes"}, "option --json takes no value"},
        RefusedCase{"EmptyLogFile", {"A", "--log="}, "--log needs a file name"},
        RefusedCase{"EmptyScenario", {""}, "the scenario is an empty name"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// Mixes "--seed=42" with values given as separate arguments, and puts the scenario between
// options, as its place is free.
TEST(PlayArgumentsTest, ReadsEveryOptionInEitherForm) {
    const auto parsed = SimArguments::ParsePlay({"--seed=42", "Scenario3", "--player", "idle", "--max-minutes", "1.5",
                                                 "--json", "--keep-data", "--verbose", "--log", "run.log"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_EQ(parsed.options->scenario, "Scenario3");
    EXPECT_EQ(parsed.options->seed, 42u);
    EXPECT_EQ(parsed.options->player, SimPlayerMode::Idle);
    // 1.5 is exact in binary, so comparing floats for equality is sound here.
    EXPECT_EQ(parsed.options->maxMinutes, 1.5f);
    EXPECT_TRUE(parsed.options->json);
    EXPECT_TRUE(parsed.options->keepData);
    EXPECT_TRUE(parsed.options->verbose);
    EXPECT_EQ(parsed.options->logFile, "run.log");
}

// ExpectedSummariesTest relies on the AI default, as its recorded command names no player.
TEST(PlayArgumentsTest, DefaultsPlayTheAIForThirtyMinutesWithSeedOne) {
    const auto parsed = SimArguments::ParsePlay({"Scenario1"});
    ASSERT_TRUE(parsed.options.has_value());
    EXPECT_EQ(parsed.options->seed, 1u);
    EXPECT_EQ(parsed.options->player, SimPlayerMode::AI);
    EXPECT_EQ(parsed.options->maxMinutes, 30.0f);
    EXPECT_FALSE(parsed.options->json);
    EXPECT_FALSE(parsed.options->keepData);
}

TEST(PlayArgumentsTest, HelpPrintsTheUsageUnlessAnEarlierArgumentIsWrong) {
    EXPECT_TRUE(SimArguments::ParsePlay({"A", "-h"}).help);
    // Arguments are read in order and the first wrong one decides, so --bogus hides the --help
    // after it.
    EXPECT_FALSE(SimArguments::ParsePlay({"--bogus", "--help"}).help);
    testing::internal::CaptureStdout();
    // Help that was asked for goes to stdout and counts as success, unlike the usage text on
    // stderr after a refusal.
    EXPECT_EQ(sim::RunPlayCommand({"--help"}), sim::kExitFinished);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("usage: corvane-sim play"), std::string::npos);
}

class CampaignArgumentsRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(CampaignArgumentsRefusedTest, SaysWhatIsWrongAndExitsWithTwo) {
    const auto parsed = SimArguments::ParseCampaign(GetParam().args);
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_EQ(parsed.error, GetParam().message);
    testing::internal::CaptureStderr();
    // The program path does not exist, so the usage exit code has to come from the arguments,
    // before anything is started from that path.
    EXPECT_EQ(sim::RunCampaignCommand(GetParam().args, "/nonexistent/corvane-sim"), sim::kExitUsage);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(GetParam().message), std::string::npos);
}

// "--player ai" is valid for play but unknown here, and a scenario is refused because the campaign
// plays the whole catalogue. This keeps the two parsers from accepting each other's options
// unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CampaignArgumentsRefusedTest,
    testing::Values(
        RefusedCase{"JobsZero", {"--jobs", "0"}, "--jobs takes a number of children above 0, not \"0\""},
        RefusedCase{"JobsNotANumber", {"--jobs=many"}, "--jobs takes a number of children above 0, not \"many\""},
        RefusedCase{"JobsWithoutValue", {"--jobs"}, "option --jobs needs a value"},
        RefusedCase{
            "AScenario", {"Scenario1"}, "campaign takes no scenario (it plays the whole catalogue), not \"Scenario1\""},
        RefusedCase{"PlayersOption", {"--player", "ai"}, "unknown option --player"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// Uses both "--seed=9" and "--jobs 3", so the campaign parser is held to the same two forms as the
// play parser.
TEST(CampaignArgumentsTest, ReadsEveryOption) {
    const auto parsed = SimArguments::ParseCampaign({"--jobs", "3", "--seed=9", "--max-minutes", "5", "--json"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_EQ(parsed.options->jobs, 3u);
    EXPECT_EQ(parsed.options->seed, 9u);
    EXPECT_EQ(parsed.options->maxMinutes, 5.0f);
    EXPECT_TRUE(parsed.options->json);
}

struct ArgumentPathCase {
    const char* scenario;
    bool isPath;
};

// These cases have no name generator, so gtest numbers them and this text tells which one failed.
void PrintTo(const ArgumentPathCase& c, std::ostream* os) { *os << c.scenario; }

class ScenarioPathTest : public testing::TestWithParam<ArgumentPathCase> {};

// A slash anywhere makes a path, and so do exactly "." and "..". "..x" merely starts with dots and
// stays a catalogue name, as does "my map" with its space. The folder does not have to exist: the
// decision rests on the text.
TEST_P(ScenarioPathTest, APathHasASlashOrIsADotFolder) {
    EXPECT_EQ(SimArguments::IsScenarioPath(GetParam().scenario), GetParam().isPath);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScenarioPathTest,
                         testing::Values(ArgumentPathCase{"Scenario1", false}, ArgumentPathCase{"my map", false},
                                         ArgumentPathCase{"./Scenario1", true}, ArgumentPathCase{"/tmp/x", true},
                                         ArgumentPathCase{"work/x/", true}, ArgumentPathCase{".", true},
                                         ArgumentPathCase{"..", true}, ArgumentPathCase{"..x", false}));

}  // namespace
