/*
 * Replays recorded battles and compares each result with its stored summary. The records are read
 * from a JSON Lines file in the source tree and become the test parameters; each one gives the
 * scenario and seed for a SimGameRunner.
 */
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/SourceTree.h"
#include "tools/sim/SimArguments.h"
#include "tools/sim/SimBattleResult.h"
#include "tools/sim/SimGameRunner.h"

namespace {

// Seeded battles of the official scenarios, as `corvane-sim play <folder> --json --seed N` printed
// them. A change that moves any of them must say why and record the new summaries.
struct ExpectedSummary {
    std::string scenario;
    std::uint32_t seed = 0;
    nlohmann::json summary;
};

// A file that cannot be opened gives an empty list, which the count test at the end catches. A
// malformed line or a missing key throws while the tests are being registered, before any of them
// runs.
std::vector<ExpectedSummary> LoadExpectedSummaries() {
    std::vector<ExpectedSummary> summaries;
    std::ifstream file(std::string(test_support::SourceTreePath()) + "/tests/sim/expected/official_summaries.jsonl");
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty()) {
            continue;
        }
        nlohmann::json summary = nlohmann::json::parse(line);
        summaries.push_back(
            {summary.at("directory").get<std::string>(), summary.at("seed").get<std::uint32_t>(), summary});
    }
    return summaries;
}

void PrintTo(const ExpectedSummary& summary, std::ostream* out) {
    *out << summary.scenario << " seed " << summary.seed;
}

class ExpectedSummariesTest : public testing::TestWithParam<ExpectedSummary> {};

TEST_P(ExpectedSummariesTest, ASeededBattleEndsAsRecorded) {
    const ExpectedSummary& expected = GetParam();
    sim::SimPlayOptions options;
    options.scenario = expected.scenario;
    options.seed = expected.seed;
    // The recording command names no player, and AI is its default.
    options.player = sim::SimPlayerMode::AI;
    const sim::SimBattleResult result = sim::SimGameRunner(options).Run();
    // Compares the serialised text, so any changed value fails. Spacing in the recorded line does
    // not matter, as it was parsed and is written out again.
    EXPECT_EQ(result.ToJson().dump(), expected.summary.dump()) << result.ToText();
}

INSTANTIATE_TEST_SUITE_P(Official, ExpectedSummariesTest, testing::ValuesIn(LoadExpectedSummaries()),
                         [](const testing::TestParamInfo<ExpectedSummary>& info) {
                             return info.param.scenario + "_seed" + std::to_string(info.param.seed);
                         });

// 12 scenarios with 3 seeds each make 36.
TEST(ExpectedSummariesListTest, EveryOfficialScenarioHasThreeSeeds) { EXPECT_EQ(LoadExpectedSummaries().size(), 36u); }

}  // namespace
