/*
 * Plays the shipped game from its start-up scene and checks when tutorials appear, hold the battle
 * clock and count as finished. PlayerFolders is declared before the GameRun in each test, so the
 * folders outlive the run and a second run on them acts as a restart. ToBattle and ToMenu move
 * between scenes and report whether they got there, and FinishShownTutorial pages through to the
 * close button as a player would. The finished flags in TutorialManager decide whether a tutorial
 * comes back.
 */
#include <gtest/gtest.h>

#include "content/TutorialManager.h"
#include "content/TutorialTriggerComponent.h"
#include "screens/tutorials/TutorialGameRun.h"
#include "ui/menu/CarouselScreen.h"
#include "ui/menu/MainMenuCarouselController.h"

namespace {

using tutorialtest::GameRun;
using tutorialtest::PlayerFolders;

TEST(TutorialGameTest, TheFirstBattleShowsTheIntroductionOnceWithTheClockHeldAndNeverAgainOnceFinished) {
    PlayerFolders folders;
    {
        // The inner scope destroys this run before the restarted one is built; both work through
        // the same singletons, so they must not overlap.
        GameRun run;
        ASSERT_TRUE(run.ToBattle("Scenario01"));
        TutorialPopUpController* popUp = GameRun::ShownTutorial();
        ASSERT_NE(popUp, nullptr) << "a new player's first battle starts with the introduction";
        EXPECT_EQ(popUp->CurrentModel()->CurrentTutorialType(), TutorialType::GAMEPLAY_INTRO);
        EXPECT_EQ(GameRun::TutorialPopUpCount(), 1) << "the scene's trigger and the loaded scenario ask once";
        EXPECT_FALSE(GameRun::ClockCounts()) << "the battle waits while the player reads";
        // The exact comparison after 120 frames is intended: a held clock must not advance at all.
        const float heldAt = TimeManager::Instance()->CurrentMilisecondsCounter();
        run.Frames(120);
        EXPECT_EQ(TimeManager::Instance()->CurrentMilisecondsCounter(), heldAt);

        run.FinishShownTutorial();
        EXPECT_EQ(GameRun::ShownTutorial(), nullptr);
        EXPECT_TRUE(GameRun::ClockCounts()) << "the battle goes on once the tutorial is closed";
        EXPECT_TRUE(TutorialManager::Instance()->IsGameplayIntroTutorialFinished());
        // Finishing one tutorial must not mark the other, as each type has its own flag.
        EXPECT_FALSE(TutorialManager::Instance()->IsTechnologyTreeTutorialFinished());

        ASSERT_TRUE(run.ToBattle("Scenario02"));
        EXPECT_EQ(GameRun::TutorialPopUpCount(), 0) << "the second battle shows nothing";
        EXPECT_TRUE(GameRun::ClockCounts());
        ASSERT_TRUE(run.ToMenu());
        // Puts the finished flag into the player's folders, where the restarted run has to find
        // it.
        GameManager::Instance()->SaveGame();
    }
    GameRun restarted;
    ASSERT_TRUE(restarted.ToBattle("Scenario01"));
    EXPECT_TRUE(TutorialManager::Instance()->IsGameplayIntroTutorialFinished()) << "the flag came back from the save";
    EXPECT_EQ(GameRun::TutorialPopUpCount(), 0) << "nor does a battle after a restart";
    EXPECT_TRUE(GameRun::ClockCounts());
}

// Only the close button of the last page finishes a tutorial: one that went away any other way
// (a scene change, or code closing it) was not read to its end, so it comes back.
TEST(TutorialGameTest, AnIntroductionClosedBeforeItsLastPageComesBackAtTheNextBattle) {
    PlayerFolders folders;
    GameRun run;
    ASSERT_TRUE(run.ToBattle("Scenario01"));
    TutorialPopUpController* popUp = GameRun::ShownTutorial();
    ASSERT_NE(popUp, nullptr);
    run.Tap(*popUp->CurrentView()->nextPageBtn);
    // Pages count from 0, so one tap on next leads to page 1. This shows that the pop-up was
    // partly read before it is closed.
    ASSERT_EQ(popUp->CurrentView()->horizontalScroll->CurrentPage(), 1);
    // Closes the pop-up from code and not with the close button, so the clock is released but the
    // tutorial is not marked as finished.
    popUp->ClosePopUp();
    run.Frames(30);
    EXPECT_EQ(GameRun::ShownTutorial(), nullptr);
    EXPECT_TRUE(GameRun::ClockCounts()) << "closing gives the clock back";
    EXPECT_FALSE(TutorialManager::Instance()->IsGameplayIntroTutorialFinished());

    ASSERT_TRUE(run.ToBattle("Scenario02"));
    ASSERT_NE(GameRun::ShownTutorial(), nullptr) << "the unfinished introduction shows again";
    EXPECT_EQ(GameRun::ShownTutorial()->CurrentModel()->CurrentTutorialType(), TutorialType::GAMEPLAY_INTRO);
    EXPECT_FALSE(GameRun::ClockCounts());
}

TEST(TutorialGameTest, AResetOfTheProgressShowsTheIntroductionAgain) {
    PlayerFolders folders;
    GameRun run;
    ASSERT_TRUE(run.ToBattle("Scenario01"));
    run.FinishShownTutorial();
    // Marks the tree's tutorial as finished without playing it, so that the reset has both flags
    // to clear.
    TutorialManager::Instance()->HandleTutorialFinished(TutorialType::MENU_TECHNOLOGY_TREE);
    ASSERT_TRUE(run.ToMenu());
    GameManager::Instance()->ResetGame();
    EXPECT_FALSE(TutorialManager::Instance()->IsGameplayIntroTutorialFinished());
    EXPECT_FALSE(TutorialManager::Instance()->IsTechnologyTreeTutorialFinished());

    ASSERT_TRUE(run.ToBattle("Scenario01"));
    ASSERT_NE(GameRun::ShownTutorial(), nullptr);
    EXPECT_EQ(GameRun::ShownTutorial()->CurrentModel()->CurrentTutorialType(), TutorialType::GAMEPLAY_INTRO);
}

// The menu's technology tree carries a trigger: the tree's tutorial shows when the player slides to the tree, not while
// the menu lays itself out, and not again once finished.
TEST(TutorialGameTest, TheTreeScreensTriggerShowsItsTutorialWhenThePlayerSlidesToTheTree) {
    PlayerFolders folders;
    GameRun run;
    ASSERT_TRUE(run.ToMenu());
    MainMenuCarouselController* carousel = nullptr;
    // The carousel and its left screen may appear some frames after the menu scene is reported, so
    // the predicate looks again before each frame and leaves the result in the captured pointer.
    // RunUntil gives up after 2400 frames, and the assertion then fails.
    ASSERT_TRUE(run.RunUntil([&carousel, &run] {
        carousel = run.engine->FindObjectOfType<MainMenuCarouselController>();
        return carousel != nullptr && carousel->leftScreeen != nullptr;
    }));
    const auto* trigger = carousel->leftScreeen->GetObject().GetComponentInChildren<TutorialTriggerComponent>(true);
    ASSERT_NE(trigger, nullptr) << "the tree screen carries its tutorial's trigger";
    EXPECT_EQ(trigger->targetTutorial, TutorialType::MENU_TECHNOLOGY_TREE);
    // Gives a trigger that fires during the menu's layout time to show its pop-up, which the next
    // check would catch.
    run.Frames(30);
    EXPECT_EQ(GameRun::TutorialPopUpCount(), 0) << "the tree is not on screen yet";

    // Turns the slide's seconds into frames at 60 a second and adds 30 for the pop-up to appear: a
    // slide of 0.5 s would give 30 + 30 = 60 frames.
    const int slideFrames = static_cast<int>(carousel->transitionDurationS * 60.0f) + 30;
    carousel->MakeTransitionToScreen(MainMenuCarouselController::ScreenType::UPGRADE_SCREEN);
    run.Frames(slideFrames);
    ASSERT_NE(GameRun::ShownTutorial(), nullptr);
    EXPECT_EQ(GameRun::ShownTutorial()->CurrentModel()->CurrentTutorialType(), TutorialType::MENU_TECHNOLOGY_TREE);
    run.FinishShownTutorial();
    EXPECT_TRUE(TutorialManager::Instance()->IsTechnologyTreeTutorialFinished());
    EXPECT_FALSE(TutorialManager::Instance()->IsGameplayIntroTutorialFinished());

    // Slides away and back so that the trigger gets a second chance to fire, this time with the
    // finished flag set.
    carousel->MakeTransitionToScreen(MainMenuCarouselController::ScreenType::MAIN_SCREEN);
    run.Frames(slideFrames);
    carousel->MakeTransitionToScreen(MainMenuCarouselController::ScreenType::UPGRADE_SCREEN);
    run.Frames(slideFrames);
    EXPECT_EQ(GameRun::TutorialPopUpCount(), 0) << "a finished tutorial stays away";
}

}  // namespace
