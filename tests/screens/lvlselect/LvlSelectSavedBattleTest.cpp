/*
 * Checks that a saved battle is not replaced without asking when another scenario is started from
 * the level select. Each test sets up the player's record, opens the screen, taps a node and looks
 * at the pop-up manager and at the captured log. The scene has no scenario manager, so a start is
 * seen as a log line and the saved battle's id stays in the record. The parameterized test also
 * loads the shipped texts, to compare the question word for word in the chosen language.
 */
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "content/FilesContainerSetup.h"
#include "content/LanguageManager.h"
#include "engine/core/Debug.h"
#include "engine/files/Prefs.h"
#include "engine/widgets/Text.h"
#include "screens/lvlselect/LvlSelectFixture.h"
#include "support/ScratchFolder.h"
#include "support/SourceTree.h"
#include "ui/popups/InfoOKCancelPopUpController.h"

namespace {

using lvltest::LvlSelectScreen;

// Three campaign scenarios with shipped names; the second one's battle is saved.
ScenariosContentSettings NamedCampaign() {
    // Ids run from 3001 to 3003 as in the numbered catalogue, but the name keys are ones the
    // shipped texts translate, so the question can show a real name.
    ScenariosContentSettings catalogue;
    const char* keys[] = {"SCENARIO_NAME_FIRST_LIGHT", "SCENARIO_NAME_SILENT_ORBIT", "SCENARIO_NAME_EMBER_BELT"};
    for (int no = 1; no <= 3; ++no) {
        ScenarioInfo info(fmt::format("Scenario{:02}", no), keys[no - 1], 3000 + no);
        info.SetOrderNo(no);
        catalogue.AddScenario(std::move(info));
    }
    return catalogue;
}

// The shipped texts of the level select and of the scenario names, in the language asked for.
struct ShippedLvlSelectTexts {
    // The object is switched off while the component is added and its fields are filled, and
    // switched on last, so the manager starts with language, prefs and files already set. The
    // system language is turned off because the result would otherwise depend on the machine.
    void Start(engine::Engine& engine, Language language) {
        setup.contentRoot = std::filesystem::path(test_support::SourceTreePath()) / "data";
        setup.filesCollection = {{FilesContainerSetup::FileType::TEXTS, "Texts/Game.txt"},
                                 {FilesContainerSetup::FileType::TEXTS, "Texts/LvlSelect.txt"}};
        engine::Object* object = engine.CreateObject("LanguageManager");
        object->SetActive(false);
        auto* manager = object->AddComponent<LanguageManager>();
        manager->language = language;
        manager->useSystemLanguage = false;
        manager->prefs = &prefs;
        manager->filesSetup = &setup;
        object->SetActive(true);
    }

    ScratchFolder folder;
    // Initialized from `folder`, which therefore has to be declared above it.
    engine::Prefs prefs{folder / "prefs.json"};
    FilesContainerSetup setup;
};

// One language and one answer, with the full question expected in that language.
struct ReplaceCase {
    const char* name;
    Language language;
    // What the question reads with the saved scenario's name put in.
    const char* question;
    bool accept;
};

// Lets the test framework print the case by its name instead of its raw bytes.
void PrintTo(const ReplaceCase& tested, std::ostream* out) { *out << tested.name; }

class LvlSelectSavedBattleTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(LvlSelectSavedBattleTest, StartingAnotherScenarioAsksFirstNamingTheSavedBattle) {
    const ReplaceCase& tested = GetParam();
    LvlSelectScreen scene(NamedCampaign());
    ShippedLvlSelectTexts texts;
    texts.Start(scene.engine, tested.language);
    // Finishing the first two scenarios opens the third, so the saved battle belongs to a scenario
    // that is not locked.
    scene.Wallet().AddFinishedLvl(3001, 1.0f, RewardType::ONE_STAR);
    scene.Wallet().AddFinishedLvl(3002, 1.0f, RewardType::ONE_STAR);
    scene.Wallet().SetSavedLvlId(3003);
    scene.Open();
    engine::LogCapture log;

