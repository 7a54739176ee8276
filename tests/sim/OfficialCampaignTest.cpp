#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenarios/ScenariosContentSettings.h"
#include "tools/sim/SimArguments.h"
#include "tools/sim/SimBattleResult.h"
#include "tools/sim/SimGameRunner.h"

namespace {

// The seed the campaign is checked with: the player's side, played by the same AI as the
// computer sides, wins every official scenario with it.
constexpr std::uint32_t kCampaignSeed = 1;

std::vector<std::string> OfficialFolders() {
    std::vector<std::string> folders;
    for (const ScenarioInfo& info : ScenariosContentSettings::Instance().ScenariosCollection()) {
        folders.push_back(info.ScenarioDirectoryName());
    }
    return folders;
}

class OfficialCampaignTest : public testing::TestWithParam<std::string> {};

// The whole game as `corvane-sim play <folder> --player ai` runs it: a fresh player, the start-up
// extracting the shipped package, the loading sequence and the battle to its end.
TEST_P(OfficialCampaignTest, ThePlayerSidePlayedByTheAIWinsFromAFreshStart) {
    sim::SimPlayOptions options;
    options.scenario = GetParam();
    options.seed = kCampaignSeed;
    options.player = sim::SimPlayerMode::AI;
    const sim::SimBattleResult result = sim::SimGameRunner(options).Run();
    ASSERT_EQ(result.outcome, sim::SimOutcome::Won) << result.error << "\n" << result.ToText();
    EXPECT_EQ(result.WinnerText(), "player");
    EXPECT_GE(result.stars, 1) << "the AI's own pace earns at least one star";
    EXPECT_GT(result.kPoints, 0);
}

INSTANTIATE_TEST_SUITE_P(Official, OfficialCampaignTest, testing::ValuesIn(OfficialFolders()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(OfficialCampaignListTest, TheCampaignHasItsTwelveScenarios) { EXPECT_GE(OfficialFolders().size(), 12u); }

}  // namespace
