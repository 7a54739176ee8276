/*
 * Plays won and lost battles to their end and drives the result pop-ups by tapping their buttons.
 * Each test builds its own ResultPopUpFixture, ends the battle with Win or Lose, takes the
 * controller from the pop-up manager and then checks texts, payments, adverts and the scenario
 * that gets started. On a loss two pop-ups are open together: the loss is the current one and the
 * skip question lies over it. Adverts end inside the frame that asks for them, so their effect can
 * be checked right after the tap. An empty scenario directory name stands for no scenario having
 * been started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/RewardType.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/widgets/RectTransform.h"
#include "screens/popups/ResultPopUpFixture.h"
#include "ui/framework/TimedNote.h"
#include "ui/popups/BattleSummaryChart.h"
#include "ui/popups/InfoOKCancelPopUpController.h"
#include "ui/popups/LosePopUpController.h"
#include "ui/popups/MainMenuScenarioElement.h"
#include "ui/popups/SelectScenarioPopUpController.h"
#include "ui/popups/WinPopUpController.h"

namespace {

using popuptest::ResultPopUpFixture;

// Null when no pop-up is open or when the current one is of another kind, so tests assert on the
// result before using it.
WinPopUpController* ShownWin(const ResultPopUpFixture& game) {
    return dynamic_cast<WinPopUpController*>(game.popUps->CurrentPopUp());
}
LosePopUpController* ShownLoss(const ResultPopUpFixture& game) {
    return dynamic_cast<LosePopUpController*>(game.popUps->CurrentPopUp());
}
std::string StarTime(const StartElementInfo* star) { return star->timeText->GetText(); }
// The button must exist, be active together with all its parents, and accept input. Hidden and
// locked buttons both count as not usable.
bool Usable(const ButtonBase* button) {
    return button != nullptr && button->GetObject().ActiveInHierarchy() && button->IsInteractable();
}

TEST(WinPopUpTest, AWinIn95SecondsShowsOneStarTheThresholdsAndTheTimes) {
    ResultPopUpFixture game;
    // 95 s is within the 120 s threshold but past 90 s and 60 s, so just the first star is earned.
    game.Win(95000.0f);
    WinPopUpController* win = ShownWin(game);
    ASSERT_NE(win, nullptr);
    const WinPopUpVIew& view = *win->WinView();
    EXPECT_FLOAT_EQ(win->WinModel()->LvlTime(), 95000.0f);
    EXPECT_EQ(view.mainTimeText->GetText(), "01:35");
    EXPECT_EQ(view.devTimeText->GetText(), "01:15");
    struct StarRow {
        const StartElementInfo* star;
        const char* time;
        bool unlocked;
    };
    for (const StarRow& row :
         {StarRow{view.firstStarElement, "02:00", true}, StarRow{view.secondStarElement, "01:30", false},
          StarRow{view.thirdStarElement, "01:00", false}}) {
        SCOPED_TRACE(row.time);
        EXPECT_EQ(StarTime(row.star), row.time);
        EXPECT_EQ(row.star->IsUnlocked(), row.unlocked);
        // Compares with the star's own pair of icons, so a star that is unlocked in the data but
        // still shows the locked picture fails here.
        EXPECT_EQ(row.star->starImageRoot->Sprite(), row.unlocked ? row.star->unlockedIco : row.star->lockedIco);
    }
    // One star of the first scenario, first win: half of the full 100.
    EXPECT_EQ(view.kPointsValueText->GetText(), "50");
    EXPECT_EQ(game.KPoints(), 50);
    ASSERT_NE(view.summaryChartArea, nullptr);
    EXPECT_EQ(view.summaryChartArea->GetObject().Name(), "SummaryChart");
    EXPECT_NE(view.summaryChartArea->GetComponent<BattleSummaryChart>(), nullptr) << "the battle's summary is attached";
}

TEST(WinPopUpTest, TheAdvertAfterAFirstFullWinPaysTwiceTheReplayRewardOnce) {
    ResultPopUpFixture game;
    // 50 s beats all three thresholds, which makes this a full win worth 100.
    game.Win(50000.0f);
    WinPopUpController* win = ShownWin(game);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->WinView()->kPointsValueText->GetText(), "100");
    EXPECT_EQ(game.KPoints(), 100) << "the win pays what the pop-up shows";
    game.Frames(2);

    // The scripted advert calls its completion handler from within ShowRewardedAd, so the single
    // frame of the tap covers both the advert and the payment.
    ASSERT_TRUE(game.TapButton(win->WinView()->adButton));
    EXPECT_TRUE(win->WinModel()->WasADShown());
    EXPECT_EQ(game.KPoints(), 200) << "2 x 50: the win is recorded, so the replay reward is halved";
    EXPECT_EQ(game.adverts->rewardedShown, 1);

    // Tries for a second reward both past the button and through it. The result of the tap is left
    // unchecked, because it does not matter here whether the button is still there to be hit.
    win->ShowRewardedAd();
    game.TapButton(win->WinView()->adButton);
    EXPECT_EQ(game.KPoints(), 200);
    EXPECT_EQ(game.adverts->rewardedShown, 1) << "no second advert is asked for";
}

TEST(WinPopUpTest, AnAdvertThatIsNotReadyOrSkippedPaysNothing) {
    // Two different paths with the same result for the player: one provider reports that nothing
    // is ready, the other shows an advert and calls the skipped handler. Each gets a fresh game.
    for (const AdvertOutcome outcome : {AdvertOutcome::NotReady, AdvertOutcome::Skipped}) {
        SCOPED_TRACE(outcome == AdvertOutcome::NotReady ? "not ready" : "skipped");
        ResultPopUpFixture game;
        // Set before the battle ends, so the pop-up opens with this outcome already in force.
        game.adverts->outcome = outcome;
        game.Win(50000.0f);
        WinPopUpController* win = ShownWin(game);
        ASSERT_NE(win, nullptr);
        game.Frames(2);
        ASSERT_TRUE(game.TapButton(win->WinView()->adButton));
        EXPECT_EQ(game.KPoints(), 100);
        EXPECT_FALSE(win->WinModel()->WasADShown()) << "the player may try again";
        const TimedNote* note = win->WinView()->advertNote;
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->IsShown()) << "the player is told why nothing was paid";
        EXPECT_EQ(note->text->GetText(), "No advert is available right now");
        // 160 frames are about 2.7 seconds at 60 a second, by which time the note has to be gone.
        game.Frames(160);
        EXPECT_FALSE(note->IsShown());
    }
}

TEST(WinPopUpTest, TheNextButtonUnlocksAfterFiveSecondsOfRealTimeCountedDown) {
    // The faster scale tells real time from game time. A countdown on game time would have run 4.5
    // s at frame 90 and show 1 there instead of 4.
    for (const float timeScale : {1.0f, 3.0f}) {
        SCOPED_TRACE(timeScale);
        ResultPopUpFixture game;
        game.Engine().SetTimeScale(timeScale);
        game.Win(50000.0f);
        WinPopUpController* win = ShownWin(game);
        ASSERT_NE(win, nullptr);
        const WinPopUpVIew& view = *win->WinView();
        EXPECT_FALSE(Usable(view.nextLvlButton));

        // 60 frames a second; the texts are read in the middle of each second.
        std::vector<std::string> shown;
        int frames = 0;
        // The readings fall on frames 30, 90, 150, 210 and 270, so the loop advances 30 frames and
        // then 60 each time. At frame 30 there are 4.5 s left and the text says 5: the remaining
        // time is rounded up.
        for (const int second : {0, 1, 2, 3, 4}) {
            const int middle = second * 60 + 30;
            game.Frames(middle - frames);
            frames = middle;
            shown.push_back(view.nextLvlDelayTimeText->GetText());
            EXPECT_TRUE(view.nextLvlDelayTimeText->GetObject().ActiveInHierarchy());
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));

        // A tap on the locked button does nothing.
        game.TapButton(view.nextLvlButton);
        // The tap itself used a frame, so the count now stands at 271.
        frames += 1;
        EXPECT_EQ(game.scenarios->CurrentScenarioDirectoryName(), "");
        // 300 - 6 - 271 = 23 frames, which ends at frame 294, just before the lock opens. The 12
        // frames after that reach 306, just past it.
        game.Frames(5 * 60 - 6 - frames);
        EXPECT_FALSE(Usable(view.nextLvlButton)) << "locked a tenth of a second before the end";
        game.Frames(12);
        EXPECT_TRUE(Usable(view.nextLvlButton));
        EXPECT_FALSE(view.nextLvlDelayTimeText->GetObject().ActiveInHierarchy());

        engine::LogCapture log;
        ASSERT_TRUE(game.TapButton(view.nextLvlButton));
        EXPECT_EQ(game.scenarios->CurrentScenarioDirectoryName(), "ResultsSecond");
    }
}

TEST(WinPopUpTest, ExitAndTheLastScenariosNextGoToTheMainMenu) {
    struct WayOutCase {
        const char* name;
        bool lastScenario;
        bool next;
    };
    // The exit case plays the first scenario, where a next one exists and must not be started. The
    // other case plays the second, where the next button has nothing to go on to.
    for (const WayOutCase& test : {WayOutCase{"exit", false, false}, WayOutCase{"next after the last", true, true}}) {
        SCOPED_TRACE(test.name);
        ResultPopUpFixture game(Language::EN, test.lastScenario);
        game.Win(50000.0f);
        WinPopUpController* win = ShownWin(game);
        ASSERT_NE(win, nullptr);
        // Waits out the five seconds that the next button is locked, with two frames to spare. The
        // exit case goes through the same wait.
        game.Frames(5 * 60 + 2);
        ASSERT_TRUE(game.TapButton(test.next ? win->WinView()->nextLvlButton : win->WinView()->exitButton));
        // Gives the scene change time to finish before scene and pop-up are checked.
        game.Frames(5 * 60);
        EXPECT_EQ(game.game->ActualSetScene(), SceneLabel::MAIN_MENU);
        EXPECT_EQ(game.scenarios->CurrentScenarioDirectoryName(), "");
        EXPECT_EQ(game.popUps->CurrentPopUp(), nullptr) << "the scene change removed the pop-up";
    }
}

TEST(WinPopUpTest, SharingOffersTheScenarioNameAndTheTimeInThePlayersLanguage) {
    struct ShareCase {
        Language language;
        const char* line;
    };
    // The literals are cut after some escapes because a hex escape takes in every hex digit that
    // follows: without the cut the F of First and the E of Erstes would become part of it.
    for (const ShareCase& test :
         {ShareCase{Language::EN,
                    "header: [Share your progress.], subject: [Share your progress.], body: [I finished "
                    "\xE2\x80\x9C"
                    "First Light\xE2\x80\x9D in Corvane in 01:35. Can you beat my time?]"},
          ShareCase{Language::DE,
                    "header: [Teile deinen Fortschritt.], subject: [Teile deinen Fortschritt.], body: "
                    "[Ich habe \xE2\x80\x9E"
                    "Erstes Licht\xE2\x80\x9C in Corvane in 01:35 geschafft. "
                    "Schl\xC3\xA4gst du meine Zeit?]"}}) {
        ResultPopUpFixture game(test.language);
        game.Win(95000.0f);
        WinPopUpController* win = ShownWin(game);
        ASSERT_NE(win, nullptr);
        game.Frames(2);
        // Starts after the win, so the captured lines come from the tap on the share button. If
        // the expected text is missing, the last captured line is printed.
        engine::LogCapture log;
        ASSERT_TRUE(game.TapButton(win->WinView()->shareButton));
        EXPECT_TRUE(log.Contains(test.line)) << (log.Lines().empty() ? "" : log.Lines().back());
    }
}

TEST(LosePopUpTest, TheLossAsksAtOnceAndDecliningLeavesExitAndRetry) {
    ResultPopUpFixture game;
    game.Lose(95000.0f);
    LosePopUpController* loss = ShownLoss(game);
    ASSERT_NE(loss, nullptr);
    // The question is already there when Lose returns, before another frame has run.
    auto* question = dynamic_cast<InfoOKCancelPopUpController*>(game.popUps->OverlapPopUp());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(loss->infoPopBodyText, "GUI_SKIP_LVL_INFO");
    game.Frames(2);
    EXPECT_EQ(question->InfoView()->mainText->GetComponent<engine::Text>()->GetText(),
              "Watch an advert to skip this\nscenario?");

    const LosePopUpView& view = *loss->LoseView();
    EXPECT_EQ(view.mainTimeText->GetText(), "01:35");
    EXPECT_EQ(view.devTimeText->GetText(), "01:15");
    std::vector<std::string> times;
    // 95 s would earn the first star in a win. In a loss all three stay locked, though their
    // thresholds are still shown.
    for (const StartElementInfo* star : {view.firstStarElement, view.secondStarElement, view.thirdStarElement}) {
        times.push_back(StarTime(star));
        EXPECT_FALSE(star->IsUnlocked());
    }
    EXPECT_EQ(times, (std::vector<std::string>{"02:00", "01:30", "01:00"}));
    ASSERT_NE(view.summaryChartArea, nullptr);

    ASSERT_TRUE(game.TapButton(question->InfoView()->cancelButton));
    game.Frames(30);
    EXPECT_EQ(game.popUps->OverlapPopUp(), nullptr);
    // Declining closes only the question. The loss below it is still the same controller object,
    // with its buttons in reach.
    EXPECT_EQ(game.popUps->CurrentPopUp(), loss);
    EXPECT_TRUE(Usable(view.exitButton));
    EXPECT_TRUE(Usable(view.retryButton));
    // Declining must neither ask for an advert nor record the scenario as finished.
    EXPECT_EQ(game.adverts->rewardedShown, 0);
    EXPECT_FALSE(game.player->Wallet().IsPlayerFinishLvl(ResultPopUpFixture::kFirstScenarioId));

    ASSERT_TRUE(game.TapButton(view.retryButton));
    EXPECT_EQ(game.scenarios->CurrentScenarioDirectoryName(), "ResultsFirst") << "the same scenario again";
    EXPECT_TRUE(loss->IsClosing());
}

TEST(LosePopUpTest, AcceptingSkipsOnlyWhenTheAdvertIsWatched) {
    struct SkipCase {
        const char* name;
        AdvertOutcome outcome;
        bool skipped;
    };
    // Only a completed advert may skip the scenario. An advert broken off and one that was never
    // ready must both leave the player where he was.
    for (const SkipCase& test : {SkipCase{"watched", AdvertOutcome::Completes, true},
                                 SkipCase{"skipped advert", AdvertOutcome::Skipped, false},
                                 SkipCase{"no advert", AdvertOutcome::NotReady, false}}) {
        SCOPED_TRACE(test.name);
        ResultPopUpFixture game;
        game.adverts->outcome = test.outcome;
        game.Lose(95000.0f);
        auto* question = dynamic_cast<InfoOKCancelPopUpController*>(game.popUps->OverlapPopUp());
        ASSERT_NE(question, nullptr);
        game.Frames(2);
        // Read before the tap, so the check compares the balance with itself and does not depend
        // on what a new player starts with.
        const int kPointsBefore = game.KPoints();
        ASSERT_TRUE(game.TapButton(question->InfoView()->acceptButton));

        // A skip does two things within the frame of the tap: it records the first scenario as
        // finished and starts the second.
        const bool recorded = game.player->Wallet().IsPlayerFinishLvl(ResultPopUpFixture::kFirstScenarioId);
        EXPECT_EQ(recorded, test.skipped);
        EXPECT_EQ(game.KPoints(), kPointsBefore) << "a skip pays nothing";
        EXPECT_EQ(game.scenarios->CurrentScenarioDirectoryName(), test.skipped ? "ResultsSecond" : "");
        ASSERT_NE(ShownLoss(game), nullptr) << "the loss stays until the scene changes";
        const TimedNote* note = ShownLoss(game)->LoseView()->advertNote;
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->IsShown(), !test.skipped) << "a question that leads nowhere says why";
        if (!test.skipped) {
            EXPECT_EQ(note->text->GetText(), "No advert is available right now");
        }
    }
}

TEST(LosePopUpTest, TheScenarioListButtonOpensTheList) {
    ResultPopUpFixture game;
    game.Lose(95000.0f);
    // The Ref turns null once the controller is destroyed, which the last check of this test
    // relies on. A plain pointer could not be looked at by then.
    engine::Ref<LosePopUpController> loss(ShownLoss(game));
    ASSERT_NE(loss.Get(), nullptr);
    // Closes the question directly instead of tapping cancel, since it would otherwise stay on top
    // of the loss. The 30 frames let it go away.
    game.popUps->OverlapPopUp()->ClosePopUp();
    game.Frames(30);
    ASSERT_TRUE(game.TapButton(loss->LoseView()->scenarioSelectButton));
    EXPECT_NE(dynamic_cast<SelectScenarioPopUpController*>(game.popUps->CurrentPopUp()), nullptr);
    game.Frames(30);
    EXPECT_EQ(loss.Get(), nullptr);
}

TEST(LosePopUpTest, LeavingTheScenarioListWithNoChoiceBringsTheLossBack) {
    ResultPopUpFixture game;
    game.Lose(95000.0f);
    game.popUps->OverlapPopUp()->ClosePopUp();
    game.Frames(30);
    ASSERT_TRUE(game.TapButton(ShownLoss(game)->LoseView()->scenarioSelectButton));
    game.Frames(30);
    auto* list = dynamic_cast<SelectScenarioPopUpController*>(game.popUps->CurrentPopUp());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->ScenarioView()->closeButton, nullptr);
    ASSERT_TRUE(game.TapButton(list->ScenarioView()->closeButton));
    EXPECT_TRUE(list->IsClosing());
    // Looked up anew, because the loss that opened the list does not outlive it. The time check
    // shows that the pop-up brought back still has the result of the battle.
    const LosePopUpController* loss = ShownLoss(game);
    ASSERT_NE(loss, nullptr) << "the battle is over: the player needs a way on";
    EXPECT_EQ(loss->LoseView()->mainTimeText->GetText(), "01:35");
    EXPECT_EQ(game.scenarios->CurrentScenarioDirectoryName(), "") << "no scenario is loaded";
    game.Frames(30);
    // Checked only after 30 more frames, so a question that came up late would be caught as well.
    EXPECT_EQ(game.popUps->OverlapPopUp(), nullptr) << "the advert question was answered before the list";
    EXPECT_EQ(ShownLoss(game), loss);
}

// The loss's scenario list, opened through its button, with the player's record as the case says.
SelectScenarioPopUpController* OpenListFromLoss(ResultPopUpFixture& game) {
    game.Lose(95000.0f);
    game.popUps->OverlapPopUp()->ClosePopUp();
    game.Frames(30);
    // A null result covers both a tap that could not be made and a pop-up other than the list.
    // Callers have to assert on it.
    if (!game.TapButton(ShownLoss(game)->LoseView()->scenarioSelectButton)) return nullptr;
    game.Frames(30);
    return dynamic_cast<SelectScenarioPopUpController*>(game.popUps->CurrentPopUp());
}

// The entry is not passed as a ButtonBase, so the click is queued by hand at its centre. A failed
// ASSERT leaves only this function, which is why the caller wraps it in ASSERT_NO_FATAL_FAILURE.
void TapEntry(ResultPopUpFixture& game, const MainMenuScenarioElement& entry) {
    auto* input = dynamic_cast<engine::HeadlessInputBackend*>(&game.Engine().GetInputBackend());
    ASSERT_NE(input, nullptr);
    input->QueueClick(entry.GetComponent<engine::RectTransform>()->ScreenRect().Center());
    game.Frames(3);
}

// `firstFinished` is the input and the rest is what to expect of the second entry. `starts` also
// stands for unlocked: the test takes the locked state as its opposite.
struct ListEntryCase {
    const char* name;
    bool firstFinished;
    // The second scenario's entry.
    const char* label;
    bool starts;
};

class LoseListEntryTest : public testing::TestWithParam<ListEntryCase> {};

TEST_P(LoseListEntryTest, ALockedEntryShowsLockedAndATapOnItStartsNothing) {
    const ListEntryCase& test = GetParam();
    ResultPopUpFixture game;
    if (test.firstFinished) {
        // Written before the loss and its list are opened, so the entries are built with the
        // record in place. 80 s lies between the 60 s and 90 s thresholds, which fits two stars.
        game.player->Wallet().AddFinishedLvl(ResultPopUpFixture::kFirstScenarioId, 80000.0f, RewardType::TWO_STARS);
    }
    SelectScenarioPopUpController* list = OpenListFromLoss(game);
    ASSERT_NE(list, nullptr);
    // The entries follow the catalogue order, so index 1 is the second scenario, the one whose
    // lock depends on the first.
    const std::vector<MainMenuScenarioElement*>& entries = list->ScenarioView()->SpawnedScenariosCollection;
    ASSERT_EQ(entries.size(), 2u);
    const MainMenuScenarioElement& second = *entries[1];
    EXPECT_EQ(second.scenarioName->GetText(), test.label);
    EXPECT_EQ(second.IsLocked(), !test.starts);
    ASSERT_NE(second.lockerIconObj, nullptr);
    EXPECT_EQ(second.lockerIconObj->ActiveSelf(), !test.starts) << "a locker stands in for the stars";
    EXPECT_EQ(second.starsText->GetText(), "");
    EXPECT_FALSE(entries[0]->IsLocked()) << "the first scenario is always open";

    // The helper's own assertion would not stop this test; the wrapper does, before the checks
    // below could pass for want of a tap.
    ASSERT_NO_FATAL_FAILURE(TapEntry(game, second));
    EXPECT_EQ(game.scenarios->CurrentScenarioDirectoryName(), test.starts ? "ResultsSecond" : "");
    EXPECT_EQ(list->IsClosing(), test.starts) << "a locked entry leaves the list open";
}

// With nothing finished the second entry keeps its number but hides its name; finishing the first
// scenario reveals the name and lets a tap start it.
INSTANTIATE_TEST_SUITE_P(Records, LoseListEntryTest,
                         testing::Values(ListEntryCase{"NothingFinished", false, "2. ???", false},
                                         ListEntryCase{"FirstFinished", true, "2. Silent Orbit", true}),
                         [](const testing::TestParamInfo<ListEntryCase>& info) { return info.param.name; });

}  // namespace

namespace {

// A platform that can never serve an advert offers none: the win has no bonus button and the
// loss asks no skip question.
TEST(ResultPopUpsAdvertsTest, APlatformWithoutAdvertsOffersNoAdvertControls) {
    {
        // The braces end each game before the next begins, so the static catalogue override of one
        // fixture is cleared before another sets its own.
        ResultPopUpFixture game;
        // Removed before the battle ends, because the pop-up decides what to offer when it opens.
        // From here on game.adverts must not be used.
        MobileServicesManager::Instance()->SetAdvertProvider(nullptr);
        game.Win(50000.0f);
        WinPopUpController* win = ShownWin(game);
        ASSERT_NE(win, nullptr);
        ASSERT_NE(win->WinView()->adButton, nullptr);
        EXPECT_FALSE(win->WinView()->adButton->GetObject().ActiveSelf());
    }
    {
        ResultPopUpFixture game;
        MobileServicesManager::Instance()->SetAdvertProvider(nullptr);
        game.Lose(95000.0f);
        ASSERT_NE(ShownLoss(game), nullptr);
        EXPECT_EQ(game.popUps->OverlapPopUp(), nullptr);
    }
    {
        // The counterpart to the first block: the same win with the provider left in place shows
        // the button, so it is the missing provider that hides it there.
        ResultPopUpFixture game;
        game.Win(50000.0f);
        WinPopUpController* win = ShownWin(game);
        ASSERT_NE(win, nullptr);
        EXPECT_TRUE(win->WinView()->adButton->GetObject().ActiveSelf()) << "the scripted network offers it";
    }
}

}  // namespace
