/*
 * Opens menu and battle dialogs in a running game, presses Escape or Return and checks what the
 * player would then see. A table pairs a function that opens a dialog with a predicate on the
 * state after the key, and one parameterised test starts the game in the menu or a battle, opens,
 * presses, waits and asks the predicate. The plain question reports through a counter struct at
 * file scope, which its opener resets. A separate test checks that a key taken by a dialog does
 * not also act on the menu screen beneath it.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/TutorialManager.h"
#include "engine/input/Input.h"
#include "engine/widgets/Dropdown.h"
#include "flow/TimeManager.h"
#include "progression/PlayerManager.h"
#include "screens/menupopups/MenuGameRun.h"
#include "ui/menu/MainMenuCarouselController.h"
#include "ui/popups/CreditsPopUpController.h"
#include "ui/popups/GameMenuPopUpController.h"
#include "ui/popups/InfoNoticePopUpController.h"
#include "ui/popups/InfoOKCancelPopUpController.h"
#include "ui/popups/LosePopUpController.h"
#include "ui/popups/MenuPopUpTemplates.h"
#include "ui/popups/SelectScenarioPopUpController.h"
#include "ui/popups/SettingsPopUpController.h"
#include "ui/popups/WinPopUpController.h"
#include "ui/tutorial/TutorialPopUpController.h"

namespace {

using engine::KeyCode;
using menutest::MenuGameRun;
using menutest::RectOf;

// What a plain question reported, for the cases that open one.
struct DialogKeysAnswers {
    int accepted = 0;
    int cancelled = 0;
};
// Lives at file scope because the case table holds plain function pointers, which cannot carry
// captured state from the opener to the predicate.
DialogKeysAnswers dialogKeysAnswers;

// The predicates read null here as a sign that the dialog lying over another one has gone.
PopUpController* DialogKeysOverlap() { return MenuGameRun::PopUps().OverlapPopUp(); }

// The frames run before the lookup, so that the settings are the current dialog by the time a
// caller takes a button's rectangle from their view.
SettingsPopUpController* DialogKeysOpenSettings(MenuGameRun& run) {
    MenuGameRun::PopUps().ShowSettingsPopUp();
    run.Frames(20);
    return MenuGameRun::Current<SettingsPopUpController>();
}

// One row of the table. The test calls open before the key and done thirty frames after it, so a
// predicate that needs longer has to run further frames itself.
struct DialogKeyCase {
    const char* name;
    // Empty: the main menu; else the battle of that scenario.
    const char* scenario;
    KeyCode key;
    // Opens the dialog as the player meets it.
    void (*open)(MenuGameRun& run);
    // After the key and a moment: the outcome the player expects.
    bool (*done)(MenuGameRun& run);
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of the bytes of the struct.
void PrintTo(const DialogKeyCase& test, std::ostream* out) { *out << test.name; }

void OpenSettings(MenuGameRun& run) { DialogKeysOpenSettings(run); }
void OpenLanguageList(MenuGameRun& run) {
    SettingsPopUpController* settings = DialogKeysOpenSettings(run);
    // A real click on the dropdown, so the list is opened by the same route the player takes.
    run.Click(RectOf(settings->SettingsView()->languageDropdown));
}
void OpenCredits(MenuGameRun& run) {
    SettingsPopUpController* settings = DialogKeysOpenSettings(run);
    run.Click(RectOf(settings->SettingsView()->creditsButton));
    run.Frames(20);
}
void OpenQuestion(MenuGameRun& run) {
    // Zeroed before the dialog is shown, so that the predicates can ask for exactly one answer
    // whatever an earlier case left behind.
    dialogKeysAnswers = {};
    MenuGameRun::PopUps().ShowOkCancelPopUp(
        "GUI_RETRY_INFO", [] { ++dialogKeysAnswers.accepted; }, [] { ++dialogKeysAnswers.cancelled; });
    run.Frames(20);
}
void OpenResetQuestion(MenuGameRun& run) {
    // The 500 points are the progress at stake: ProgressKept looks for exactly this amount
    // afterwards, so a reset that went through would show.
    PlayerManager::Instance()->Wallet().AddKPoints(500);
    SettingsPopUpController* settings = DialogKeysOpenSettings(run);
    run.Click(RectOf(settings->SettingsView()->resetButton));
    run.Frames(20);
}
void OpenNotice(MenuGameRun& run) {
    auto* notice = MenuGameRun::PopUps().ShowPopUp<InfoNoticePopUpController>(MenuPopUpTemplates::kNoticePopUp, false);
    // A notice that failed to open is left to the test, whose own assertion requires a dialog on
    // top before the key is pressed.
    if (notice != nullptr) notice->RefreshPopUp("GUI_SETTINGS_TITLE", "GUI_SETTINGS_TITLE", "");
    run.Frames(20);
}
void OpenScenarioList(MenuGameRun& run) {
    MenuGameRun::PopUps().ShowScenarioSelectPopUp();
    run.Frames(20);
}
void OpenTutorial(MenuGameRun& run) {
    TutorialManager::Instance()->ShowTutorial(TutorialType::GAMEPLAY_INTRO);
    run.Frames(30);
}
void OpenGameMenu(MenuGameRun& run) {
    MenuGameRun::PopUps().ShowGameMenuPopUp();
    run.Frames(20);
}
void OpenWin(MenuGameRun& run) {
    MenuGameRun::PopUps().ShowWinPopUp(50000.0f);
    run.Frames(20);
}
void OpenWinAfterItsCountdown(MenuGameRun& run) {
    OpenWin(run);
    // 360 more frames after the 20 in OpenWin, so this key comes once the next button has
    // unlocked, while the plain OpenWin case presses during the countdown.
    run.Frames(6 * 60);
}
// The loss first asks whether to skip the scenario for an advert; the player declines.
void OpenLose(MenuGameRun& run) {
    // Lets the battle clock get past 1000 before the loss, or ScenarioRestarted's check for a
    // clock below 1000 could hold without any restart. With the 60 frames the test has already run
    // this makes 180, about 3000 ms at 60 frames a second.
    run.Frames(120);
    MenuGameRun::PopUps().ShowLosePopUp(TimeManager::Instance()->CurrentMilisecondsCounter());
    run.Frames(20);
    // Closed by a call and not by a key, so that the key under test is the first one and goes to
    // the loss itself.
    if (PopUpController* question = DialogKeysOverlap()) question->ClosePopUp();
    run.Frames(20);
}
// Leaves the question up, so the key meets it before the loss; LoseStillShown then requires the
// question gone and the loss still there.
void OpenLoseWithItsQuestion(MenuGameRun& run) {
    MenuGameRun::PopUps().ShowLosePopUp(1000.0f);
    run.Frames(20);
}

bool NoDialog(MenuGameRun&) { return MenuGameRun::PopUps().TopPopUp() == nullptr; }
bool SettingsStillOpenListClosed(MenuGameRun&) {
    auto* settings = MenuGameRun::Current<SettingsPopUpController>();
    // A dialog on its way out may still be the current one, so being current is not enough to
    // count as open.
    return settings != nullptr && !settings->IsClosing() &&
           !settings->SettingsView()->languageList->ActiveInHierarchy();
}
bool BackOnTheSettings(MenuGameRun& run) { return DialogKeysOverlap() == nullptr && SettingsStillOpenListClosed(run); }
// Both counters are compared, so a key that ran both callbacks, or one of them twice, fails just
// as a key that ran none.
bool Accepted(MenuGameRun&) {
    return DialogKeysOverlap() == nullptr && dialogKeysAnswers.accepted == 1 && dialogKeysAnswers.cancelled == 0;
}
bool Cancelled(MenuGameRun&) {
    return DialogKeysOverlap() == nullptr && dialogKeysAnswers.accepted == 0 && dialogKeysAnswers.cancelled == 1;
}
bool ProgressKept(MenuGameRun& run) {
    return BackOnTheSettings(run) && PlayerManager::Instance()->Wallet().KPointsAmmount() == 500;
}
bool TutorialOnItsSecondPage(MenuGameRun&) {
    auto* tutorial = MenuGameRun::Current<TutorialPopUpController>();
    // Pages count from 0, so 1 is the second page.
    return tutorial != nullptr && tutorial->CurrentView()->horizontalScroll->CurrentPage() == 1;
}
bool TutorialSkippedForGood(MenuGameRun& run) {
    // A closed dialog alone would not show that the tutorial is done with; the finished flag tells
    // a skip from a mere close.
    return NoDialog(run) && TutorialManager::Instance()->IsGameplayIntroTutorialFinished();
}
bool BattleGoesOn(MenuGameRun&) {
    // The clock is asked as well, because a menu that closed but left the battle paused would pass
    // the first half.
    return MenuGameRun::PopUps().TopPopUp() == nullptr && TimeManager::Instance()->IsTimeCounting();
}
bool WinStillShown(MenuGameRun&) {
    // The scenario's name is part of the check, since the battle of the next scenario would also
    // count as being in battle.
    return MenuGameRun::Current<WinPopUpController>() != nullptr && MenuGameRun::InBattle() &&
           ScenariosManager::Instance()->CurrentScenarioDirectoryName() == "Scenario01";
}
bool NextScenarioStarted(MenuGameRun& run) {
    // Polls instead of looking once, because changing to another battle may take longer than the
    // thirty frames that follow the key.
    return run.RunUntil([] {
        return MenuGameRun::InBattle() && ScenariosManager::Instance()->CurrentScenarioDirectoryName() == "Scenario02";
    });
}
bool LoseStillShown(MenuGameRun&) {
    return DialogKeysOverlap() == nullptr && MenuGameRun::Current<LosePopUpController>() != nullptr;
}
// A retry stays in the same scenario, so its name proves nothing; the signs are that no dialog is
// left and that the clock has started again from a low value.
bool ScenarioRestarted(MenuGameRun& run) {
    return run.RunUntil([] {
        return MenuGameRun::InBattle() && MenuGameRun::PopUps().CurrentPopUp() == nullptr &&
               TimeManager::Instance()->CurrentMilisecondsCounter() < 1000.0f;
    });
}

class DialogKeysTest : public ::testing::TestWithParam<DialogKeyCase> {};

TEST_P(DialogKeysTest, TheKeyDoesWhatTheDialogsButtonWould) {
    const DialogKeyCase& test = GetParam();
    MenuGameRun run(test.scenario);
    run.Start();
    if (std::string(test.scenario).empty()) {
        ASSERT_TRUE(run.RunUntil([] { return MenuGameRun::Scene() == SceneLabel::MAIN_MENU; }));
    } else {
        // Waits for a running clock and not just for the battle, so that BattleGoesOn later
        // compares with a battle that was really going on.
        ASSERT_TRUE(run.RunUntil([] { return MenuGameRun::InBattle() && TimeManager::Instance()->IsTimeCounting(); }));
    }
    run.Frames(60);
    test.open(run);
    // Stops the test here, because with no dialog open NoDialog would pass without the key having
    // done anything.
    ASSERT_NE(MenuGameRun::PopUps().TopPopUp(), nullptr) << "the dialog is open";
    run.Key(test.key);
    run.Frames(30);
    EXPECT_TRUE(test.done(run)) << test.expected;
}

// Return stands for the dialog's default button, which is not the same as accepting: the plain
// question accepts on it, while the reset question cancels. Escape never accepts in these rows.
const DialogKeyCase kDialogKeyCases[] = {
    {"SettingsEscape", "", KeyCode::Escape, OpenSettings, NoDialog, "Escape closes the settings"},
    {"SettingsEnter", "", KeyCode::Return, OpenSettings, NoDialog, "Enter is the settings' back button"},
    {"LanguageListEscape", "", KeyCode::Escape, OpenLanguageList, SettingsStillOpenListClosed,
     "Escape closes the open list first"},
    {"CreditsEscape", "", KeyCode::Escape, OpenCredits, BackOnTheSettings, "Escape goes back to the settings"},
    {"CreditsEnter", "", KeyCode::Return, OpenCredits, BackOnTheSettings, "Enter closes the credits"},
    {"QuestionEnter", "", KeyCode::Return, OpenQuestion, Accepted, "Enter accepts an ordinary question"},
    {"QuestionEscape", "", KeyCode::Escape, OpenQuestion, Cancelled, "Escape cancels it"},
    {"ResetQuestionEnter", "", KeyCode::Return, OpenResetQuestion, ProgressKept,
     "Enter on the reset question cancels: nothing is erased"},
    {"ResetQuestionEscape", "", KeyCode::Escape, OpenResetQuestion, ProgressKept, "Escape cancels the reset"},
    {"NoticeEnter", "", KeyCode::Return, OpenNotice, NoDialog, "Enter is the notice's OK"},
    {"NoticeEscape", "", KeyCode::Escape, OpenNotice, NoDialog, "Escape closes the notice"},
    {"ScenarioListEscape", "", KeyCode::Escape, OpenScenarioList, NoDialog, "Escape leaves the list"},
    {"TutorialEnter", "", KeyCode::Return, OpenTutorial, TutorialOnItsSecondPage, "Enter turns the page"},
    {"TutorialEscape", "", KeyCode::Escape, OpenTutorial, TutorialSkippedForGood,
     "Escape skips the tutorial, which does not come back"},
    {"GameMenuEnter", "Scenario01", KeyCode::Return, OpenGameMenu, BattleGoesOn, "Enter resumes"},
    {"GameMenuEscape", "Scenario01", KeyCode::Escape, OpenGameMenu, BattleGoesOn, "Escape resumes"},
    {"WinEnterDuringTheCountdown", "Scenario01", KeyCode::Return, OpenWin, WinStillShown,
     "Enter waits for the next button to unlock"},
    {"WinEnter", "Scenario01", KeyCode::Return, OpenWinAfterItsCountdown, NextScenarioStarted,
     "Enter starts the next scenario"},
    {"WinEscape", "Scenario01", KeyCode::Escape, OpenWinAfterItsCountdown, WinStillShown,
     "Escape leaves the win as it is"},
    {"LoseQuestionEscape", "Scenario01", KeyCode::Escape, OpenLoseWithItsQuestion, LoseStillShown,
     "Escape declines the skip"},
    {"LoseEnter", "Scenario01", KeyCode::Return, OpenLose, ScenarioRestarted, "Enter retries"},
    {"LoseEscape", "Scenario01", KeyCode::Escape, OpenLose, LoseStillShown, "Escape leaves the loss as it is"},
};

// The case's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeysTest, ::testing::ValuesIn(kDialogKeyCases),
                         [](const ::testing::TestParamInfo<DialogKeyCase>& info) { return info.param.name; });

// The dialog's key is its own: Escape on the tree's tutorial skips the tutorial and does not
// also take the menu back to its centre screen.
TEST(DialogKeysBehindTest, EscapeOnADialogDoesNotReachTheScreenBehindIt) {
    MenuGameRun run;
    run.Start();
    ASSERT_TRUE(run.RunUntil([] { return MenuGameRun::Scene() == SceneLabel::MAIN_MENU; }));
    MainMenuCarouselController* carousel = nullptr;
    ASSERT_TRUE(run.RunUntil([&carousel, &run] {
        carousel = run.engine.FindObjectOfType<MainMenuCarouselController>();
        // The controller may be found before its screen is set, so both are awaited before a
        // transition is asked for.
        return carousel != nullptr && carousel->leftScreeen != nullptr;
    }));
    run.Frames(30);
    carousel->MakeTransitionToScreen(MainMenuCarouselController::ScreenType::UPGRADE_SCREEN);
    // Nothing here opens the tutorial directly; moving to the tree brings it up, so the test waits
    // for it to become the current dialog.
    ASSERT_TRUE(run.RunUntil([] { return MenuGameRun::Current<TutorialPopUpController>() != nullptr; }, 60 * 5));
    run.Frames(30);
    run.Key(KeyCode::Escape);
    run.Frames(60);
    EXPECT_EQ(MenuGameRun::PopUps().TopPopUp(), nullptr);
    EXPECT_TRUE(TutorialManager::Instance()->IsTechnologyTreeTutorialFinished());
    EXPECT_EQ(carousel->SelectedScreen(), MainMenuCarouselController::ScreenType::UPGRADE_SCREEN)
        << "the menu stays on the tree";
    // The second press is the control: it shows that Escape does move the menu when no dialog
    // takes it, so the check above did not pass merely because the key was dead.
    run.Key(KeyCode::Escape);
    run.Frames(60);
    EXPECT_EQ(carousel->SelectedScreen(), MainMenuCarouselController::ScreenType::MAIN_SCREEN)
        << "with no dialog open Escape is the screen's again";
}

}  // namespace
