/*
 * Tests that the start holds back the main menu until the player has answered the consent dialog.
 * The fixture makes the region unknown and takes away the preset consent, and each test then runs
 * the game until the dialog appears. Accepting with the box ticked stores 1 and leads to the menu,
 * while declining stores 0 and asks the engine to quit.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/files/Prefs.h"
#include "screens/menupopups/MenuGameRun.h"
#include "services/MobileServicesManager.h"
#include "services/PrivacyCustomController.h"
#include "support/ScopedEnvironment.h"
#include "ui/popups/ConstentDialogCustomUI.h"

namespace {

using menutest::MenuGameRun;
using menutest::RectOf;

// A windowed start in a region that cannot be told: the start waits on the consent dialog.
class ConsentAtStartTest : public ::testing::Test {
protected:
    ConsentAtStartTest() {
        // The "C" locale names no country, so no region can be read from it.
        locale_.Set("LC_ALL", "C");
        MobileServicesManager::SetConsentWithoutWindowDefault(std::nullopt);
        engine::Prefs::Default().Reload();
    }
    ~ConsentAtStartTest() override {
        // The preset is set through a static call and outlasts the test, so it is put back for
        // those that follow.
        MobileServicesManager::SetConsentWithoutWindowDefault(true);
        engine::Prefs::Default().Reload();
    }

    ScopedEnvironment locale_;
};

TEST_F(ConsentAtStartTest, TheMenuWaitsForTheAcceptWhichWaitsForTheTick) {
    MenuGameRun run;
    run.Start();
    ASSERT_TRUE(run.RunUntil([] { return engine::FindObjectOfType<ConstentDialogCustomUI>() != nullptr; }, 60 * 5));
    ConstentDialogCustomUI* dialog = engine::FindObjectOfType<ConstentDialogCustomUI>();
    // Runs on well after the dialog has appeared, so that a start which did not wait would show.
    run.Frames(60 * 5);
    EXPECT_NE(MenuGameRun::Scene(), SceneLabel::MAIN_MENU) << "the start waits for the answer";

    // The player presses accept first: nothing happens.
    run.Click(RectOf(dialog->acceptButton));
    run.Frames(30);
    EXPECT_EQ(engine::FindObjectOfType<ConstentDialogCustomUI>(), dialog);
    EXPECT_FALSE(run.engine.QuitRequested());

    run.Click(RectOf(dialog->acceptToggle));
    EXPECT_TRUE(dialog->acceptToggle->IsOn());
    run.Click(RectOf(dialog->acceptButton));
    ASSERT_TRUE(run.RunUntil([] { return MenuGameRun::Scene() == SceneLabel::MAIN_MENU; }));
    // The fallback of -1 differs from both answers, so a key that was never written cannot pass
    // for one.
    EXPECT_EQ(engine::Prefs::Default().GetInt(PrivacyCustomController::PLAYER_PREFS_GDPR_KEY, -1), 1);
    EXPECT_FALSE(run.engine.QuitRequested());
}

TEST_F(ConsentAtStartTest, DecliningClosesTheGameBeforeTheMenu) {
    MenuGameRun run;
    run.Start();
    ASSERT_TRUE(run.RunUntil([] { return engine::FindObjectOfType<ConstentDialogCustomUI>() != nullptr; }, 60 * 5));
    run.Click(RectOf(engine::FindObjectOfType<ConstentDialogCustomUI>()->declineButton));
    EXPECT_TRUE(run.engine.QuitRequested());
    EXPECT_EQ(engine::Prefs::Default().GetInt(PrivacyCustomController::PLAYER_PREFS_GDPR_KEY, -1), 0);
}

}  // namespace
