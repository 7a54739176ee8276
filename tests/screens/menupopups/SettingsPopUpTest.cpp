/*
 * Opens the settings over the main menu and drives them with clicks on the real widgets, then
 * compares what the view shows with the state behind it. The language tests go from the list
 * through the controller to LanguageManager and back to the texts of the open pop-up. The switch
 * tests measure rectangles and colours on screen, and the full-screen test puts a fake window
 * behind the engine. Pop-ups and switches need frames to settle, so the tests tick the engine
 * between an action and its check.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/LanguageManager.h"
#include "engine/core/IWindowControl.h"
#include "engine/files/Prefs.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "screens/menupopups/MenuGameRun.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/UISwitch.h"
#include "ui/popups/CreditsPopUpController.h"
#include "ui/popups/SettingsPopUpController.h"

namespace {

using menutest::MenuGameRun;
using menutest::RectOf;

// Stands in for the real window and records each SetFullscreen call in order, so a test can tell a
// repeated or unwanted call from a correct final state.
class FakeWindow : public engine::IWindowControl {
public:
    bool IsFullscreen() const override { return fullscreen; }
    void SetFullscreen(bool value) override {
        fullscreen = value;
        calls.push_back(value);
    }
    bool fullscreen = false;
    std::vector<bool> calls;
};

// The game in its main menu, with the settings open.
class SettingsInMenu : public ::testing::Test {
protected:
    void SetUp() override {
        run.Start();
        ASSERT_TRUE(run.RunUntil([] { return MenuGameRun::Scene() == SceneLabel::MAIN_MENU; }));
        // Lets the menu settle before a test opens anything over it.
        run.Frames(90);
    }

    // Returns null when the shown pop-up is not the settings; the EXPECT records that without
    // ending the test, so callers assert the pointer before using it. The frames give the pop-up
    // time to open, so its rectangles can be clicked.
    SettingsPopUpController* Open() {
        auto* settings = dynamic_cast<SettingsPopUpController*>(MenuGameRun::PopUps().ShowSettingsPopUp());
        EXPECT_NE(settings, nullptr);
        run.Frames(20);
        return settings;
    }
    // Finds a text by object name among the direct children of the panel that holds the dropdown.
    // A missing child gives a readable marker such as "(no Title)", which makes the comparison
    // fail with a clear message instead of a crash.
    static std::string TextOf(const SettingsPopUpView& view, const char* child) {
        const engine::Object* panel = view.languageDropdown->GetObject().Parent();
        for (const engine::Object* object : panel->Children()) {
            if (object->Name() == child) return object->GetComponent<engine::Text>()->GetText();
        }
        return "(no " + std::string(child) + ")";
    }
    // The true argument extends the search to inactive children, so a label can be read even while
    // its object is hidden.
    static std::string LabelOf(const ButtonBase* button) {
        return button->GetObject().GetComponentInChildren<engine::Text>(true)->GetText();
    }

    MenuGameRun run;
};

TEST_F(SettingsInMenu, TheListOffersTheFourLanguagesInTheirOwnNamesWithTheCurrentOneSelectedAndNothingChanged) {
    LanguageManager* language = LanguageManager::Instance();
    ASSERT_NE(language, nullptr);
    // French is the last entry, so a dropdown that merely stayed at index 0 would fail the check
    // for index 3. It is set before subscribing, which keeps this change out of the count.
    language->SetLanguage(Language::FR);
    int changes = 0;
    language->OnLanguageChange.Subscribe(&changes, [&changes] { ++changes; });
    SettingsPopUpController* settings = Open();
    ASSERT_NE(settings, nullptr);
    const SettingsPopUpView& view = *settings->SettingsView();
    EXPECT_EQ(view.languageDropdown->Options(), (std::vector<std::string>{"Polski", "English", "Deutsch", "Français"}));
    EXPECT_EQ(SettingsPopUpModel::LanguageAt(0), Language::PL);
    EXPECT_EQ(SettingsPopUpModel::LanguageAt(1), Language::EN);
    EXPECT_EQ(SettingsPopUpModel::LanguageAt(2), Language::DE);
    EXPECT_EQ(SettingsPopUpModel::LanguageAt(3), Language::FR);
    // One past the last language: an index outside the list gives no language instead of wrapping
    // round or clamping to French.
    EXPECT_EQ(SettingsPopUpModel::LanguageAt(4), std::nullopt);
    EXPECT_EQ(view.languageDropdown->Value(), 3);
    EXPECT_EQ(view.languageCaption->GetText(), "Français");
    EXPECT_EQ(changes, 0) << "opening the settings changes no language";
    EXPECT_EQ(language->CurrentLanguage(), Language::FR);
    language->OnLanguageChange.Unsubscribe(&changes);
}

// Follows one choice all the way: caption click, list entry, manager, stored preference, and then
// the texts of the pop-up that is still open.
TEST_F(SettingsInMenu, DeutschPickedInTheListSetsGermanKeepsItAndEveryTextOfTheOpenPopUpChangesAtOnce) {
    LanguageManager* language = LanguageManager::Instance();
    // Starting from English makes the later German texts proof of a change rather than of the
    // initial state.
    language->SetLanguage(Language::EN);
    SettingsPopUpController* settings = Open();
    ASSERT_NE(settings, nullptr);
    const SettingsPopUpView& view = *settings->SettingsView();
    EXPECT_EQ(LabelOf(view.resetButton), "Reset progress");

    run.Click(RectOf(view.languageDropdown));
    ASSERT_TRUE(view.languageList->ActiveInHierarchy()) << "a click on the caption opens the list";
    // Must hold before index 2 is used below; a shorter list would be read out of range.
    ASSERT_EQ(view.languageOptions.size(), 4u);
    EXPECT_EQ(LabelOf(view.languageOptions[2]), "Deutsch");
    run.Click(RectOf(view.languageOptions[2]));

    EXPECT_EQ(language->CurrentLanguage(), Language::DE);
    // The preference holds the language code as text, not the index of the entry.
    EXPECT_EQ(engine::Prefs::Default().GetString(LanguageManager::LANGUAGE_KEY), "DE");
    EXPECT_FALSE(view.languageList->ActiveInHierarchy());
    EXPECT_EQ(view.languageCaption->GetText(), "Deutsch");
    EXPECT_EQ(LabelOf(view.resetButton), "Fortschritt zurücksetzen");
    EXPECT_EQ(LabelOf(view.closeButton), "Zurück");
    EXPECT_EQ(TextOf(view, "Title"), "Einstellungen");
    // The first seven characters are enough to tell the languages apart: German has a space before
    // the percent sign, while English gives "1: 10%" there.
    EXPECT_EQ(view.sendKeysText->GetText().substr(0, 7), "1: 10 %");
}

TEST_F(SettingsInMenu, ATapBesideTheOpenListClosesItAndReachesNothingBehindIt) {
    LanguageManager* language = LanguageManager::Instance();
    language->SetLanguage(Language::EN);
    SettingsPopUpController* settings = Open();
    ASSERT_NE(settings, nullptr);
    const SettingsPopUpView& view = *settings->SettingsView();
    struct OutsideTap {
        const char* name;
        engine::Vector2 where;
    };
    // The three points are worked out while the list is still closed. The caption is among them
    // because the same click that opens the list must close it when it is open, not open it
    // afresh.
    for (const OutsideTap& tap : {OutsideTap{"the credits button", RectOf(view.creditsButton).ScreenRect().Center()},
                                  OutsideTap{"the caption", RectOf(view.languageDropdown).ScreenRect().Center()},
                                  OutsideTap{"the dimmed screen", {20.0f, 20.0f}}}) {
        SCOPED_TRACE(tap.name);
        run.Click(RectOf(view.languageDropdown));
        ASSERT_TRUE(view.languageList->ActiveInHierarchy());
        // Queued directly because Click takes a rectangle, and the last case is a bare screen
        // point.
        run.input->QueueClick(tap.where);
        run.Frames(2);
        EXPECT_FALSE(view.languageList->ActiveInHierarchy());
        // The credits button lies under one of the taps, so a tap that passed through the list
        // would show up here or in the language below.
        EXPECT_EQ(MenuGameRun::PopUps().CurrentPopUp(), settings) << "the tap opened nothing";
        EXPECT_EQ(language->CurrentLanguage(), Language::EN);
    }
}

TEST_F(SettingsInMenu, EachSwitchsHandleStaysOnItsTrackInBothStates) {
    SettingsPopUpController* settings = Open();
    ASSERT_NE(settings, nullptr);
    const SettingsPopUpView& view = *settings->SettingsView();
    for (UISwitch* toggle : {view.soundSwitch, view.fullscreenSwitch}) {
        ASSERT_NE(toggle, nullptr);
        SCOPED_TRACE(toggle->GetObject().Name());
        const bool start = toggle->IsOn();
        // The opposite state comes first and the starting one last, so both are reached by a real
        // change and the switch ends as it began.
        for (const bool on : {!start, start}) {
            // Moves the switch without telling its listeners, so neither the sound nor the window
            // is touched while the drawing is measured.
            toggle->SetIsOnWithoutNotify(on);
            // The handle is measured after it has had time to reach its end of the track.
            run.Frames(30);
            const engine::UIRect track = RectOf(toggle).ScreenRect();
            const engine::UIRect handle = toggle->handle->ScreenRect();
            // Strict comparisons: a handle that just touches the edge of the track fails too.
            EXPECT_GT(handle.xMin, track.xMin) << (on ? "on" : "off");
            EXPECT_LT(handle.xMax, track.xMax) << (on ? "on" : "off");
        }
    }
}

// On: the handle at the right end in the accent colour, the word "on" shown in the free left
// end; off: the handle at the left end in grey, the word "off" at the right.
TEST_F(SettingsInMenu, EachSwitchReadsTheUsualWay) {
    SettingsPopUpController* settings = Open();
    ASSERT_NE(settings, nullptr);
    const SettingsPopUpView& view = *settings->SettingsView();
    for (UISwitch* toggle : {view.soundSwitch, view.fullscreenSwitch}) {
        ASSERT_NE(toggle, nullptr);
        ASSERT_NE(toggle->handleImage, nullptr);
        SCOPED_TRACE(toggle->GetObject().Name());
        const bool start = toggle->IsOn();
        for (const bool on : {!start, start}) {
            toggle->SetIsOnWithoutNotify(on);
            run.Frames(30);
            // Both positions are centres in screen space, so comparing them tells which half of
            // the track the handle is in, whatever the size of the switch.
            const float middle = RectOf(toggle).ScreenRect().Center().x;
            const float handle = toggle->handle->ScreenRect().Center().x;
            const engine::Text* word = on ? toggle->onText : toggle->offText;
            const engine::Color color = toggle->handleImage->GetColor();
            // The spread between the strongest and weakest channel serves as the measure of
            // colour. A grey of 0.5, 0.5, 0.5 gives 0, while 0.9, 0.6, 0.2 gives 0.7 and passes
            // the limit of 0.4.
            const float saturation = std::max({color.r, color.g, color.b}) - std::min({color.r, color.g, color.b});
            if (on) {
                EXPECT_GT(handle, middle) << "on puts the handle at the right";
                EXPECT_LT(RectOf(word).ScreenRect().Center().x, middle) << "the word stands in the free end";
                EXPECT_GT(saturation, 0.4f) << "on is coloured";
            } else {
                EXPECT_LT(handle, middle) << "off puts the handle at the left";
                EXPECT_GT(RectOf(word).ScreenRect().Center().x, middle) << "the word stands in the free end";
                EXPECT_LT(saturation, 0.15f) << "off is grey";
            }
            // Checked after the frames above, so the word for the current state must have become
            // fully opaque by then.
            EXPECT_FLOAT_EQ(word->Alpha(), 1.0f);
        }
    }
}

TEST_F(SettingsInMenu, EachIndexOfTheListIsItsLanguageAndTheOpenPopUpFollows) {
    struct LanguageRow {
        int index;
        Language language;
        const char* title;
        const char* sendKeys;
    };
    // The spacing differs on purpose between rows: Polish and English have none before the percent
    // sign, German has one, and French has one before the colon as well.
    const LanguageRow rows[] = {
        {0, Language::PL, "Ustawienia", "1: 10%    2: 25%    3: 50%    4: 75%    5: 100%"},
        {1, Language::EN, "Settings", "1: 10%    2: 25%    3: 50%    4: 75%    5: 100%"},
        {2, Language::DE, "Einstellungen", "1: 10 %    2: 25 %    3: 50 %    4: 75 %    5: 100 %"},
        {3, Language::FR, "Paramètres", "1 : 10 %    2 : 25 %    3 : 50 %    4 : 75 %    5 : 100 %"},
    };
    SettingsPopUpController* settings = Open();
    ASSERT_NE(settings, nullptr);
    const SettingsPopUpView& view = *settings->SettingsView();
    for (const LanguageRow& row : rows) {
        SCOPED_TRACE(row.title);
        // Calls the controller directly, without the list, so a failure here points at the index
        // mapping or the texts and not at the clicks.
        settings->ChangeLanguage(row.index);
        EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage(), row.language);
        EXPECT_EQ(TextOf(view, "Title"), row.title);
        EXPECT_EQ(view.sendKeysText->GetText(), row.sendKeys);
    }
}

// The settings are opened twice, first without a window and then with one, because the switch is
// checked against what the engine had when the pop-up opened.
TEST_F(SettingsInMenu, WithoutAWindowTheFullScreenSwitchCannotBeUsedAndWithOneItShowsAndSetsTheWindowsState) {
    SettingsPopUpController* headless = Open();
    ASSERT_NE(headless, nullptr);
    UISwitch* unavailable = headless->SettingsView()->fullscreenSwitch;
    EXPECT_FALSE(unavailable->IsInteractable());
    EXPECT_FALSE(unavailable->IsOn());
    headless->ClosePopUp();
    run.Frames(20);

    FakeWindow window;
    // Set as a plain field, not through SetFullscreen, so the list of calls is still empty when
    // the settings open.
    window.fullscreen = true;
    run.engine.SetWindowControl(&window);
    SettingsPopUpController* settings = Open();
    ASSERT_NE(settings, nullptr);
    UISwitch* fullscreen = settings->SettingsView()->fullscreenSwitch;
    EXPECT_TRUE(fullscreen->IsInteractable());
    EXPECT_TRUE(fullscreen->IsOn());
    run.Click(RectOf(fullscreen));
    // Exactly one call: showing the initial state sent nothing to the window, and the click asked
    // for the opposite of the true it started with.
    EXPECT_EQ(window.calls, (std::vector<bool>{false}));
    run.Click(RectOf(fullscreen));
    EXPECT_EQ(window.calls, (std::vector<bool>{false, true}));
    settings->ClosePopUp();
    run.Frames(20);
    // The engine belongs to the fixture and outlives the local window, so the pointer is taken
    // back before the window is destroyed.
    run.engine.SetWindowControl(nullptr);
}

TEST_F(SettingsInMenu, TheCreditsOpenOverTheSettingsWhichAreThereWhenTheyClose) {
    SettingsPopUpController* settings = Open();
    ASSERT_NE(settings, nullptr);
    run.Click(RectOf(settings->SettingsView()->creditsButton));
    run.Frames(20);
    auto* credits = dynamic_cast<CreditsPopUpController*>(MenuGameRun::PopUps().OverlapPopUp());
    ASSERT_NE(credits, nullptr);
    // The credits take the overlap place while the settings remain the current pop-up, which is
    // why the same controller can be expected again after closing.
    EXPECT_EQ(MenuGameRun::Current<SettingsPopUpController>(), settings);
    run.Click(RectOf(credits->CreditsView()->closeButton));
    run.Frames(20);
    EXPECT_EQ(MenuGameRun::PopUps().OverlapPopUp(), nullptr);
    EXPECT_EQ(MenuGameRun::Current<SettingsPopUpController>(), settings);
}

}  // namespace
