/*
 * Listens to the menu's audio while the strip slides: a change of screen plays the swipe, a
 * request for the screen already shown does not.
 */
#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "support/AudioTables.h"

namespace {

using menutest::MenuScene;

TEST(MenuSoundsTest, EverySlideOfTheStripSoundsAndAStayDoesNot) {
    MenuScene scene;
    test_support::ListeningAudio sound(scene.engine);
    ASSERT_NE(scene.center, nullptr);
    scene.Click(*scene.center->playButton);
    EXPECT_EQ(sound.Playing(), "MM_SCREEN_SWIPE");
    scene.FinishSlide();

    // WIN is a marker here: a swipe started by the next call would take its place.
    sound.audio->PlayAudioSoundByLabel(AudioContainerSettings::AudioLabel::WIN);
    scene.carousel->MakeTransitionToScreen(MainMenuCarouselController::ScreenType::LVL_SELECT_SCREEN);
    EXPECT_EQ(sound.Playing(), "WIN") << "sliding to the screen shown plays nothing";
    scene.carousel->MakeTransitionToScreen(MainMenuCarouselController::ScreenType::UPGRADE_SCREEN);
    EXPECT_EQ(sound.Playing(), "MM_SCREEN_SWIPE");
}

}  // namespace
