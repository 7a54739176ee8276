/*
 * Runs journey::PlayTheFirstTwoScenarios on a new JourneyGame, with PlayerFolders declared first
 * so that it outlives the game.
 */
#include <gtest/gtest.h>

#include "journey/JourneyGame.h"
#include "journey/JourneySteps.h"

namespace {

using journey::JourneyGame;
using journey::PlayerFolders;

TEST(FirstBattlesJourneyTest, TheFirstTwoScenariosAreWonFromTheMenuAndTheCampaignOpensTheThird) {
    PlayerFolders folders;
    JourneyGame game;
    ASSERT_NO_FATAL_FAILURE(journey::PlayTheFirstTwoScenarios(game));
}

}  // namespace
