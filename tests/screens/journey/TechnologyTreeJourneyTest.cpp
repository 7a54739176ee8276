/*
 * Wins two scenarios, leaves the level select and buys an upgrade through the shared journey
 * steps, which hold most of the checks, then confirms that both tutorials count as finished.
 */
#include <gtest/gtest.h>

#include "content/TutorialManager.h"
#include "screens/journey/JourneyGame.h"
#include "screens/journey/JourneySteps.h"

namespace {

using journey::JourneyGame;
using journey::PlayerFolders;

class TechnologyTreeJourneyTest : public ::testing::TestWithParam<journey::Pointer> {};

TEST_P(TechnologyTreeJourneyTest, TheWinsKPointsBuyAnUpgradePointAndAHeldUpgradeIsBoughtAndOpensItsChildren) {
    PlayerFolders folders;
    JourneyGame game(GetParam());
    ASSERT_NO_FATAL_FAILURE(journey::PlayTheFirstTwoScenarios(game));
    ASSERT_NO_FATAL_FAILURE(journey::LeaveLevelSelect(game));
    // BuyTheFirstUpgrade needs somewhere to put the id; nothing here reads it afterwards.
    int bought = -1;
    ASSERT_NO_FATAL_FAILURE(journey::BuyTheFirstUpgrade(game, bought));
    EXPECT_TRUE(TutorialManager::Instance()->IsTechnologyTreeTutorialFinished());
    EXPECT_TRUE(TutorialManager::Instance()->IsGameplayIntroTutorialFinished());
}

INSTANTIATE_TEST_SUITE_P(Pointers, TechnologyTreeJourneyTest, journey::Pointers(), journey::PointerName);

}  // namespace
