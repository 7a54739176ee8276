#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "screens/journey/JourneyGame.h"
#include "screens/journey/JourneySteps.h"

namespace {

using namespace journey;

class MenuAnswersTest : public testing::TestWithParam<Pointer> {};

// The first frames the main menu is drawn, a tap on Play slides to the level select: the menu
// answers from the moment it shows.
TEST_P(MenuAnswersTest, ATapOnPlayInTheMenusFirstFramesSlidesToTheLevelSelect) {
    for (int framesShown : {0, 1, 2, 5}) {
        SCOPED_TRACE(testing::Message() << "tapped after " << framesShown << " frames on screen");
        PlayerFolders folders;
        JourneyGame game(GetParam());
        ASSERT_TRUE(game.RunUntil([&game] {
            const MainMenuCenterView* center = game.Center();
            return center != nullptr && center->playButton != nullptr && JourneyGame::Seen(*center->playButton);
        })) << "the menu is drawn";
        game.Frames(framesShown);
        ASSERT_NO_FATAL_FAILURE(game.Tap(*game.Center()->playButton));
        ASSERT_TRUE(game.RunUntil([] { return JourneyGame::MenuRestsOn(Screen::LVL_SELECT_SCREEN); }, 60 * 2))
            << "the tap was lost";
        // And the level select came to rest where the centre screen stood.
        const MainMenuCarouselController* carousel = MainMenuCarouselController::Instance();
        const engine::RectTransform* levels = carousel->rightScreeen->Area();
        ASSERT_NE(levels, nullptr);
        EXPECT_NEAR(levels->ScreenRect().Center().x, MainMenuCarouselController::WorldX(*carousel->centerPoint), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Pointers, MenuAnswersTest, Pointers(), PointerName);

}  // namespace
