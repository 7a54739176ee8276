/*
 * Checks the main menu's centre screen and the questions opened over it: when the quit tile is
 * shown and what it does, when a button wears the hover veil, and which button of a question is
 * highlighted. Each test starts a game run of its own and goes to the centre screen through one
 * helper. Pointer events are queued on the input backend and take effect in the frames run
 * afterwards, so each look at a button follows a few frames.
 */
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "flow/SaveLoadManager.h"
#include "screens/menupopups/MenuGameRun.h"
#include "ui/framework/SizeColorButton.h"
#include "ui/menu/MainMenuCenterView.h"
#include "ui/popups/InfoOKCancelPopUpController.h"
#include "ui/popups/SettingsPopUpController.h"

namespace {

using menutest::MenuGameRun;
using menutest::RectOf;

// Returns a bool because GoogleTest's fatal assertions cannot be used in a function that returns a
// value; the ASSERT_TRUE around the call is what ends the test.
bool ReachTheCentreScreen(MenuGameRun& run) {
    run.Start();
    if (!run.RunUntil([] { return MenuGameRun::Scene() == SceneLabel::MAIN_MENU; })) return false;
    run.Frames(90);
    return run.engine.FindObjectOfType<MainMenuCenterView>() != nullptr;
}

// The bottom row's tiles that are shown, left to right.
std::vector<float> QuitTestTileXs(const MainMenuCenterView& view) {
    std::vector<float> xs;
    // The positions come in the order of this list and are not sorted, so front and back are the
    // outer tiles only while the list follows the row's layout.
    for (const ButtonBase* tile : {view.optionsButton, view.leaderboardButton, view.rateButton, view.quitButton}) {
        if (tile != nullptr && tile->GetObject().ActiveInHierarchy()) xs.push_back(RectOf(tile).anchoredPosition.x);
    }
    return xs;
}

TEST(MenuQuitTest, WithoutAWindowToCloseThereIsNoQuitAndTheRowStaysCentred) {
    MenuGameRun run;
    ASSERT_TRUE(ReachTheCentreScreen(run));
    const auto* view = run.engine.FindObjectOfType<MainMenuCenterView>();
    ASSERT_NE(view->quitButton, nullptr);
    EXPECT_FALSE(view->quitButton->GetObject().ActiveInHierarchy());
    const std::vector<float> xs = QuitTestTileXs(*view);
    ASSERT_EQ(xs.size(), 3u);
    // In a centred row the outer tiles mirror each other about x = 0, as -150 and 150 do. A place
    // kept for the hidden tile would break this: of -225, -75, 75 and 225 the first three give
    // -225 and 75.
    EXPECT_FLOAT_EQ(xs.front(), -xs.back());
}

TEST(MenuQuitTest, OnTheDesktopQuitEndsTheGameThroughItsShutdownWhichSaves) {
    MenuGameRun run;
    // Set before the game starts, so the offer is already there when the menu comes up.
    run.engine.SetQuitOffered(true);
    ASSERT_TRUE(ReachTheCentreScreen(run));
    const auto* view = run.engine.FindObjectOfType<MainMenuCenterView>();
    ASSERT_TRUE(view->quitButton->GetObject().ActiveInHierarchy()) << "a desktop window offers Quit";
    const std::vector<float> xs = QuitTestTileXs(*view);
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_FLOAT_EQ(xs.front(), -xs.back()) << "four tiles, centred";
    EXPECT_FLOAT_EQ(xs.back(), RectOf(view->quitButton).anchoredPosition.x) << "Quit comes last";

    const std::filesystem::path player = run.SaveFolder() / "PlayerManagerSave.corVane";
    // Removed first, so that a file found at the end was written after this point. Removing a file
    // that does not exist is no error.
    std::filesystem::remove(player);
    bool quitHeard = false;
    // The address of the flag serves as the subscriber's key and is needed again to unsubscribe.
    run.engine.OnApplicationQuit.Subscribe(&quitHeard, [&quitHeard] { quitHeard = true; });
    EXPECT_FALSE(run.engine.QuitRequested());
    run.Click(RectOf(view->quitButton));
    EXPECT_TRUE(run.engine.QuitRequested()) << "the frame loop stops";
    EXPECT_TRUE(quitHeard);
    // The shutdown's save is flushed in the background; quitting waits for it.
    SaveLoadManager::Instance()->FinishBackgroundWrites();
    EXPECT_TRUE(std::filesystem::exists(player)) << "the shutdown saved the player's progress";
    // quitHeard is declared after run and so dies before it; without this the engine would still
    // hold a callback to a dead local while it is torn down.
    run.engine.OnApplicationQuit.Unsubscribe(&quitHeard);
}

// A veil of the button's own shape is drawn over it while the mouse is over it.
bool HoverTestVeiled(const ButtonBase& button) {
    for (const engine::Object* child : button.GetObject().Children()) {
        // Only a direct child of this name counts, and a veil that exists but is inactive is the
        // same as none.
        if (child->Name() == "HoverVeil" && child->ActiveInHierarchy()) {
            const auto* veil = child->GetComponent<engine::Image>();
            // The sprites must match, since a veil of another shape would not cover the button
            // exactly.
            return veil != nullptr && veil->Sprite() == button.GetObject().GetComponent<engine::Image>()->Sprite();
        }
    }
    return false;
}

TEST(MenuHoverTest, AMenuButtonWearsTheVeilWhileTheMouseIsOverItAndNotUnderAFinger) {
    MenuGameRun run;
    ASSERT_TRUE(ReachTheCentreScreen(run));
    const auto* view = run.engine.FindObjectOfType<MainMenuCenterView>();
    const ButtonBase& play = *view->playButton;
    EXPECT_FALSE(HoverTestVeiled(play));
    run.input->QueueMouseMove(RectOf(&play).ScreenRect().Center());
    run.Frames(2);
    EXPECT_TRUE(HoverTestVeiled(play)) << "the mouse over Play lightens it";
    EXPECT_FALSE(HoverTestVeiled(*view->upgradesButton));
    run.input->QueueMouseMove(RectOf(view->upgradesButton).ScreenRect().Center());
    run.Frames(2);
    EXPECT_FALSE(HoverTestVeiled(play)) << "leaving it takes the veil away";
    EXPECT_TRUE(HoverTestVeiled(*view->upgradesButton));
    // Parks the mouse in a corner, so that the finger part below starts with nothing hovered.
    run.input->QueueMouseMove({5.0f, 5.0f});
    run.Frames(2);

    const engine::Vector2 at = RectOf(view->optionsButton).ScreenRect().Center();
    // The Down and the Up carry the same finger id, 4, which makes them one touch.
    run.input->QueueFinger(engine::PointerInput::Kind::Down, 4, at);
    run.Frames(2);
    EXPECT_FALSE(HoverTestVeiled(*view->optionsButton)) << "a finger has no hover";
    run.input->QueueFinger(engine::PointerInput::Kind::Up, 4, at);
    run.Frames(2);
    EXPECT_FALSE(HoverTestVeiled(*view->optionsButton));
}

// Cancel wears the highlight on the reset question; the accept button is drawn in the warning
// colour, and it keeps it after a press.
TEST(ResetQuestionLookTest, TheDestructiveChoiceIsNeverTheHighlightedOne) {
    MenuGameRun run;
    ASSERT_TRUE(ReachTheCentreScreen(run));
    MenuGameRun::PopUps().ShowSettingsPopUp();
    run.Frames(20);
    auto* settings = MenuGameRun::Current<SettingsPopUpController>();
    ASSERT_NE(settings, nullptr);
    run.Click(RectOf(settings->SettingsView()->resetButton));
    run.Frames(20);
    // The question lies over the settings, so it is fetched as the overlapping dialog and not as
    // the current one.
    auto* question = dynamic_cast<InfoOKCancelPopUpController*>(MenuGameRun::PopUps().OverlapPopUp());
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->IsDestructive());
    const InfoOkCancelPopUpView& view = *question->InfoView();
    // The view's button is cast to SizeColorButton to reach rootImage, whose colour is what the
    // test compares.
    const auto* accept = dynamic_cast<const SizeColorButton*>(view.acceptButton);
    const auto* cancel = dynamic_cast<const SizeColorButton*>(view.cancelButton);
    ASSERT_NE(accept, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->rootImage->GetColor(), view.primaryColor) << "cancel is highlighted";
    EXPECT_EQ(accept->rootImage->GetColor(), view.destructiveColor);

