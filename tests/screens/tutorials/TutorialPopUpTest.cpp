/*
 * Runs the tutorial pop-up on a real engine with the shipped texts and checks its paging, its
 * texts, how it closes and when a screen may open it. The fixture's constructor builds the
 * managers in a fixed order, and tests then reach the pop-up in one of two ways. Show() asks the
 * pop-up manager directly and records finished tutorials in finished_. The trigger tests activate
 * a screen instead, let frames pass with Settle() and look at Current(). Pop-ups, pages and
 * managers belong to engine_, so the raw pointers are good only while it lives.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/LanguageManager.h"
#include "content/TutorialManager.h"
#include "content/TutorialSettings.h"
#include "content/TutorialTriggerComponent.h"
#include "engine/core/Engine.h"
#include "engine/files/Prefs.h"
#include "engine/widgets/RectTransform.h"
#include "support/ScratchFolder.h"
#include "ui/framework/UITemplates.h"
#include "ui/popups/PopUpManager.h"
#include "ui/tutorial/TutorialPopUpController.h"

namespace {

// The pop-up manager with the game's pop-up templates, the shipped texts and a tutorial
// manager, without the rest of the game.
class TutorialPopUpFixture : public ::testing::Test {
protected:
    // The settings are a singleton that outlives a test, so they are reset before anything here
    // reads them.
    TutorialPopUpFixture() : prefs_(folder_ / "prefs.json") {
        TutorialSettings::ResetInstance();
        // The templates have to be registered before the next line, which instantiates the pop-up
        // manager by its type name.
        UITemplates::Register(engine_.GetTemplates());
        popUps_ = engine_.Instantiate(PopUpManager::kTypeName)->GetComponent<PopUpManager>();
        engine::Object* texts = engine_.CreateObject("LanguageManager");
        // The object stays inactive while its fields are filled in, so that language and prefs are
        // in place when activation brings the manager to life.
        texts->SetActive(false);
        language_ = texts->AddComponent<LanguageManager>();
        // With the system language left out, the tests start in English on every machine.
        language_->useSystemLanguage = false;
        language_->language = Language::EN;
        language_->prefs = &prefs_;
        texts->SetActive(true);
        tutorials_ = engine_.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    }

    // Opens the pop-up without the tutorial manager, so no finished flag can hold it back. The
    // result is null when the manager returns nothing or another kind of pop-up, which is why
    // callers assert on it first. The one tick gives the new pop-up a frame before its view is
    // read.
    TutorialPopUpController* Show(TutorialType type) {
        auto* popUp = dynamic_cast<TutorialPopUpController*>(
            popUps_->ShowTutorialPopUp(type, [this](TutorialType t) { finished_.push_back(t); }));
        engine_.Tick();
        return popUp;
    }
    // Zero stands both for a type without a definition and for a definition without pages.
    static std::size_t PageCount(TutorialType type) {
        const TutorialDefinition* definition = TutorialSettings::Instance().GetTutorialDefinition(type);
        return definition != nullptr ? definition->TutorialElements().size() : 0;
    }
    // Reads the text from the page's own widget, not from the language manager, so that a
    // comparison with the manager tests what is displayed. A page out of range throws from at()
    // and fails the test.
    static std::string Description(const TutorialPopUpController& popUp, int page) {
        return popUp.CurrentView()->Pages().at(static_cast<std::size_t>(page))->dscLocalizedText->text->GetText();
    }
    // The type must have a definition, as the pointer is followed unchecked; PageCount() is the
    // call for types that may have none.
    static std::string DscKey(TutorialType type, int page) {
        return TutorialSettings::Instance()
            .GetTutorialDefinition(type)
            ->TutorialElements()
            .at(static_cast<std::size_t>(page))
            .DscKey();
    }
    // Long enough for a trigger's screen to count as opened.
    void Settle() {
        for (int frame = 0; frame < 10; ++frame) engine_.Tick();
    }
    // Null means that no pop-up is open or that the current one is not a tutorial.
    TutorialPopUpController* Current() const { return dynamic_cast<TutorialPopUpController*>(popUps_->CurrentPopUp()); }

    // The order of these members matters. prefs_ is built from folder_'s path, and since members
    // are destroyed in reverse, engine_ goes before the prefs_ that the language manager points
    // to.
    ScratchFolder folder_;
    engine::Prefs prefs_;
    engine::Engine engine_;
    PopUpManager* popUps_ = nullptr;
    LanguageManager* language_ = nullptr;
    TutorialManager* tutorials_ = nullptr;
    // Gets one entry for each call of the callback given in Show(), so comparing the whole vector
    // checks both which tutorial finished and how often.
    std::vector<TutorialType> finished_;
};

// 'N' taps next, 'P' previous (the controller's calls behind the buttons).
struct PagingCase {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits or underscores.
    const char* name;
    TutorialType type;
    std::size_t pages;
    std::string steps;
    // Counted from zero, while the text in number counts from one: page 2 of 5 reads "3/5".
    int page;
    const char* number;
};

class TutorialPagingTest : public TutorialPopUpFixture, public ::testing::WithParamInterface<PagingCase> {};

// Every case walks its steps first and then compares the scroll position, buttons, number text,
// dots and pages with the one expected page, so none of them can lag behind the others.
TEST_P(TutorialPagingTest, NextAndPreviousStayWithinThePagesAndTheButtonsFollow) {
    const PagingCase& c = GetParam();
    ASSERT_EQ(PageCount(c.type), c.pages) << "the table is written for the shipped page counts";
    TutorialPopUpController* popUp = Show(c.type);
    ASSERT_NE(popUp, nullptr);
    TutorialPopUpView& view = *popUp->CurrentView();
    ASSERT_EQ(view.Pages().size(), c.pages);
    ASSERT_EQ(view.PaginationToggles().size(), c.pages);
    // Calling the controller also reaches steps that a hidden button would not offer, such as 'P'
    // on the first page.
    for (char step : c.steps) {
        if (step == 'N') popUp->NextPage();
        if (step == 'P') popUp->PreviousPage();
    }
    // The count is cast before the subtraction to keep the comparison signed. With 5 pages, only
    // page 4 is the last.
    const bool last = c.page == static_cast<int>(c.pages) - 1;
    EXPECT_EQ(view.horizontalScroll->CurrentPage(), c.page);
    EXPECT_EQ(view.nextPageBtn->GetObject().ActiveSelf(), !last);
    EXPECT_EQ(view.closeBtn->GetObject().ActiveSelf(), last) << "the close button stands in for next on the last page";
    EXPECT_EQ(view.prevPageBtn->GetObject().ActiveSelf(), c.page > 0);
    EXPECT_EQ(view.pageNumberText->GetText(), c.number);
    // Going through all indices proves that exactly one dot is on and one page is active, not
    // merely that the right one is.
    for (int i = 0; i < static_cast<int>(c.pages); ++i) {
        EXPECT_EQ(view.PaginationToggles()[static_cast<std::size_t>(i)]->IsOn(), i == c.page) << "dot " << i;
        EXPECT_EQ(view.Pages()[static_cast<std::size_t>(i)]->GetObject().ActiveSelf(), i == c.page) << "page " << i;
    }
    EXPECT_TRUE(finished_.empty()) << "paging finishes nothing";
}

// Steps beyond an end are dropped, not saved up: "NNNNNNNP" on 5 pages stops at page 4 after four
// taps, ignores three, and the single step back gives page 3, "4/5". "NNPNP" on 3 pages goes 1, 2,
// 1, 2, 1 and ends at "2/3".
INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialPagingTest,
    ::testing::Values(PagingCase{"IntroFirstPage", TutorialType::GAMEPLAY_INTRO, 5, "", 0, "1/5"},
                      PagingCase{"IntroBackAtTheStart", TutorialType::GAMEPLAY_INTRO, 5, "PP", 0, "1/5"},
                      PagingCase{"IntroSecondPage", TutorialType::GAMEPLAY_INTRO, 5, "N", 1, "2/5"},
                      PagingCase{"IntroThereAndBack", TutorialType::GAMEPLAY_INTRO, 5, "NNNP", 2, "3/5"},
                      PagingCase{"IntroLastPage", TutorialType::GAMEPLAY_INTRO, 5, "NNNN", 4, "5/5"},
                      PagingCase{"IntroPastTheEnd", TutorialType::GAMEPLAY_INTRO, 5, "NNNNNNN", 4, "5/5"},
                      PagingCase{"IntroPastTheEndAndBack", TutorialType::GAMEPLAY_INTRO, 5, "NNNNNNNP", 3, "4/5"},
                      PagingCase{"TreeLastPage", TutorialType::MENU_TECHNOLOGY_TREE, 3, "NNN", 2, "3/3"},
                      PagingCase{"TreeMiddle", TutorialType::MENU_TECHNOLOGY_TREE, 3, "NNPNP", 1, "2/3"}),
    [](const ::testing::TestParamInfo<PagingCase>& info) { return std::string(info.param.name); });

TEST_F(TutorialPopUpFixture, ADotGoesToItsPageAndTheCloseButtonFinishesOnlyItsOwnTutorialOnce) {
    TutorialPopUpController* popUp = Show(TutorialType::MENU_TECHNOLOGY_TREE);
    ASSERT_NE(popUp, nullptr);
    TutorialPopUpView& view = *popUp->CurrentView();
    // Switching the toggle on is all that happens here, so the scroll must follow from the
    // toggle's own change.
    view.PaginationToggles().at(2)->SetIsOn(true);
    EXPECT_EQ(view.horizontalScroll->CurrentPage(), 2);
    EXPECT_TRUE(view.closeBtn->GetObject().ActiveSelf());
    // Two clicks with no frame between them, like a quick double tap. The callback may run for the
    // first one only.
    view.closeBtn->OnClick.Raise();
    view.closeBtn->OnClick.Raise();
    engine_.Tick();
    EXPECT_EQ(finished_, std::vector<TutorialType>{TutorialType::MENU_TECHNOLOGY_TREE});
    EXPECT_EQ(popUps_->CurrentPopUp(), nullptr);
}

// The page shows its description in the language of the moment, also when the language changes
// while the pop-up is open.
TEST_F(TutorialPopUpFixture, ThePagesTextsFollowTheLanguage) {
    TutorialPopUpController* popUp = Show(TutorialType::GAMEPLAY_INTRO);
    ASSERT_NE(popUp, nullptr);
    std::vector<std::string> seen;
    for (Language language : kAllLanguages) {
        SCOPED_TRACE(std::string(LanguageName(language)));
        // The pop-up is already open, so its texts have to be replaced in place. The expected text
        // is looked up after the switch and is therefore in the new language.
        language_->SetLanguage(language);
        for (int page = 0; page < 2; ++page) {
            const std::string expected = language_->GetTextByKey(DscKey(TutorialType::GAMEPLAY_INTRO, page));
            // If a lookup handed back the key itself, the page and the expectation could agree
            // without any translation, so that is ruled out first.
            EXPECT_NE(expected, DscKey(TutorialType::GAMEPLAY_INTRO, page)) << "the key has a text";
            popUp->CurrentView()->horizontalScroll->ScrollToPage(page);
            EXPECT_EQ(Description(*popUp, page), expected);
        }
        // Page 1 is the current one by now; page 0 was compared in this same language during the
        // loop, so its text is up to date.
        seen.push_back(Description(*popUp, 0));
    }
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[0]) << "each language has its own text";
}

// Without pages there is no next page to wait for, so the close button has to be there from the
// start.
TEST_F(TutorialPopUpFixture, ATutorialWithoutPagesIsAnEmptyPopUpThatCanStillBeClosed) {
    TutorialPopUpController* popUp = Show(TutorialType::MENU_LVL_SELECT);
    ASSERT_NE(popUp, nullptr);
    TutorialPopUpView& view = *popUp->CurrentView();
    EXPECT_TRUE(view.Pages().empty());
    EXPECT_TRUE(view.PaginationToggles().empty());
    EXPECT_FALSE(view.nextPageBtn->GetObject().ActiveSelf());
    EXPECT_FALSE(view.prevPageBtn->GetObject().ActiveSelf());
    EXPECT_TRUE(view.closeBtn->GetObject().ActiveSelf());
    // There is no page to go to, so this call must change nothing, and finishing afterwards still
    // has to report the tutorial.
    popUp->NextPage();
    popUp->FinishTutorial();
    EXPECT_EQ(finished_, std::vector<TutorialType>{TutorialType::MENU_LVL_SELECT});
}

// A trigger asks for its tutorial each time its screen becomes active, and the manager shows it
// only while unfinished, never twice at once, and never one that no flag tracks.
struct TriggerCase {
    const char* name;
    TutorialType target;
    // Both flags are set in every case, so that a case can show that the other tutorial's flag has
    // no influence.
    bool treeFinished;
    bool introFinished;
    bool shown;
};

class TutorialTriggerTest : public TutorialPopUpFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TutorialTriggerTest, AnActivatedScreenShowsItsTutorialUnlessItWasFinished) {
    const TriggerCase& c = GetParam();
    // The flags are set before the screen exists, so its first activation already meets the state
    // of the case.
    tutorials_->SetIsTechnologyTreeTutorialFinished(c.treeFinished);
    tutorials_->SetIsGameplayIntroTutorialFinished(c.introFinished);
    engine::Object* screen = engine_.CreateObject("Screen");
    // Inactive until the target is assigned, so the trigger cannot ask for a default tutorial.
    screen->SetActive(false);
    screen->AddComponent<TutorialTriggerComponent>()->targetTutorial = c.target;
    // Nothing closes the pop-up between the two rounds. The second activation therefore asks while
    // the first pop-up is still open, and the queue must stay at one.
    for (int activation = 0; activation < 2; ++activation) {
        SCOPED_TRACE("activation " + std::to_string(activation + 1));
        screen->SetActive(true);
        Settle();
        TutorialPopUpController* shown = Current();
        ASSERT_EQ(shown != nullptr, c.shown);
        EXPECT_EQ(popUps_->PopUpsQueue().size(), c.shown ? 1u : 0u) << "one pop-up, however often it is asked for";
        if (shown != nullptr) {
            EXPECT_EQ(shown->CurrentModel()->CurrentTutorialType(), c.target);
        }
        screen->SetActive(false);
    }
    // A case that showed nothing has no pop-up to finish, and Current() would be null below.
    if (!c.shown) return;
    // Finished through its last page, the screen shows it no more.
    TutorialPopUpController* shown = Current();
    // Ten steps are more than either tutorial has pages, 5 and 3, and the extra ones stay on the
    // last page.
    for (int page = 0; page < 10; ++page) shown->NextPage();
    shown->FinishTutorial();
    // Gives the closed pop-up a frame to go before the screen is activated again, so that
    // Current() cannot find the old one.
    engine_.Tick();
    screen->SetActive(true);
    Settle();
    EXPECT_EQ(Current(), nullptr);
    // Only the two tracked tutorials get this far, as the level select case is never shown, so a
    // choice between two flags is enough.
    EXPECT_TRUE(c.target == TutorialType::GAMEPLAY_INTRO ? tutorials_->IsGameplayIntroTutorialFinished()
                                                         : tutorials_->IsTechnologyTreeTutorialFinished());
}

// "IntroNew" has the tree tutorial finished and still shows, so a flag blocks only its own
// tutorial. The level select case has nothing finished and yet shows nothing, because no flag
// tracks it.
INSTANTIATE_TEST_SUITE_P(
    Screens, TutorialTriggerTest,
    ::testing::Values(TriggerCase{"TreeNew", TutorialType::MENU_TECHNOLOGY_TREE, false, false, true},
                      TriggerCase{"TreeWithTheIntroDone", TutorialType::MENU_TECHNOLOGY_TREE, false, true, true},
                      TriggerCase{"TreeDone", TutorialType::MENU_TECHNOLOGY_TREE, true, false, false},
                      TriggerCase{"IntroNew", TutorialType::GAMEPLAY_INTRO, true, false, true},
                      TriggerCase{"IntroDone", TutorialType::GAMEPLAY_INTRO, false, true, false},
                      TriggerCase{"LevelSelectNeverShows", TutorialType::MENU_LVL_SELECT, false, false, false}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

// Being active is not enough for a screen to ask: it must stay active for some frames and also be
// in its place. The three stages fail the first condition, then the second, and finally meet both.
TEST_F(TutorialPopUpFixture, AScreenAsksOnlyOnceItStaysOpenOnTheScreen) {
    engine::Object* menu = engine_.CreateObject("Menu");
    menu->AddComponent<engine::RectTransform>();
    engine::Object* screen = engine_.CreateObject("Screen", menu);
    screen->SetActive(false);
    auto* area = screen->AddComponent<engine::RectTransform>();
    area->Stretch();
    screen->AddComponent<TutorialTriggerComponent>()->targetTutorial = TutorialType::MENU_TECHNOLOGY_TREE;
    // Put away while its menu lays itself out.
    screen->SetActive(true);
    // A single frame open is too short, and the frames that pass after the screen is put away must
    // not count towards it.
    engine_.Tick();
    screen->SetActive(false);
    Settle();
    EXPECT_EQ(Current(), nullptr);
    // Sliding in from the left: not yet there.
    area->SetAnchoredPosition({-960.0f, 0.0f});
    // Active for all of Settle()'s frames, but half the 1920 reference width off its place, so
    // only the position can hold the request back.
    screen->SetActive(true);
    Settle();
    EXPECT_EQ(Current(), nullptr);
    area->SetAnchoredPosition({0.0f, 0.0f});
    // One frame instead of another Settle(): the screen has been active long enough, and its
    // arrival was all that was left to wait for.
    engine_.Tick();
    ASSERT_NE(Current(), nullptr) << "arrived, it asks";
    EXPECT_EQ(Current()->CurrentModel()->CurrentTutorialType(), TutorialType::MENU_TECHNOLOGY_TREE);
}

TEST_F(TutorialPopUpFixture, ARunWithTutorialsOffShowsNone) {
    // The switch has to stop both ways in, the conditional TryShowTutorial and the direct
    // ShowTutorial.
    tutorials_->tutorialsEnabled = false;
    tutorials_->TryShowTutorial(TutorialType::GAMEPLAY_INTRO);
    tutorials_->ShowTutorial(TutorialType::MENU_TECHNOLOGY_TREE);
    engine_.Tick();
    EXPECT_EQ(popUps_->CurrentPopUp(), nullptr);
    EXPECT_TRUE(popUps_->PopUpsQueue().empty());
}

}  // namespace
