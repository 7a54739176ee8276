/*
 * Checks how the player's record decides the state of each scenario row, what each state looks
 * like and what a tap on it does. Tests fill the wallet first and then open the screen, since the
 * rows take their state from the record. States are told apart by their class, looks by comparing
 * with the sprites and colours held by the row itself, and taps by the lines the game manager
 * logs. The last test adds a language manager, to follow the names through a change of language.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "content/FilesContainerSetup.h"
#include "content/LanguageManager.h"
#include "engine/files/Prefs.h"
#include "screens/lvlselect/LvlSelectFixture.h"
#include "support/ScratchFolder.h"
#include "ui/menu/ScenarioUIAvailableState.h"
#include "ui/menu/ScenarioUILockedState.h"
#include "ui/menu/ScenarioUIPassedState.h"
#include "ui/menu/ScenarioUISavedState.h"
#include "ui/popups/InfoOKCancelPopUpController.h"

namespace {

using Corvane::GUI::LvlSelect::ScenarioUIAvailableState;
using Corvane::GUI::LvlSelect::ScenarioUILockedState;
using Corvane::GUI::LvlSelect::ScenarioUIPassedState;
using Corvane::GUI::LvlSelect::ScenarioUISavedState;
using Corvane::GUI::LvlSelect::ScenarioUIState;
using lvltest::LvlSelectScreen;
using lvltest::ScenarioUIElement;

// The casts also accept classes derived from the named state and give false for null. IsAvailable
// compares the exact class instead, so a state derived from the available one does not count, and
// it throws on null.
bool IsLocked(const ScenarioUIState* state) { return dynamic_cast<const ScenarioUILockedState*>(state) != nullptr; }
bool IsAvailable(const ScenarioUIState* state) { return typeid(*state) == typeid(ScenarioUIAvailableState); }
bool IsPassed(const ScenarioUIState* state) { return dynamic_cast<const ScenarioUIPassedState*>(state) != nullptr; }
bool IsSaved(const ScenarioUIState* state) { return dynamic_cast<const ScenarioUISavedState*>(state) != nullptr; }

// Reads the text that is drawn, not the key, from the Text on the same object.
std::string NameShown(const ScenarioUIElement& element) {
    return element.scenarioName->GetComponent<engine::Text>()->GetText();
}
// Compares with the displayer's own sprite for a lit star, so the tests do not depend on a sprite
// name.
bool StarLit(const ScenarioUIElement& element, engine::Image* star) {
    return star->Sprite() == element.starsDisplayer->availableStarSprite;
}

TEST(LvlSelectStatesTest, WithAnEmptyWalletTheFirstScenarioIsOpenAndEveryOtherLockedBehindTheLocker) {
    LvlSelectScreen scene;
    scene.Open();
    ASSERT_EQ(scene.view->SpawnedRowsCollection.size(), 12u);

    const ScenarioUIElement& first = scene.Element(0);
    EXPECT_TRUE(IsAvailable(first.CurrentState()));
    EXPECT_FALSE(first.lockerIconObj->ActiveSelf());
    EXPECT_TRUE(first.lvlIndexText->GetObject().ActiveSelf());
    EXPECT_EQ(first.lvlIndexText->GetText(), "1");
    EXPECT_EQ(NameShown(first), "SCENARIO_NAME_01") << "without texts the key shows";
    EXPECT_EQ(first.outlineImg->GetColor(), first.outlineAvailableColor);

    // Every row after the first must be locked and give nothing away: no name, no number and no
    // stars.
    for (int i = 1; i < 12; ++i) {
        const ScenarioUIElement& element = scene.Element(i);
        SCOPED_TRACE(element.CachedInfo().ScenarioDirectoryName());
        EXPECT_TRUE(IsLocked(element.CurrentState()));
        EXPECT_EQ(NameShown(element), "???");
        EXPECT_TRUE(element.lockerIconObj->ActiveSelf());
        EXPECT_FALSE(element.lvlIndexText->GetObject().ActiveSelf());
        EXPECT_FALSE(element.starsDisplayer->GetObject().ActiveSelf());
        EXPECT_EQ(element.outlineImg->GetColor(), element.outlineLockedColor);
        EXPECT_EQ(element.scenarioName->GetComponent<engine::Text>()->GetColor(), element.outlineLockedColor);
        EXPECT_EQ(element.mainImg->Sprite(), element.lockedLvlSprite);
    }
}

// `record` fills the wallet, `index` picks the row counted from 0, and `isExpected` is one of the
// checks above.
struct StateCase {
    const char* name;
    std::function<void(PlayerData::PlayerWallet&)> record;
    int index;
    bool (*isExpected)(const ScenarioUIState*);
};

void PrintTo(const StateCase& tested, std::ostream* out) { *out << tested.name; }

class LvlSelectStateTableTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(LvlSelectStateTableTest, TheRecordDecidesTheState) {
    const StateCase& tested = GetParam();
    LvlSelectScreen scene;
    tested.record(scene.Wallet());
    scene.Open();
    // On failure the class name of the actual state is printed, as the check itself only says
    // false.
    EXPECT_TRUE(tested.isExpected(scene.Element(tested.index).CurrentState()))
        << "state " << typeid(*scene.Element(tested.index).CurrentState()).name();
}

// A scenario opens when the one just before it is finished, even with zero stars. Earlier gaps do
// not matter: with only 3005 finished, index 5 (id 3006) is open. A saved battle shows only on a
// scenario that is open and not finished, so the cases cover both a locked one and a finished one
// with a saved battle.
INSTANTIATE_TEST_SUITE_P(
    Records, LvlSelectStateTableTest,
    ::testing::Values(
        StateCase{"FinishedIsPassed",
                  [](PlayerData::PlayerWallet& w) { w.AddFinishedLvl(3001, 1.0f, RewardType::ONE_STAR); }, 0, IsPassed},
        StateCase{"TheNextOneOpens",
                  [](PlayerData::PlayerWallet& w) { w.AddFinishedLvl(3001, 1.0f, RewardType::ONE_STAR); }, 1,
                  IsAvailable},
        StateCase{"ASkipWithoutStarsOpensTheNextOneToo",
                  [](PlayerData::PlayerWallet& w) { w.AddFinishedLvl(3001, 2147483648.0f, RewardType::ZERO_STARS); }, 1,
                  IsAvailable},
        StateCase{"TheOneAfterTheNextStaysLocked",
                  [](PlayerData::PlayerWallet& w) { w.AddFinishedLvl(3001, 1.0f, RewardType::ONE_STAR); }, 2, IsLocked},
        StateCase{"TheKeptBattleIsSaved",
                  [](PlayerData::PlayerWallet& w) {
                      // Needed to open 3002; without it the saved scenario would still be locked,
                      // as in the next case.
                      w.AddFinishedLvl(3001, 1.0f, RewardType::ONE_STAR);
                      w.SetSavedLvlId(3002);
                  },
                  1, IsSaved},
        StateCase{"AKeptBattleOfALockedScenarioStaysLocked", [](PlayerData::PlayerWallet& w) { w.SetSavedLvlId(3003); },
                  2, IsLocked},
        StateCase{"FinishedBeatsKept",
                  [](PlayerData::PlayerWallet& w) {
                      w.AddFinishedLvl(3001, 1.0f, RewardType::ONE_STAR);
                      w.SetSavedLvlId(3001);
                  },
                  0, IsPassed},
        StateCase{"AnOpenScenarioAfterAGapInTheRecordOpens",
                  [](PlayerData::PlayerWallet& w) { w.AddFinishedLvl(3005, 1.0f, RewardType::ONE_STAR); }, 5,
                  IsAvailable}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST(LvlSelectStatesTest, APassedScenarioShowsTheStarsOfItsRecord) {
    LvlSelectScreen scene;
    scene.Wallet().AddFinishedLvl(3001, 1.0f, RewardType::TWO_STARS);
    scene.Wallet().AddFinishedLvl(3002, 1.0f, RewardType::THREE_STARS);
    scene.Open();
    // Two stars light the first and second and leave the third dark, which pins the count from
    // both sides.
    const ScenarioUIElement& twoStars = scene.Element(0);
    ASSERT_TRUE(IsPassed(twoStars.CurrentState()));
    EXPECT_TRUE(twoStars.starsDisplayer->GetObject().ActiveSelf());
    EXPECT_TRUE(StarLit(twoStars, twoStars.starsDisplayer->firstStar));
    EXPECT_TRUE(StarLit(twoStars, twoStars.starsDisplayer->secondStar));
    EXPECT_FALSE(StarLit(twoStars, twoStars.starsDisplayer->thirdStar));
    // A passed node shares the sprite and the outline colour of an open one; its stars tell the
    // two apart.
    EXPECT_EQ(twoStars.mainImg->Sprite(), twoStars.availableLvlSprite);
    EXPECT_EQ(twoStars.outlineImg->GetColor(), twoStars.outlineAvailableColor);
    EXPECT_FALSE(twoStars.lockerIconObj->ActiveSelf());
    EXPECT_EQ(NameShown(twoStars), "SCENARIO_NAME_01");

    const ScenarioUIElement& threeStars = scene.Element(1);
    EXPECT_TRUE(StarLit(threeStars, threeStars.starsDisplayer->thirdStar));
    EXPECT_FALSE(scene.Element(2).starsDisplayer->GetObject().ActiveSelf()) << "an open, unfinished scenario";
}

TEST(LvlSelectStatesTest, TheSavedScenarioHasItsOwnLook) {
    LvlSelectScreen scene;
    // The first scenario is open with an empty record, so nothing has to be finished before it can
    // show as saved.
    scene.Wallet().SetSavedLvlId(3001);
    scene.Open();
    const ScenarioUIElement& saved = scene.Element(0);
    ASSERT_TRUE(IsSaved(saved.CurrentState()));
    EXPECT_EQ(saved.outlineImg->GetColor(), saved.outlineSavedColor);
    EXPECT_EQ(saved.mainImg->Sprite(), saved.savedLvlSprite);
    // With equal colours the outline check above would pass for a row that is merely open.
    EXPECT_NE(saved.outlineSavedColor, saved.outlineAvailableColor);
    EXPECT_FALSE(saved.starsDisplayer->GetObject().ActiveSelf());
}

TEST(LvlSelectStatesTest, OpenScenariosStartWhenTappedAndLockedOnesDoNothing) {
    LvlSelectScreen scene;
    scene.Wallet().AddFinishedLvl(3001, 1.0f, RewardType::ONE_STAR);
    scene.Open();
    // Capturing starts after Open, so lines logged while the screen was built are not counted.
    engine::LogCapture log;
    // Real taps on the round buttons: the passed first scenario, the open second, the locked third.
    scene.screen->Click(scene.NodeRect(0).Center());
    EXPECT_EQ(log.Count(LvlSelectScreen::StartLine("Scenario01")), 1);
    scene.screen->Click(scene.NodeRect(1).Center());
    EXPECT_EQ(log.Count(LvlSelectScreen::StartLine("Scenario02")), 1);
    // Removes the two start lines, which would otherwise make the check for the locked node fail.
    log.Clear();
    scene.screen->Click(scene.NodeRect(2).Center());
    EXPECT_FALSE(log.Contains("cannot be loaded"));
    EXPECT_FALSE(log.Contains(LvlSelectScreen::kResumeLog));
}

// The saved scenario asks first; the answer decides between the kept battle and a new one.
struct ResumeCase {
    const char* name;
    bool accept;
    bool resumes;
};

void PrintTo(const ResumeCase& tested, std::ostream* out) { *out << tested.name; }

class LvlSelectResumeTest : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(LvlSelectResumeTest, TheSavedScenarioAsksWhetherToResume) {
    const ResumeCase& tested = GetParam();
    LvlSelectScreen scene;
    // Opens the second scenario, so that its saved battle shows and can be tapped at index 1.
    scene.Wallet().AddFinishedLvl(3001, 1.0f, RewardType::ONE_STAR);
    scene.Wallet().SetSavedLvlId(3002);
    scene.Open();
    engine::LogCapture log;
    scene.screen->Click(scene.NodeRect(1).Center());
    auto* question = dynamic_cast<InfoOKCancelPopUpController*>(scene.popUps->OverlapPopUp());
    ASSERT_NE(question, nullptr) << "no question was asked";
    // There is no language manager in this scene, so the key is compared and not the text.
    EXPECT_EQ(question->InfoView()->mainText->localizedKey, "GUI_LOAD_PROGRESS_INFO");
    EXPECT_FALSE(log.Contains("cannot be loaded")) << "nothing loads before the answer";
    EXPECT_FALSE(log.Contains(LvlSelectScreen::kResumeLog));

    if (tested.accept) {
        question->OnAccept();
    } else {
        question->OnCancel();
    }
    // Exactly one of the two lines is expected once. Cancel is an answer here and not a way back:
    // it starts the tapped scenario anew.
    EXPECT_EQ(log.Count(LvlSelectScreen::kResumeLog), tested.resumes ? 1 : 0);
    EXPECT_EQ(log.Count(LvlSelectScreen::StartLine("Scenario02")), tested.resumes ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, LvlSelectResumeTest,
                         ::testing::Values(ResumeCase{"AcceptLoadsTheSavedGame", true, true},
                                           ResumeCase{"CancelStartsTheScenario", false, false}),
                         [](const ::testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

// Texts of two scenario names in a scratch folder, read by a language manager of the scene.
struct ScenarioNameTexts {
    // As the manager takes its settings when it starts, the object stays inactive until all fields
    // are set. The returned pointer belongs to the engine's object and is used to change the
    // language later.
    LanguageManager* Start(engine::Engine& engine) {
        std::filesystem::create_directories(folder / "Texts");
        // One column for each language after the key. SCENARIO_NAME_02 is left out on purpose, so
        // that the test can see what an untranslated name shows.
        std::ofstream(folder / "Texts" / "Names.txt", std::ios::binary)
            << "KEY;PL;EN;DE;FR\n"
            << "SCENARIO_NAME_01;Pierwsza;First;Erste;Premier\n"
            << "SCENARIO_NAME_03;Trzecia;Third;Dritte;Troisième\n";
        setup.contentRoot = folder.Path();
        setup.filesCollection.push_back({FilesContainerSetup::FileType::TEXTS, "Texts/Names.txt"});
        engine::Object* object = engine.CreateObject("LanguageManager");
        object->SetActive(false);
        auto* manager = object->AddComponent<LanguageManager>();
        manager->language = Language::EN;
        manager->useSystemLanguage = false;
        manager->prefs = &prefs;
        manager->filesSetup = &setup;
        object->SetActive(true);
        return manager;
    }

    ScratchFolder folder;
    engine::Prefs prefs{folder / "prefs.json"};
    FilesContainerSetup setup;
};

TEST(LvlSelectStatesTest, OpenNamesFollowTheLanguageAndLockedOnesStayHidden) {
    // Declared before the scene so that it is destroyed after it: the language manager in the
    // engine keeps pointers to the prefs and the files setup in here.
    ScenarioNameTexts texts;
    LvlSelectScreen scene;
    LanguageManager* languages = texts.Start(scene.engine);
    // Two finished scenarios leave index 2 open and index 3 locked, which gives the test names of
    // both kinds.
    scene.Wallet().AddFinishedLvl(3001, 1.0f, RewardType::ONE_STAR);
    scene.Wallet().AddFinishedLvl(3002, 1.0f, RewardType::ONE_STAR);
    scene.Open();
    ASSERT_TRUE(IsPassed(scene.Element(0).CurrentState()));
    ASSERT_TRUE(IsAvailable(scene.Element(2).CurrentState()));
    EXPECT_EQ(NameShown(scene.Element(0)), "First");
    EXPECT_EQ(NameShown(scene.Element(2)), "Third");
    EXPECT_EQ(NameShown(scene.Element(3)), "???");

    // No frame runs between the change and the checks, so the names on the open screen have to
    // follow at once.
    languages->SetLanguage(Language::PL);
    EXPECT_EQ(NameShown(scene.Element(0)), "Pierwsza");
    EXPECT_EQ(NameShown(scene.Element(2)), "Trzecia");
    EXPECT_EQ(NameShown(scene.Element(3)), "???") << "a change of language gave a locked scenario away";
    EXPECT_EQ(NameShown(scene.Element(1)), "SCENARIO_NAME_02") << "a name without a text shows its key";
}

}  // namespace