    // The first scenario, played again while the third one's battle is kept.
    scene.screen->Click(scene.NodeRect(0).Center());
    // The cast gives null both when no pop-up is open and when it is of another kind, so the
    // assert below covers both.
    auto* question = dynamic_cast<InfoOKCancelPopUpController*>(scene.popUps->OverlapPopUp());
    ASSERT_NE(question, nullptr) << "the saved battle would be replaced without a word";
    const engine::Text* shown = question->InfoView()->mainText->text;
    ASSERT_NE(shown, nullptr);
    std::string text = shown->GetText();
    // The question is laid out over several lines. Line breaks become spaces so that the expected
    // text can be written as one sentence.
    for (char& c : text) c = c == '\n' ? ' ' : c;
    EXPECT_EQ(text, tested.question);
    EXPECT_FALSE(log.Contains("cannot be loaded")) << "nothing loads before the answer";

    if (tested.accept) {
        question->OnAccept();
    } else {
        question->OnCancel();
    }
    // Accepting starts the tapped scenario exactly once and declining starts nothing. The question
    // names the third scenario, but the start must be for the first.
    EXPECT_EQ(log.Count(LvlSelectScreen::StartLine("Scenario01")), tested.accept ? 1 : 0);
    // Holds after accepting too, because the start is only logged here and no new battle takes the
    // saved one's place.
    EXPECT_EQ(scene.Wallet().CurrentSavedLvlId(), 3003) << "the saved battle is still there";
    EXPECT_FALSE(log.Contains("Brak zdefionowanej")) << "the question is no text key";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LvlSelectSavedBattleTest,
    testing::Values(
        ReplaceCase{"DeclinedInEnglish", Language::EN,
                    "A battle in The Ember Belt is saved. A new battle will replace it. Start anyway?", false},
        ReplaceCase{"AcceptedInFrench", Language::FR,
                    "« La Ceinture de braises » a une bataille sauvegardée. Une nouvelle la remplacera. Continuer ?",
                    true}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

// Accepting drops the saved battle, so Enter must not be the way to say yes.
TEST(LvlSelectSavedBattleTest, EnterOnTheQuestionKeepsTheSavedBattle) {
    // Here the second scenario is the saved one, opened by finishing the first, and the first is
    // tapped again.
    LvlSelectScreen scene(NamedCampaign());
    scene.Wallet().AddFinishedLvl(3001, 1.0f, RewardType::ONE_STAR);
    scene.Wallet().SetSavedLvlId(3002);
    scene.Open();
    engine::LogCapture log;
    scene.screen->Click(scene.NodeRect(0).Center());
    auto* question = dynamic_cast<InfoOKCancelPopUpController*>(scene.popUps->OverlapPopUp());
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->IsDestructive());
    // The key is reported as handled, so it goes no further, yet it must not count as a yes.
    EXPECT_TRUE(question->OnPrimaryKey());
    // Gives a start that was put off to a later frame the chance to show up in the log.
    uitest::RunFrames(scene.engine, 2);
    EXPECT_EQ(log.Count(LvlSelectScreen::StartLine("Scenario01")), 0);
    EXPECT_EQ(scene.Wallet().CurrentSavedLvlId(), 3002);
}

// The counterpart of the tests above: finishing the first scenario opens the second, nothing is
// saved, and so the tap must start it with no pop-up in between.
TEST(LvlSelectSavedBattleTest, WithoutASavedBattleAScenarioStartsAtOnce) {
    LvlSelectScreen scene(NamedCampaign());
    scene.Wallet().AddFinishedLvl(3001, 1.0f, RewardType::ONE_STAR);
    scene.Open();
    engine::LogCapture log;
    scene.screen->Click(scene.NodeRect(1).Center());
    EXPECT_EQ(scene.popUps->OverlapPopUp(), nullptr);
    EXPECT_EQ(log.Count(LvlSelectScreen::StartLine("Scenario02")), 1);
}

}  // namespace
