/*
 * Drives the yes/no question pop-up through the real pop-up manager and checks its place above
 * other pop-ups, its texts, its buttons and its line breaks. The fixture loads texts in four
 * languages, starts the language manager, registers the templates and only then instantiates the
 * pop-up manager, which needs them to build pop-ups. Tests open a question, tick the engine, tap
 * buttons or switch language, and read the text components as the player would see them. Wrapping
 * is also tested alone as a static function.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "screens/popups/PopUpClicks.h"
#include "support/LanguageFixture.h"
#include "ui/framework/UITemplates.h"
#include "ui/popups/InfoOKCancelPopUpController.h"
#include "ui/popups/PopUpManager.h"

namespace {

// The pop-up manager with the game's templates, a plain pop-up to stand under the question,
// and texts in four languages.
class ConfirmationFixture : public testing::Test {
protected:
    void SetUp() override {
        // The fields run key, Polish, English, German, French, so QUESTION_INFO in German is the
        // fourth field, "Frage?".
        texts.AddTexts("Texts/Game.txt", {"GUI_YES;Tak;Yes;Ja;Oui", "GUI_NO;Nie;No;Nein;Non",
                                          "QUESTION_INFO;Pytanie?;Question?;Frage?;Question ?",
                                          "LONG_INFO;Bardzo długie pytanie, które nie mieści się w jednej linii?;A "
                                          "very long question that does not fit on one line?;Eine sehr lange Frage, "
                                          "die nicht in eine Zeile passt?;Une très longue question qui ne tient pas "
                                          "sur une ligne ?"});
        languages = texts.StartManager(Language::EN);
        UITemplates::Register(engine().GetTemplates());
        // A bare model, view and controller are enough for a pop-up. Its priority is very high, so
        // a question that opens above it shows that OVERLAP does not wait behind even that.
        engine().GetTemplates().Register("Plain", [](engine::Object& root) {
            root.AddComponent<PopUpModel>();
            root.AddComponent<PopUpView>();
            root.AddComponent<PopUpController>()->prority = PopUpPrority::VERY_HIGH;
        });
        popuptest::AddEventSystem(engine());
        manager = engine().Instantiate(PopUpManager::kTypeName)->GetComponent<PopUpManager>();
        // Every pause notice is kept, so a test can tell that none was sent at all, which a single
        // flag could not show.
        manager->SetPauseTimeNotice([this](bool paused) { pauses.push_back(paused); });
    }

    engine::Engine& engine() { return texts.engine; }
    // Reads the text component itself, so line breaks added by wrapping are part of the result.
    static std::string Shown(const InfoOKCancelPopUpController* popUp) {
        return popUp->InfoView()->mainText->GetComponent<engine::Text>()->GetText();
    }
    static std::string Label(const ButtonBase* button) {
        return button->GetObject().GetComponentInChildren<engine::Text>()->GetText();
    }

    // Owns the engine that the pointers below depend on; they stay null until SetUp has run.
    LanguageFixture texts;
    LanguageManager* languages = nullptr;
    PopUpManager* manager = nullptr;
    std::vector<bool> pauses;
};

TEST_F(ConfirmationFixture, TheQuestionStandsAboveTheCurrentPopUpInTheCurrentLanguage) {
    PopUpController* under = manager->ShowPopUp<PopUpController>("Plain", false);
    ASSERT_NE(under, nullptr);
    InfoOKCancelPopUpController* question = manager->ShowOkCancelPopUp("QUESTION_INFO", [] {});
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->Prority(), PopUpPrority::OVERLAP);
    EXPECT_EQ(manager->OverlapPopUp(), question);
    EXPECT_EQ(manager->CurrentPopUp(), under) << "the pop-up below stays current";
    EXPECT_TRUE(under->GetObject().ActiveSelf());
    EXPECT_GT(question->PopUpCanvas()->sortingOrder, 0);

    // The texts are read after one frame here; after the switch to German below they are expected
    // at once, without another tick.
    engine().Tick();
    EXPECT_EQ(Shown(question), "Question?");
    EXPECT_EQ(Label(question->InfoView()->acceptButton), "Yes");
    EXPECT_EQ(Label(question->InfoView()->cancelButton), "No");
    languages->SetLanguage(Language::DE);
    EXPECT_EQ(Shown(question), "Frage?");
    EXPECT_EQ(Label(question->InfoView()->acceptButton), "Ja");
    EXPECT_TRUE(pauses.empty()) << "the question leaves the clock to the pop-up below";

    // A key without a text shows the key rather than nothing.
    InfoOKCancelPopUpController* unknown = manager->ShowOkCancelPopUp("NO_TEXT_INFO", [] {});
    EXPECT_EQ(Shown(unknown), "NO_TEXT_INFO");
}

TEST_F(ConfirmationFixture, EachButtonRunsItsOwnActionOnceAndCloses) {
    struct ButtonCase {
        const char* name;
        bool accept;
        bool withCancelAction;
        int accepted;
        int cancelled;
    };
    // Each row gives the button, whether a cancel action is passed, and the expected number of
    // calls. In the last row the tap must close the question although there is nothing to run.
    const std::vector<ButtonCase> cases = {
        {"accept", true, true, 1, 0},
        {"cancel", false, true, 0, 1},
        {"cancel without an action", false, false, 0, 0},
    };
    for (const ButtonCase& test : cases) {
        SCOPED_TRACE(test.name);
        int accepted = 0;
        int cancelled = 0;
        // Stays empty in the row without a cancel action, so the manager receives a std::function
        // that would throw if it were called unchecked.
        std::function<void()> onCancel;
        if (test.withCancelAction) onCancel = [&] { ++cancelled; };
        // A Ref rather than a raw pointer, because the question is destroyed during the loop and
        // the last check asks whether it is gone.
        engine::Ref<InfoOKCancelPopUpController> question = manager->ShowOkCancelPopUp(
            "QUESTION_INFO", [&] { ++accepted; }, onCancel);
        ASSERT_NE(question.Get(), nullptr);
        engine().Tick();
        ButtonBase* button = test.accept ? question->InfoView()->acceptButton : question->InfoView()->cancelButton;
        ASSERT_TRUE(popuptest::Tap(engine(), button));
        EXPECT_EQ(accepted, test.accepted);
        EXPECT_EQ(cancelled, test.cancelled);
        // The manager gives up the question on the tap itself, while the object lives on for its
        // fade; the button is therefore still there to be tapped a second time.
        EXPECT_EQ(manager->OverlapPopUp(), nullptr);
        // A second tap while it fades out does nothing.
        popuptest::Tap(engine(), button);
        // Comparing the sums catches a second run of either action: after "accept" the sum must
        // still be 1, and without an action still 0.
        EXPECT_EQ(accepted + cancelled, test.accepted + test.cancelled);
        // Thirty frames have to be enough for the fade to end and the object to go. The actions
        // hold references to this round's counters, so the question must not outlive the round.
        for (int frame = 0; frame < 30; ++frame) engine().Tick();
        EXPECT_EQ(question.Get(), nullptr);
    }
}

TEST(ConfirmationTextTest, LongQuestionsBreakAtSpacesIntoLinesThatFit) {
    struct WrapCase {
        const char* text;
        std::size_t width;
        const char* wrapped;
    };
    // With width 9, "one two" takes 7 characters and "three" would make it 13, so a break follows;
    // "three four" is 10, one too many, so those words part as well. A word longer than the width
    // gets a line of its own and is not cut, and breaks already in the text are kept.
    const std::vector<WrapCase> cases = {
        {"Short enough", 20, "Short enough"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"Kept\nbreaks stay where they are", 12, "Kept\nbreaks stay\nwhere they\nare"},
        {"an overlongword stays whole", 6, "an\noverlongword\nstays\nwhole"},
        // Characters, not bytes: eight letters fit a line of eight.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9\xC3\xA9", 8,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9\xC3\xA9"},
        {"", 10, ""},
    };
    for (const WrapCase& test : cases) {
        SCOPED_TRACE(test.text);
        const std::string once = InfoOkCancelPopUpView::WrapToLines(test.text, test.width);
        EXPECT_EQ(once, test.wrapped);
        EXPECT_EQ(InfoOkCancelPopUpView::WrapToLines(once, test.width), once) << "wrapping again changes nothing";
    }
}

// The Polish first line has 32 characters and the French one 31; the next word would make them 39
// and 37. Both expected breaks therefore hold for a line width from 32 to 36, and a change of that
// width outside this range fails here. The French break also shows that wrapping starts from the
// new text, not from the Polish lines.
TEST_F(ConfirmationFixture, AChangeOfLanguageIsWrappedAgain) {
    languages->SetLanguage(Language::PL);
    InfoOKCancelPopUpController* question = manager->ShowOkCancelPopUp("LONG_INFO", [] {});
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(Shown(question), "Bardzo długie pytanie, które nie\nmieści się w jednej linii?");
    languages->SetLanguage(Language::FR);
    engine().Tick();
    EXPECT_EQ(Shown(question), "Une très longue question qui ne\ntient pas sur une ligne ?");
}

}  // namespace
