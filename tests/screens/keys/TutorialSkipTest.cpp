/*
 * Checks the introduction shown on entering a battle: Skip on its first page closes it, starts the
 * battle clock and keeps it away from the next battle, and its last page has Close instead of
 * Skip. Each test creates its player folders before the game run, so they outlive it.
 */
#include <gtest/gtest.h>

#include "content/TutorialManager.h"
#include "screens/tutorials/TutorialGameRun.h"
#include "ui/tutorial/TutorialPopUpView.h"

namespace {

using tutorialtest::GameRun;

bool SkipTestShown(const engine::Button* button) {
    return button != nullptr && button->GetObject().ActiveInHierarchy();
}

TEST(TutorialSkipTest, SkipClosesTheIntroductionFromItsFirstPageAndItDoesNotComeBack) {
    tutorialtest::PlayerFolders folders;
    GameRun run;
    ASSERT_TRUE(run.ToBattle("Scenario01"));
    TutorialPopUpController* popUp = GameRun::ShownTutorial();
    ASSERT_NE(popUp, nullptr);
    engine::Button* skip = popUp->CurrentView()->skipBtn;
    ASSERT_TRUE(SkipTestShown(skip)) << "the first page offers Skip";
    EXPECT_FALSE(GameRun::ClockCounts());

    run.Tap(*skip);
    run.Frames(30);
    EXPECT_EQ(GameRun::ShownTutorial(), nullptr);
    EXPECT_TRUE(GameRun::ClockCounts()) << "the battle starts";
    EXPECT_TRUE(TutorialManager::Instance()->IsGameplayIntroTutorialFinished()) << "skipped is done with";

    // A second battle in the same run shows that the finished flag is acted on and not merely set.
    ASSERT_TRUE(run.ToBattle("Scenario02"));
    EXPECT_EQ(GameRun::TutorialPopUpCount(), 0) << "the next battle starts without it";
}

TEST(TutorialSkipTest, TheLastPageHasItsCloseButtonAndNoSkip) {
    tutorialtest::PlayerFolders folders;
    GameRun run;
    ASSERT_TRUE(run.ToBattle("Scenario01"));
    TutorialPopUpController* popUp = GameRun::ShownTutorial();
    ASSERT_NE(popUp, nullptr);
    TutorialPopUpView* view = popUp->CurrentView();
    // The limit of 20 pages ends the loop even if the next button never goes away, so a broken
    // tutorial cannot hang the test.
    for (int page = 0; page < 20 && SkipTestShown(view->nextPageBtn); ++page) {
        EXPECT_TRUE(SkipTestShown(view->skipBtn)) << "page " << page + 1;
        run.Tap(*view->nextPageBtn);
    }
    EXPECT_TRUE(SkipTestShown(view->closeBtn));
    EXPECT_FALSE(SkipTestShown(view->skipBtn));
}

}  // namespace
