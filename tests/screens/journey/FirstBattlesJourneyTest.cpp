/*
 * Plays the first two scenarios from the menu on a new player's folders, once for each kind of
 * pointer and window that the journey helpers list.
 */
#include <gtest/gtest.h>

#include "screens/journey/JourneyGame.h"
#include "screens/journey/JourneySteps.h"

namespace {

using journey::JourneyGame;
using journey::PlayerFolders;

class FirstBattlesJourneyTest : public ::testing::TestWithParam<journey::Pointer> {};

TEST_P(FirstBattlesJourneyTest, TheFirstTwoScenariosAreWonFromTheMenuAndTheCampaignOpensTheThird) {
    // Declared before the game, which reads the preferences as it starts, and so destroyed after
    // it.
    PlayerFolders folders;
    JourneyGame game(GetParam());
    ASSERT_NO_FATAL_FAILURE(journey::PlayTheFirstTwoScenarios(game));
}

INSTANTIATE_TEST_SUITE_P(Pointers, FirstBattlesJourneyTest, journey::Pointers(), journey::PointerName);

}  // namespace
