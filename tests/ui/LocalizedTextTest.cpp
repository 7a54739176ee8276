/*
 * Checks that on-screen texts follow the chosen language, and that a dialogue line is revealed
 * letter by letter. The localisation tests feed text rows into a fixture, start a language manager
 * where one is needed, build widgets and compare what they show before and after SetLanguage. The
 * dialogue tests need no manager: they drive a fitter with engine ticks and read its visible text
 * and its invisible twin. Rows have to be added before the manager starts, and the tests follow
 * that order throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Text.h"
#include "support/LanguageFixture.h"
#include "ui/framework/DialogTextFitter.h"
#include "ui/framework/LocalizedText.h"
#include "ui/popups/EntryTemplates.h"
#include "ui/popups/MainMenuScenarioElement.h"

namespace {

// Each test gets its own engine and texts through the fixture. The language manager is left for
// the tests to start, because the starting language differs and one test needs there to be none.
class LocalizedTextTest : public testing::Test {
protected:
    void SetUp() override {
        // The columns after the key are Polish, English, German and French, so HELLO gives "Hallo"
        // in German. BLANK has a row, but its columns hold nothing except spaces, which is a
        // different case from a key with no row.
        texts.AddTexts("Texts/Game.txt",
                       {"HELLO;Cześć;Hello;Hallo;Bonjour", "BYE;Pa;Bye;Tschüss;Salut", "BLANK;   ;   ;   ;   "});
    }

    // A text widget with its localised key, built as templates build (set up, then woken),
    // shown or left hidden.
    LocalizedText* AddWidget(const std::string& key, const std::string& shown, bool active = true) {
        // The object is switched off while it is put together, so the widget has its key and
        // starting text before it wakes. Waking it first would have it look up an empty key. With
        // active false it stays asleep, which is how the hidden widget test gets a widget that has
        // not yet looked anything up.
        engine::Object* object = texts.engine.CreateObject("Label");
        object->SetActive(false);
        object->AddComponent<engine::Text>()->SetText(shown);
        auto* widget = object->AddComponent<LocalizedText>();
        widget->localizedKey = key;
        object->SetActive(active);
        return widget;
    }
    // Reads the text component beside the widget, so the tests judge what is displayed and not
    // what the widget has stored.
    static std::string Shown(const LocalizedText* widget) { return widget->GetComponent<engine::Text>()->GetText(); }

    LanguageFixture texts;
};

// There is no tick between SetLanguage and the checks, so the change has to reach the widgets
// inside the call itself. The second change, to Polish, shows that a widget stays subscribed after
// the first one.
TEST_F(LocalizedTextTest, ChoosingGermanChangesEveryShownTextAtOnce) {
    LanguageManager* manager = texts.StartManager(Language::EN);
    LocalizedText* hello = AddWidget("HELLO", "");
    LocalizedText* bye = AddWidget("BYE", "");
    texts.engine.Tick();
    EXPECT_EQ(Shown(hello), "Hello");
    manager->SetLanguage(Language::DE);
    EXPECT_EQ(Shown(hello), "Hallo") << "without waiting for a frame";
    EXPECT_EQ(Shown(bye), "Tschüss");
    manager->SetLanguage(Language::PL);
    EXPECT_EQ(Shown(hello), "Cześć");
}

// Covers both ways of having no text: a key with no row, and a row whose text is only spaces. The
// HELLO line is the counter-check: with the same placeholder and language, a real text does
// replace it.
TEST_F(LocalizedTextTest, AKeyWithoutTextKeepsWhatTheWidgetShows) {
    texts.StartManager(Language::FR);
    EXPECT_EQ(Shown(AddWidget("NO_SUCH_KEY", "placeholder")), "placeholder");
    EXPECT_EQ(Shown(AddWidget("BLANK", "placeholder")), "placeholder");
    EXPECT_EQ(Shown(AddWidget("HELLO", "placeholder")), "Bonjour");
}

// SetKey is a passing override: it changes the displayed text but leaves localizedKey alone. The
// text goes "Hello", "Bye", "NO_SUCH_KEY", then "Hallo", since the change of language looks up
// HELLO again. A missing key is treated differently here than on waking, where the old text is
// kept.
TEST_F(LocalizedTextTest, SetKeyShowsAnotherTextUntilTheNextChangeOfLanguage) {
    LanguageManager* manager = texts.StartManager(Language::EN);
    LocalizedText* widget = AddWidget("HELLO", "");
    widget->SetKey("BYE");
    EXPECT_EQ(Shown(widget), "Bye");
    EXPECT_EQ(widget->LocalizedKey(), "HELLO");
    widget->SetKey("NO_SUCH_KEY");
    EXPECT_EQ(Shown(widget), "NO_SUCH_KEY") << "SetKey shows a missing key as it is";
    manager->SetLanguage(Language::DE);
    EXPECT_EQ(Shown(widget), "Hallo") << "a change of language goes back to the widget's own key";
}

// Subscription follows the active state: a widget looks its text up when it is shown and hears of
// no changes while hidden.
TEST_F(LocalizedTextTest, AHiddenWidgetCatchesUpWhenShownAndADestroyedOneIsNotCalled) {
    LanguageManager* manager = texts.StartManager(Language::EN);
    LocalizedText* hidden = AddWidget("HELLO", "", false);
    LocalizedText* gone = AddWidget("BYE", "");
    texts.engine.Destroy(&gone->GetObject());
    // The tick comes between Destroy and the change of language, so SetLanguage runs with the BYE
    // widget already gone. A subscription left behind would be called at that point.
    texts.engine.Tick();
    manager->SetLanguage(Language::FR);
    EXPECT_EQ(Shown(hidden), "");
    // Activation alone must fetch the French text, as the change was made while the widget slept.
    hidden->GetObject().SetActive(true);
    EXPECT_EQ(Shown(hidden), "Bonjour");
    hidden->GetObject().SetActive(false);
    manager->SetLanguage(Language::DE);
    EXPECT_EQ(Shown(hidden), "Bonjour") << "hidden widgets are not subscribed";
}

// The entry composes its name from an order number and a looked-up text, so it has to rebuild the
// whole string when the language changes, not just swap a text as LocalizedText does.
TEST_F(LocalizedTextTest, AScenarioEntryRenamesItselfWhenTheLanguageChanges) {
    texts.AddTexts("Texts/Scenarios.txt",
                   {"SCENARIO_NAME_03;Pas Żaru;The Ember Belt;Der Glutgürtel;La Ceinture de braises"});
    LanguageManager* manager = texts.StartManager(Language::EN);
    engine::Object* object = texts.engine.CreateObject("Entry");
    auto* name = texts.engine.CreateObject("Name", object)->AddComponent<engine::Text>();
    auto* entry = object->AddComponent<MainMenuScenarioElement>();
    entry->scenarioName = name;
    // The first scenario: open without any record, so its name shows.
    ScenarioInfo info("Scenario03", "SCENARIO_NAME_03", 1003);
    // The order number gives the "1. " prefix and has to be set before SetInfo, which writes the
    // name.
    info.SetOrderNo(1);
    entry->SetInfo(info, nullptr);
    EXPECT_EQ(name->GetText(), "1. The Ember Belt");
    manager->SetLanguage(Language::DE);
    EXPECT_EQ(name->GetText(), "1. Der Glutgürtel");
    object->SetActive(false);
    manager->SetLanguage(Language::PL);
    EXPECT_EQ(name->GetText(), "1. Der Glutgürtel") << "a hidden entry is not subscribed";
    // With the manager stopped there is nothing to look the key up in. RefreshName is called
    // directly because the entry is hidden and gets no notice, and the folder name "Scenario03" is
    // shown with a space before its digits.
    texts.StopManager(manager);
    entry->RefreshName();
    EXPECT_EQ(name->GetText(), "1. Scenario 03") << "without texts the folder name stands in";
}

// The words the built screens show: the header of the scenario list and the loading screen's line.
TEST_F(LocalizedTextTest, TheEntryScreensTakeTheirWordsFromTheTexts) {
    texts.AddTexts("Texts/Screens.txt", {"GUI_SCENARIOS;Scenariusze;Scenarios;Szenarien;Scénarios",
                                         "GUI_LOADING;Wczytywanie…;Loading…;Wird geladen …;Chargement…"});
    LanguageManager* manager = texts.StartManager(Language::DE);
    EntryTemplates::Register(texts.engine.GetTemplates());
    engine::Object* list = texts.engine.Instantiate(EntryTemplates::kSelectScenarioPopUp);
    engine::Object* loading = texts.engine.Instantiate(EntryTemplates::kLoadingScreen);
    // Finds a text by its object's name, hidden ones included, and takes the first match. A miss
    // returns for example "(no Header)", so a failed comparison names the part that was not found
    // instead of crashing on a null pointer.
    auto textOf = [](engine::Object* root, const char* child) -> std::string {
        for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true)) {
            if (text->GetObject().Name() == child) return text->GetText();
        }
        return "(no " + std::string(child) + ")";
    };
    EXPECT_EQ(textOf(list, "Header"), "Szenarien");
    EXPECT_EQ(textOf(loading, "Subtitle"), "Wird geladen …");
    manager->SetLanguage(Language::FR);
    EXPECT_EQ(textOf(list, "Header"), "Scénarios");
    EXPECT_EQ(textOf(loading, "Subtitle"), "Chargement…");
}

// No StartManager call here: the widget wakes with no manager to ask and has to cope without one.
TEST_F(LocalizedTextTest, WithoutALanguageManagerTheWidgetKeepsItsText) {
    EXPECT_EQ(Shown(AddWidget("HELLO", "as built")), "as built");
}

// A dialogue line and its invisible twin on one object each.
struct DialogLine {
    // The subscription captures this, so a DialogLine has to stay at one address for as long as
    // its fitter can raise the end event. That is why the tests build it in place and hand it to
    // Reveal by reference.
    explicit DialogLine(engine::Engine& engine) {
        engine::Object* root = engine.CreateObject("Dialog");
        engine::Object* twin = engine.CreateObject("Template", root);
        engine::Object* shown = engine.CreateObject("Main", root);
        fitter = root->AddComponent<DialogTextFitter>();
        fitter->invisibleTextTemplate = twin->AddComponent<engine::Text>();
        fitter->mainText = shown->AddComponent<engine::Text>();
        fitter->OnTextEndDiplay.Subscribe([this] { ++ends; });
    }
    std::string Main() const { return fitter->mainText->GetText(); }
    std::string Template() const { return fitter->invisibleTextTemplate->GetText(); }

    DialogTextFitter* fitter = nullptr;
    // Counts finished lines and is not reset between them, so it also tells a second end from a
    // single one.
    int ends = 0;
};

// What the main text shows on each frame until the line ends (or a frame limit).
std::vector<std::pair<int, std::string>> Reveal(engine::Engine& engine, DialogLine& line, int maxFrames) {
    // Each entry pairs a frame number, counted from 1, with the text first seen on that frame;
    // frames that change nothing are left out. The end count is tested before each tick, so the
    // text of the frame that ends the line is still recorded. If a line has already ended, the
    // result is empty.
    std::vector<std::pair<int, std::string>> changes;
    for (int frame = 1; frame <= maxFrames && line.ends == 0; ++frame) {
        engine.Tick();
        if (changes.empty() || changes.back().second != line.Main()) changes.emplace_back(frame, line.Main());
    }
    return changes;
}

// "a b" has three characters but makes only two steps, "a" and "a b", because the space is shown
// together with the letter after it.
TEST(DialogTextFitterTest, LettersAppearOneByOneAndASpaceComesWithTheNextLetter) {
    engine::Engine engine;
    DialogLine line(engine);
    line.fitter->SetTimeLetterDelay(0.1f);
    line.fitter->StartDisplayText("a b");
    EXPECT_EQ(line.Main(), "");
    EXPECT_EQ(line.Template(), "a b") << "the layout is sized for the whole line from the start";

    const auto changes = Reveal(engine, line, 120);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].second, "a");
    EXPECT_EQ(changes[1].second, "a b") << "the space does not wait";
    // 0.1 s is 6 frames at 60 a second. The range of 5 to 7 allows for a frame of rounding either
    // way when the delay is summed up from frame times.
    EXPECT_GE(changes[1].first - changes[0].first, 5) << "one letter delay (0.1 s at 60 frames a second)";
    EXPECT_LE(changes[1].first - changes[0].first, 7);
    EXPECT_EQ(line.ends, 1);
    EXPECT_EQ(line.Template(), "a b");
}

// Letters such as ż and ó take two bytes in UTF-8, so a reveal that counted bytes would show half
// a character in between. With no delay each step still gets a frame of its own, or Reveal would
// not see all five of them.
TEST(DialogTextFitterTest, LettersAreWholeCharactersOfTheText) {
    engine::Engine engine;
    DialogLine line(engine);
    line.fitter->SetTimeLetterDelay(0.0f);
    line.fitter->StartDisplayText("żółw à");
    std::vector<std::string> shown;
    for (const auto& change : Reveal(engine, line, 60)) shown.push_back(change.second);
    EXPECT_EQ(shown, (std::vector<std::string>{"ż", "żó", "żół", "żółw", "żółw à"}));
    EXPECT_EQ(line.ends, 1);
}

// At 0.05 s a letter, 10 frames are enough for a few letters but not for all of "first line", so
// the second line starts in the middle of the first. The visible text has to empty at once while
// the twin already holds the new line.
TEST(DialogTextFitterTest, ResetEmptiesBothTextsAndANewLineStartsOver) {
    engine::Engine engine;
    DialogLine line(engine);
    line.fitter->SetTimeLetterDelay(0.05f);
    line.fitter->StartDisplayText("first line");
    uitest::RunFrames(engine, 10);
    EXPECT_FALSE(line.Main().empty());
    line.fitter->StartDisplayText("xy");
    EXPECT_EQ(line.Main(), "");
    EXPECT_EQ(line.Template(), "xy");
    Reveal(engine, line, 60);
    EXPECT_EQ(line.Main(), "xy");
    EXPECT_EQ(line.ends, 1) << "the replaced line never ends";
    line.fitter->ResetText();
    EXPECT_EQ(line.Main(), "");
    EXPECT_EQ(line.Template(), "");
}

// "Tschüss" is 7 characters in 8 bytes, and its first 5 characters take 6 bytes. Asking for more
// characters than there are gives the whole text, and an empty text stays empty.
TEST(DialogTextFitterTest, CharacterHelpersCountUtf8Characters) {
    EXPECT_EQ(DialogTextFitter::CharacterCount("Tschüss"), 7u);
    EXPECT_EQ(DialogTextFitter::FirstCharacters("Tschüss", 5), "Tschü");
    EXPECT_EQ(DialogTextFitter::FirstCharacters("ab", 9), "ab");
    EXPECT_EQ(DialogTextFitter::FirstCharacters("", 1), "");
}

}  // namespace
