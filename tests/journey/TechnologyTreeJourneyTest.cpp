/*
 * Plays one long run through the game and then asks the tutorial singleton what it recorded. The
 * steps build on each other, so each one must finish before the next starts.
 */
#include <gtest/gtest.h>

#include "content/TutorialManager.h"
#include "journey/JourneyGame.h"
#include "journey/JourneySteps.h"

namespace {

using journey::JourneyGame;
using journey::PlayerFolders;

TEST(TechnologyTreeJourneyTest, TheWinsKPointsBuyAnUpgradePointAndAHeldUpgradeIsBoughtAndOpensItsChildren) {
    PlayerFolders folders;
    JourneyGame game;
    // A fatal assertion inside a helper only returns from that helper, so the wrapper is what
    // stops the test here.
    ASSERT_NO_FATAL_FAILURE(journey::PlayTheFirstTwoScenarios(game));
    ASSERT_NO_FATAL_FAILURE(journey::LeaveLevelSelect(game));
    int bought = -1;
    ASSERT_NO_FATAL_FAILURE(journey::BuyTheFirstUpgrade(game, bought));
    EXPECT_TRUE(TutorialManager::Instance()->IsTechnologyTreeTutorialFinished());
    EXPECT_TRUE(TutorialManager::Instance()->IsGameplayIntroTutorialFinished());
}

}  // namespace
