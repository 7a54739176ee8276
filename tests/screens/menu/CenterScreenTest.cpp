/*
 * Tests the middle screen of the main menu inside a whole menu scene built by MenuScene. A table
 * of taps drives one parameterised test: each case clicks one button of the view, waits out a
 * slide and checks the selected screen, the settings pop-up and the log together, so a button that
 * also sets off another's effect fails. Two more tests cover the labels and the rule that a button
 * acts only while its screen is in view.
 */
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "common/BuildVersionSettings.h"
#include "engine/core/Debug.h"
#include "ui/framework/ButtonBase.h"
#include "ui/menu/CarouselScreen.h"
#include "ui/menu/MainMenuCenterController.h"
#include "ui/popups/SettingsPopUpController.h"

namespace {

using menutest::MenuScene;
using ScreenType = MainMenuCarouselController::ScreenType;

// What one tap on a centre button must do, and nothing else of the list.
struct CenterButtonCase {
    const char* name;
    // A pointer to member, because the table is built before there is a scene; the test applies it
    // to the view of its own scene.
    ButtonBase* MainMenuCenterView::*button;
    // MAIN_SCREEN here means that the tap must leave the strip where it is.
    ScreenType screen;
    bool opensSettings;
    // The phone service the tap reaches, as the service reports it; none for no service.
    const char* service;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const CenterButtonCase& tap, std::ostream* out) { *out << tap.name; }

// The first press before the services have logged in logs them in.
constexpr const char* kLeaderboardsNote = "User logged in successfully.";
constexpr const char* kRatingNote = "Rating dialog";
// The settings were opened.
bool SettingsAsked(const MenuScene& scene) {
    // The cast gives null for no pop-up as well as for one of another type, so both count as not
    // opened.
    return dynamic_cast<SettingsPopUpController*>(scene.popUps->CurrentPopUp()) != nullptr;
}

class CenterButtonTest : public ::testing::TestWithParam<CenterButtonCase> {};

TEST_P(CenterButtonTest, ATapDoesItsOwnThing) {
    const CenterButtonCase& tap = GetParam();
    MenuScene scene;
    ASSERT_NE(scene.center, nullptr);
    ButtonBase* button = scene.center->*tap.button;
    ASSERT_NE(button, nullptr);
    // Made after the scene, so that what the start logs is not taken for an effect of the tap.
    engine::LogCapture log;
    scene.Click(*button);
    // Run for the taps that must not slide too, which gives a wrong slide time to show.
    scene.FinishSlide();

    EXPECT_EQ(scene.carousel->SelectedScreen(), tap.screen);
    EXPECT_TRUE(MenuScene::Shown(scene.carousel->GetScreen(tap.screen)));
    EXPECT_EQ(SettingsAsked(scene), tap.opensSettings);
    for (const char* note : {kLeaderboardsNote, kRatingNote}) {
        // The null check comes first, since a std::string cannot be made from null. For
        // Leaderboard the first note must be there and the second must not; for Play both must be
        // missing.
        const bool expected = tap.service != nullptr && std::string(tap.service) == note;
        EXPECT_EQ(log.Contains(note), expected) << note;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, CenterButtonTest,
    ::testing::Values(
        CenterButtonCase{"Play", &MainMenuCenterView::playButton, ScreenType::LVL_SELECT_SCREEN, false, nullptr},
        CenterButtonCase{"Upgrades", &MainMenuCenterView::upgradesButton, ScreenType::UPGRADE_SCREEN, false, nullptr},
        CenterButtonCase{"Options", &MainMenuCenterView::optionsButton, ScreenType::MAIN_SCREEN, true, nullptr},
        CenterButtonCase{"Leaderboard", &MainMenuCenterView::leaderboardButton, ScreenType::MAIN_SCREEN, false,
                         kLeaderboardsNote},
        CenterButtonCase{"Rate", &MainMenuCenterView::rateButton, ScreenType::MAIN_SCREEN, false, kRatingNote}),
    [](const ::testing::TestParamInfo<CenterButtonCase>& info) { return std::string(info.param.name); });

TEST(CenterScreenTest, TheVersionLabelShowsTheBuildVersionAndTheTitleTheGame) {
    MenuScene scene;
    ASSERT_NE(scene.center, nullptr);
    const BuildVersionSettings* settings = BuildVersionSettings::Instance();
    ASSERT_NE(settings, nullptr);
    // With an empty version the label check below would pass on the bare prefix.
    ASSERT_FALSE(settings->BuildVersion().empty());
    ASSERT_NE(scene.center->versionText, nullptr);
    EXPECT_EQ(scene.center->versionText->GetText(), "v. " + settings->BuildVersion());
    ASSERT_NE(scene.center->titleText, nullptr);
    EXPECT_EQ(scene.center->titleText->GetText(), "CORVANE");
}

TEST(CenterScreenTest, TheButtonsRestWhileTheCentreScreenIsAway) {
    MenuScene scene;
    ASSERT_NE(scene.center, nullptr);
    scene.Click(*scene.center->upgradesButton);
    scene.FinishSlide();
    ASSERT_FALSE(MenuScene::Shown(scene.carousel->centerScreeen));
    // A tap that reached the hidden screen's button would slide the strip again.
    scene.center->playButton->onClick.Raise();
    EXPECT_EQ(scene.carousel->SelectedScreen(), ScreenType::UPGRADE_SCREEN);

    // The slide back has to end before the click, which aims at where the button is on the screen
    // at that moment.
    scene.carousel->MakeTransitionToScreen(ScreenType::MAIN_SCREEN);
    scene.FinishSlide();
    scene.Click(*scene.center->playButton);
    EXPECT_EQ(scene.carousel->SelectedScreen(), ScreenType::LVL_SELECT_SCREEN) << "back in view, it acts again";
}

}  // namespace
