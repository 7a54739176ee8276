/*
 * Checks what the loading screen says about the scenario being loaded. Each test sets up the
 * result pop-up fixture, writes a reward file for the second scenario into its scenarios folder,
 * starts a scene change and runs two frames while the loading screen is up. Going into a battle,
 * the screen has to show the scenario's number, its name and the star times in the chosen
 * language; going to the main menu, that block has to be hidden.
 */
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "scenarios/ScenarioFilePath.h"
#include "screens/popups/ResultPopUpFixture.h"
#include "ui/popups/LoadingPopUpController.h"
#include "ui/popups/LoadingPopUpVIew.h"

namespace {

using popuptest::ResultPopUpFixture;

// The second scenario's folder in the fixture's scenarios root, with its reward file.
void WriteSecondScenarioRewards() {
    // The path depends on the scenarios root that the fixture sets, so the fixture must exist
    // before this function is called.
    const std::filesystem::path scenario = ScenarioFilePath::GetTargetScenarioPath("ResultsSecond");
    std::filesystem::create_directories(scenario);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a scene load reads it.
    std::ofstream(scenario / "ScenarioDataManagerSave.corVane")
        << R"({"format": "corvane-memento", "type": "ScenarioDataManagerMemento", "version": 1, "data": {)"
        << R"("devTimeMsSave": 50000.0,)"
        << R"("oneStarRewardDataSave": {"targetReward": 1, "timeThresholdMs": 175000.0},)"
        << R"("twoStarRewardDataSave": {"targetReward": 2, "timeThresholdMs": 105000.0},)"
        << R"("threeStarRewardDataSave": {"targetReward": 3, "timeThresholdMs": 70000.0}}})";
}

// Null when there is no loading controller, so callers check the result before they use it.
const LoadingPopUpVIew* ShownLoading(const ResultPopUpFixture& game) {
    const auto* loading = game.popUps->GetPopUpController<LoadingPopUpController>();
    return loading != nullptr ? loading->GetView<LoadingPopUpVIew>() : nullptr;
}

struct LoadingCase {
    Language language;
    const char* number;
    const char* name;
    const char* label;
};

void PrintTo(const LoadingCase& tested, std::ostream* out) { *out << tested.number; }

class LoadingPopUpScenarioTest : public testing::TestWithParam<LoadingCase> {};

TEST_P(LoadingPopUpScenarioTest, IntoABattleTheLoadingScreenNamesTheScenarioAndItsStarTimes) {
    const LoadingCase& tested = GetParam();
    ResultPopUpFixture game(tested.language);
    // Written before the load starts, because the star times come from this file.
    WriteSecondScenarioRewards();
    ASSERT_TRUE(game.game->LoadGameScene("ResultsSecond", false));
    game.Frames(2);
    const LoadingPopUpVIew* view = ShownLoading(game);
    ASSERT_NE(view, nullptr) << "the loading screen is up";
    ASSERT_NE(view->scenarioInfoRoot, nullptr);
    EXPECT_TRUE(view->scenarioInfoRoot->ActiveInHierarchy());
    EXPECT_EQ(view->scenarioNumberText->GetText(), tested.number);
    EXPECT_EQ(view->scenarioNameText->GetText(), tested.name);
    EXPECT_EQ(view->starTimesLabelText->GetText(), tested.label);
    EXPECT_TRUE(view->starTimesText->GetObject().ActiveInHierarchy());
    // The times are the thresholds of the reward file as minutes and seconds: 175000 ms are 175 s,
    // or 02:55; 105000 ms give 01:45 and 70000 ms give 01:10. More stars ask for a shorter time.
    EXPECT_EQ(view->starTimesText->GetText(), "\u2605 02:55  \u2605\u2605 01:45  \u2605\u2605\u2605 01:10");
}

INSTANTIATE_TEST_SUITE_P(Languages, LoadingPopUpScenarioTest,
                         testing::Values(LoadingCase{Language::EN, "Scenario 2", "Silent Orbit", "Star times"},
                                         LoadingCase{Language::PL, "Scenariusz 2", "Cicha Orbita", "Czasy na gwiazdki"},
                                         LoadingCase{Language::DE, "Szenario 2", "Stiller Orbit", "Zeiten für Sterne"},
                                         LoadingCase{Language::FR, "Scénario 2", "Orbite silencieuse",
                                                     "Temps pour les étoiles"}),
                         [](const testing::TestParamInfo<LoadingCase>& info) {
                             // The language's number serves as the name, since GoogleTest allows
                             // only letters, digits and underscores there and "Scenario 2" has a
                             // space.
                             return std::to_string(static_cast<int>(info.param.language));
                         });

// The parameterised tests run under the name "Languages/LoadingPopUpScenarioTest", so this plain
// test can use the bare name without mixing two fixture classes in one suite.
TEST(LoadingPopUpScenarioTest, IntoTheMainMenuNoScenarioIsNamed) {
    ResultPopUpFixture game;
    // The reward file is there as well, so a hidden block cannot be put down to missing star
    // times.
    WriteSecondScenarioRewards();
    game.game->LoadMenuScene();
    game.Frames(2);
    const LoadingPopUpVIew* view = ShownLoading(game);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->scenarioInfoRoot->ActiveInHierarchy()) << "the last battle's scenario is not on its way";
}

}  // namespace