    // A press slid off the accept button returns it to its released look: still the warning.
    run.input->QueuePointer({engine::PointerInput::Kind::Down, RectOf(accept).ScreenRect().Center()});
    run.Frames(10);
    run.input->QueuePointer({engine::PointerInput::Kind::Move, {5.0f, 5.0f}});
    // The release comes away from the button, so it is no click; the frames after it give the
    // button time to leave its pressed look.
    run.input->QueuePointer({engine::PointerInput::Kind::Up, {5.0f, 5.0f}});
    run.Frames(30);
    EXPECT_EQ(accept->rootImage->GetColor(), view.destructiveColor);
    EXPECT_EQ(MenuGameRun::PopUps().OverlapPopUp(), question) << "nothing was chosen";
}

// Any other question keeps accept as its highlighted button.
TEST(ResetQuestionLookTest, AnOrdinaryQuestionHighlightsAccept) {
    MenuGameRun run;
    ASSERT_TRUE(ReachTheCentreScreen(run));
    // Opened with an accept action only and no mark as destructive, which is the ordinary case to
    // compare with the reset question.
    InfoOKCancelPopUpController* question = MenuGameRun::PopUps().ShowOkCancelPopUp("GUI_RETRY_INFO", [] {});
    ASSERT_NE(question, nullptr);
    run.Frames(20);
    EXPECT_FALSE(question->IsDestructive());
    const auto* accept = dynamic_cast<const SizeColorButton*>(question->InfoView()->acceptButton);
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->rootImage->GetColor(), question->InfoView()->primaryColor);
}

}  // namespace
