/*
 * Instantiates the menu screens from their layout files and checks that the parts their views rely
 * on are bound, then edits or rereads those files while a menu is open. The parameterised tests
 * run twice, on the shipped files and on damaged ones, so the built-in copies have to bind the
 * same parts and give the same numbers. What the layout loader reports is collected as lines, and
 * their count tells which source was used. The reload tests keep pointers into an open menu and
 * check that rereading changes its look without rebuilding it.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/UILayoutFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/widgets/AspectRatioFitter.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "support/ScratchFolder.h"
#include "support/SourceTree.h"
#include "ui/framework/LayoutBuilder.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/SizeColorButton.h"
#include "ui/menu/MainMenuCenterView.h"
#include "ui/menu/MainMenuTechnologyTreeTopPanel.h"
#include "ui/menu/MainMenuTechnologyTreeView.h"
#include "ui/menu/MainMenuTemplates.h"
#include "ui/menu/MainMenuTopPanelBase.h"
#include "ui/menu/TechnologyTreeTemplates.h"
#include "ui/menu/UpgradeInfoBox.h"
#include "ui/menu/UpgradeVisualizationContainer.h"
#include "ui/menu/UpgradeVisualizationElement.h"
#include "ui/menu/UpgradesTreePanelView.h"
#include "ui/popups/CreditsPopUpView.h"
#include "ui/popups/EntryTemplates.h"
#include "ui/popups/GameMenuPopUpView.h"
#include "ui/popups/InfoNoticePopUpView.h"
#include "ui/popups/InfoOkCancelPopUpView.h"
#include "ui/popups/LoadingScreenView.h"
#include "ui/popups/LosePopUpView.h"
#include "ui/popups/MainMenuScenarioElement.h"
#include "ui/popups/MenuPopUpTemplates.h"
#include "ui/popups/ResultPopUpTemplates.h"
#include "ui/popups/SelectScenarioPopUpView.h"
#include "ui/popups/SettingsPopUpView.h"
#include "ui/popups/WinPopUpVIew.h"
#include "ui/tutorial/TutorialPage.h"
#include "ui/tutorial/TutorialPopUpView.h"
#include "ui/tutorial/TutorialTemplates.h"

namespace {

namespace fs = std::filesystem;

// Every part each menu pop-up's view uses is bound, from the shipped files and from a folder
// where every layout is damaged (the built-in copies are used).
class MenuPopUpLayoutTest : public ::testing::TestWithParam<bool> {
protected:
    // Prepares the layout folder first, then the loader, then the templates, since each step uses
    // the one before. All the template sets share one loader, so its reports end up in a single
    // list.
    void SetUp() override {
        const fs::path shipped = fs::path(test_support::SourceTreePath()) / "data" / "UI";
        fs::path folder = shipped;
        if (GetParam()) {
            for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
                // This is valid JSON, but its root is a number where a node is expected, so the
                // loader has to reject the content and not just the syntax. File names come from
                // the shipped folder, so a newly added layout is damaged here too without a change
                // to the test.
                std::ofstream(scratch_ / entry.path().filename()) << "{\"root\": 3}";
            }
            folder = scratch_.Path();
        }
        files_ = std::make_shared<UILayoutFiles>(folder, [this](const std::string& line) { lines_.push_back(line); });
        MenuPopUpTemplates::Register(engine_.GetTemplates(), files_);
        ResultPopUpTemplates::Register(engine_.GetTemplates(), files_);
        EntryTemplates::Register(engine_.GetTemplates(), files_);
        TutorialTemplates::Register(engine_.GetTemplates(), files_);
        MainMenuTemplates::Register(engine_.GetTemplates(), files_);
    }

    // Looks for the view on the root object only and gives null both when the template cannot be
    // built and when the view is absent. Views that sit deeper, such as those of the technology
    // tree, have to be searched for among the children.
    template <class View>
    View* Show(std::string_view name) {
        engine::Object* root = engine_.Instantiate(name);
        return root != nullptr ? root->GetComponent<View>() : nullptr;
    }

    // Declared before the engine and the loader, so it is destroyed after them and the folder
    // outlasts what reads from it.
    ScratchFolder scratch_;
    engine::Engine engine_;
    std::shared_ptr<UILayoutFiles> files_;
    // Reports arrive when a layout is first used, not when its templates are registered. SetUp
    // registers every set below, yet each test counts only the screens it shows, plus one line for
    // the theme they share. Showing another screen in a test therefore raises its damaged count.
    std::vector<std::string> lines_;
};

TEST_P(MenuPopUpLayoutTest, EveryViewPartIsBound) {
    auto* menu = Show<GameMenuPopUpView>(MenuPopUpTemplates::kGameMenuPopUp);
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->resumeButton, nullptr);
    EXPECT_NE(menu->saveButton, nullptr);
    EXPECT_NE(menu->retryButton, nullptr);
    EXPECT_NE(menu->mainMenuButton, nullptr);
    EXPECT_NE(menu->soundSwitch, nullptr);
    EXPECT_NE(menu->savedNote, nullptr);
    ASSERT_NE(menu->saveButton, nullptr);
    EXPECT_EQ(menu->saveButton->GetObject().Name(), "Save");
    // The position is checked in both runs, so the built-in copy has to be kept in step with the
    // shipped file. The reload test further down relies on the same value.
    EXPECT_EQ(menu->saveButton->GetComponent<engine::RectTransform>()->anchoredPosition,
              (engine::Vector2{0.0f, -105.0f}));

    auto* settings = Show<SettingsPopUpView>(MenuPopUpTemplates::kSettingsPopUp);
    ASSERT_NE(settings, nullptr);
    // The parts have different types, and plain const void pointers let one loop check them all. A
    // null here means that a name in the layout no longer matches the one the view is bound by.
    for (const void* part : std::vector<const void*>{
             settings->languageCaption,     settings->languageDropdown,  settings->soundSwitch,
             settings->effectsVolumeSlider, settings->effectsVolumeFill, settings->effectsVolumeHandle,
             settings->effectsVolumeText,   settings->musicVolumeSlider, settings->musicVolumeFill,
             settings->musicVolumeHandle,   settings->musicVolumeText,   settings->fullscreenSwitch,
             settings->sendKeysText,        settings->resetButton,       settings->creditsButton,
             settings->privacyButton,       settings->closeButton,       settings->resetNote,
             settings->languageListBlocker, settings->languageList}) {
        EXPECT_NE(part, nullptr);
    }
    ASSERT_NE(settings->resetNote, nullptr);
    EXPECT_NE(settings->resetNote->text, nullptr);
    // The dropdown needs one option for each language name; a language added to the names without
    // an option in the layout fails here.
    EXPECT_EQ(settings->languageOptions.size(), SettingsPopUpView::LanguageNames().size());
    // The two sliders are two, not one bound twice.
    EXPECT_NE(settings->effectsVolumeSlider, settings->musicVolumeSlider);
    EXPECT_NE(settings->soundSwitch, settings->fullscreenSwitch);

    auto* credits = Show<CreditsPopUpView>(MenuPopUpTemplates::kCreditsPopUp);
    ASSERT_NE(credits, nullptr);
    EXPECT_NE(credits->creditsScrollbar, nullptr);
    EXPECT_NE(credits->scrollbarFill, nullptr);
    EXPECT_NE(credits->creditsContent, nullptr);
    EXPECT_NE(credits->closeButton, nullptr);

    auto* notice = Show<InfoNoticePopUpView>(MenuPopUpTemplates::kNoticePopUp);
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->titleText, nullptr);
    EXPECT_NE(notice->mainText, nullptr);
    EXPECT_NE(notice->detailText, nullptr);
    EXPECT_NE(notice->okButton, nullptr);
    // Two fields bound to the same object would both pass the null checks, so the pairs that are
    // easiest to mix up are also compared with each other.
    EXPECT_NE(notice->titleText, notice->mainText);

    // One line for each damaged layout and the theme, none for the shipped files.
    EXPECT_EQ(lines_.size(), GetParam() ? 5u : 0u);
}

TEST_P(MenuPopUpLayoutTest, EveryResultViewPartIsBound) {
    auto* question = Show<InfoOkCancelPopUpView>(ResultPopUpTemplates::kOkCancelPopUp);
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->mainText, nullptr);
    EXPECT_NE(question->acceptButton, nullptr);
    EXPECT_NE(question->cancelButton, nullptr);
    EXPECT_NE(question->acceptButton, question->cancelButton);

    auto* win = Show<WinPopUpVIew>(ResultPopUpTemplates::kWinPopUp);
    ASSERT_NE(win, nullptr);
    for (const void* part : std::vector<const void*>{
             win->kPointsValueText, win->mainTimeText, win->devTimeText, win->nextLvlDelayTimeText, win->nextLvlButton,
             win->firstStarElement, win->secondStarElement, win->thirdStarElement, win->exitButton, win->shareButton,
             win->adButton, win->summaryChartArea, win->advertNote}) {
        EXPECT_NE(part, nullptr);
    }
    EXPECT_NE(win->mainTimeText, win->devTimeText);
    // This has to stop the test on a null, because the next line reads through the pointer. The
    // same split between ASSERT and EXPECT is used throughout these tests.
    ASSERT_NE(win->thirdStarElement, nullptr);
    EXPECT_NE(win->thirdStarElement->timeText, nullptr);
    EXPECT_NE(win->firstStarElement, win->thirdStarElement);
    ASSERT_NE(win->advertNote, nullptr);
    EXPECT_NE(win->advertNote->text, nullptr);

    auto* lose = Show<LosePopUpView>(ResultPopUpTemplates::kLosePopUp);
    ASSERT_NE(lose, nullptr);
    for (const void* part :
         std::vector<const void*>{lose->mainTimeText, lose->devTimeText, lose->firstStarElement,
                                  lose->secondStarElement, lose->thirdStarElement, lose->exitButton, lose->retryButton,
                                  lose->scenarioSelectButton, lose->summaryChartArea, lose->advertNote}) {
        EXPECT_NE(part, nullptr);
    }
    EXPECT_NE(lose->retryButton, lose->exitButton);

    // Three result pop-ups and the theme make 4.
    EXPECT_EQ(lines_.size(), GetParam() ? 4u : 0u);
}

TEST_P(MenuPopUpLayoutTest, EveryEntryScreenPartIsBound) {
    auto* loading = Show<LoadingScreenView>(EntryTemplates::kLoadingScreen);
    ASSERT_NE(loading, nullptr);
    EXPECT_NE(loading->fillBar, nullptr);

    auto* element = Show<MainMenuScenarioElement>(EntryTemplates::kScenarioElement);
    ASSERT_NE(element, nullptr);
    EXPECT_NE(element->scenarioName, nullptr);
    EXPECT_NE(element->starsText, nullptr);
    EXPECT_NE(element->scenarioName, element->starsText);
    EXPECT_NE(element->background, nullptr);
    ASSERT_NE(element->lockerIconObj, nullptr);
    // The lock has to be found although it starts switched off, so binding must not skip hidden
    // objects.
    EXPECT_FALSE(element->lockerIconObj->ActiveSelf());

    auto* list = Show<SelectScenarioPopUpView>(EntryTemplates::kSelectScenarioPopUp);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->scenariosContent, nullptr);
    EXPECT_NE(list->scrollbar, nullptr);
    EXPECT_NE(list->scrollbarHandle, nullptr);
    EXPECT_NE(list->closeButton, nullptr);

    // The loading screen, the scenario element, the scenario list and the theme make 4.
    EXPECT_EQ(lines_.size(), GetParam() ? 4u : 0u);
}

TEST_P(MenuPopUpLayoutTest, EveryTutorialPartIsBound) {
    auto* tutorial = Show<TutorialPopUpView>(TutorialTemplates::kTutorialPopUp);
    ASSERT_NE(tutorial, nullptr);
    for (const void* part : std::vector<const void*>{
             tutorial->pagesParent, tutorial->paginationParent, tutorial->horizontalScroll, tutorial->nextPageBtn,
             tutorial->prevPageBtn, tutorial->closeBtn, tutorial->skipBtn, tutorial->pageNumberText}) {
        EXPECT_NE(part, nullptr);
    }
    EXPECT_NE(tutorial->nextPageBtn, tutorial->closeBtn);
    auto* page = Show<TutorialPage>(TutorialTemplates::kTutorialPage);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->infoImage, nullptr);
    ASSERT_NE(page->dscLocalizedText, nullptr);
    EXPECT_NE(page->dscLocalizedText->text, nullptr);
    // The dot has no view class of its own, so it is built directly and only its toggle is looked
    // for.
    engine::Object* dot = engine_.Instantiate(TutorialTemplates::kTutorialPaginationDot);
    ASSERT_NE(dot, nullptr);
    EXPECT_NE(dot->GetComponent<engine::Toggle>(), nullptr);

    // The pop-up, the page, the dot and the theme make 4.
    EXPECT_EQ(lines_.size(), GetParam() ? 4u : 0u);
}

TEST_P(MenuPopUpLayoutTest, EveryMainMenuCentrePartIsBound) {
    auto* center = Show<MainMenuCenterView>(MainMenuTemplates::kCenterScreen);
    ASSERT_NE(center, nullptr);
    EXPECT_NE(center->titleText, nullptr);
    EXPECT_NE(center->versionText, nullptr);
    EXPECT_NE(center->titleText, center->versionText);
    // Held as their common base so that one loop can compare them and then ask for the concrete
    // button type.
    const std::vector<ButtonBase*> buttons{center->playButton,        center->upgradesButton, center->optionsButton,
                                           center->leaderboardButton, center->rateButton,     center->quitButton};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ASSERT_NE(buttons[i], nullptr) << i;
        // Comparing each button with those before it covers every pair once: for six buttons that
        // is 15 comparisons. The earlier ones are already known not to be null.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(buttons[i], buttons[j]) << i << " " << j;
        // Every menu button answers a press quickly and shrinks a little.
        auto* button = dynamic_cast<SizeColorButton*>(buttons[i]);
        ASSERT_NE(button, nullptr) << i;
        EXPECT_FLOAT_EQ(button->animationDurationS, 0.08f) << i;
        EXPECT_FLOAT_EQ(button->resetDurationS, 0.08f) << i;
        EXPECT_FLOAT_EQ(button->targetScale, 0.95f) << i;
        EXPECT_NE(button->rootImage, nullptr) << i;
    }
    ASSERT_NE(center->quitButton, nullptr);
    // Checks by name that the field holds the intended button; the loop above would not notice two
    // buttons exchanged.
    EXPECT_EQ(center->quitButton->GetObject().Name(), "QuitButton");
    // The row re-centres with the spacing its tiles are laid out at.
    EXPECT_FLOAT_EQ(center->tileSpacing, 300.0f);

    // One line for the damaged layout and one for the theme.
    EXPECT_EQ(lines_.size(), GetParam() ? 2u : 0u);
}

TEST_P(MenuPopUpLayoutTest, EveryTechnologyTreePartIsBound) {
    // The fixture leaves this set out, so it is added here, and it has to come before the first
    // tree template is instantiated. It uses the same loader, so its reports are counted with the
    // rest.
    TechnologyTreeTemplates::Register(engine_.GetTemplates(), files_);
    engine::Object* screen = engine_.Instantiate(TechnologyTreeTemplates::kTechnologyTreeScreen);
    ASSERT_NE(screen, nullptr);
    auto* shop = screen->GetComponent<MainMenuTechnologyTreeView>();
    ASSERT_NE(shop, nullptr);
    for (const void* part : std::vector<const void*>{shop->availableUpgradesInfoText, shop->upgradePointsPriceText,
                                                     shop->buyUpgradePointButton, shop->adsButton, shop->adsButtonText,
                                                     shop->adsInfoText}) {
        EXPECT_NE(part, nullptr);
    }
    EXPECT_NE(shop->buyUpgradePointButton, shop->adsButton);
    // The header and the tree panel sit on objects below the screen's root, which Show does not
    // search, so the screen is instantiated by hand.
    auto* header = screen->GetComponentInChildren<MainMenuTechnologyTreeTopPanel>();
    ASSERT_NE(header, nullptr);
    EXPECT_NE(header->backButton, nullptr);
    EXPECT_NE(header->currentKPointsText, nullptr);
    auto* tree = screen->GetComponentInChildren<UpgradesGUI::UpgradesTreePanelView>();
    ASSERT_NE(tree, nullptr);
    EXPECT_NE(tree->technologyTreeContent, nullptr);
    EXPECT_NE(tree->connecionsContent, nullptr);
    // These sizes have to agree between the shipped layout and its built-in copy, as both runs
    // compare them with the same numbers.
    EXPECT_FLOAT_EQ(tree->rowHeight, 190.0f);
    EXPECT_FLOAT_EQ(tree->elementSpacing, 64.0f);
    EXPECT_FLOAT_EQ(tree->contentPadding, 70.0f);
    ASSERT_NE(tree->infoBox, nullptr);
    const UpgradesGUI::UpgradeInfoBox& box = *tree->infoBox;
    for (const void* part :
         std::vector<const void*>{box.titleText, box.detailedDescriptionText, box.bottomInfoText,
                                  box.descriptionScroller, box.icon, box.buyProgressSlider, box.buyProgressRoot}) {
        EXPECT_NE(part, nullptr);
    }
    EXPECT_NE(box.titleText, box.bottomInfoText);

    // Both kinds of upgrade use the same view class but separate templates, so each has to bind
    // the full set of parts by itself. The name in the messages tells which one failed.
    for (std::string_view name : {TechnologyTreeTemplates::kNormalUpgrade, TechnologyTreeTemplates::kSpecialUpgrade}) {
        auto* element = Show<UpgradesGUI::UpgradeVisualizationElement>(name);
        ASSERT_NE(element, nullptr) << name;
        for (const void* part : std::vector<const void*>{
                 element->rootRect, element->iconImage, element->backgroundImage, element->lockedIcon,
                 element->availableOutline, element->ownedMark, element->availableGlow}) {
            EXPECT_NE(part, nullptr) << name;
        }
        EXPECT_NE(element->iconImage, element->backgroundImage) << name;
        EXPECT_FALSE(element->blackBacgroundSprite.empty()) << name;
        // The two sprites have to differ, or switching between them would show no change. Together
        // with the line above, this also rules out both being empty.
        EXPECT_NE(element->blackBacgroundSprite, element->whiteBackgroundSprite) << name;
    }
    auto* row = Show<UpgradesGUI::UpgradeVisualizationContainer>(TechnologyTreeTemplates::kUpgradesRow);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->content, nullptr);
    auto* line = Show<engine::LineRenderer>(TechnologyTreeTemplates::kConnection);
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->width, 6.0f);

    // One line for each of the tree's five damaged layouts and one for the theme.
    EXPECT_EQ(lines_.size(), GetParam() ? 6u : 0u);
}

// The order of the menu's children matters here: the backdrop has to be first so that it lies
// behind what follows.
TEST_P(MenuPopUpLayoutTest, TheMainMenuBackdropFillsTheWindowBehindTheStrip) {
    engine::Object* menu = engine_.Instantiate(MainMenuTemplates::kMainMenu);
    ASSERT_NE(menu, nullptr);
    std::vector<engine::Object*> children;
    for (engine::Object* child : menu->Children()) children.push_back(child);
    // Stops the test before the fixed indices 0 to 2 are read. More children are allowed after
    // those three.
    ASSERT_GE(children.size(), 3u);
    // Drawn first and to every edge of the window, under the sliding strip.
    EXPECT_EQ(children[0]->Name(), "Backdrop");
    auto* canvas = children[0]->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->fillWindow);
    // A negative order puts the backdrop's canvas below those left at 0, whatever their place in
    // the tree.
    EXPECT_LT(canvas->sortingOrder, 0);
    engine::Object* stars = nullptr;
    // Looks only at the backdrop's direct children, so moving the stars under another object would
    // leave the pointer null.
    for (engine::Object* child : children[0]->Children()) {
        if (child->Name() == "Stars") stars = child;
    }
    ASSERT_NE(stars, nullptr);
    EXPECT_NE(stars->GetComponent<engine::AspectRatioFitter>(), nullptr);
    EXPECT_NE(stars->GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(children[1]->Name(), "CenterPoint");
    EXPECT_EQ(children[2]->Name(), "Content");
    std::vector<MainMenuCenterView*> centers;
    // Hidden objects are included, so a second centre screen that was merely switched off would be
    // counted too.
    menu->GetComponentsInChildren(centers, true);
    EXPECT_EQ(centers.size(), 1u);
    // Without their own screens the sides show the plain header, its arrow towards the centre.
    std::vector<MainMenuTopPanelBase*> headers;
    menu->GetComponentsInChildren(headers, true);
    ASSERT_EQ(headers.size(), 2u);
    for (MainMenuTopPanelBase* header : headers) {
        ASSERT_NE(header->backButton, nullptr);
        int arrows = 0;
        // Only icons that are switched on count. The frame and one arrow give 2; an arrow left on
        // for the other direction would give 3, and no arrow at all would give 1.
        for (engine::Object* icon : header->backButton->GetObject().Children()) arrows += icon->ActiveSelf() ? 1 : 0;
        // The frame and one arrow.
        EXPECT_EQ(arrows, 2);
    }

    // The menu's layout, the centre screen's, the side header's and the theme.
    EXPECT_EQ(lines_.size(), GetParam() ? 4u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Folders, MenuPopUpLayoutTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The suffix makes the two runs show up by name in the test output
                             // instead of as 0 and 1.
                             return std::string(info.param ? "Damaged" : "Shipped");
                         });

}  // namespace

namespace {

// Reads in binary so that line endings survive the edit and write-back unchanged. A file that
// cannot be opened gives an empty string, which the searches in the test below then report.
std::string ReadUIFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A designer moves the in-battle menu's save button and recolours the titles while the menu is
// open; reading the layouts again shows it on the open menu, and a damaged file the shipped look.
TEST(LayoutReloadTest, TheOpenScreensTakeTheEditedLayoutAndTheme) {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(test_support::SourceTreePath()) / "data" / "UI";
    ScratchFolder folder;
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
        // The edits are made on copies, so the source tree stays as it was whatever the outcome of
        // the test.
        fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    std::vector<std::string> lines;
    auto files =
        std::make_shared<UILayoutFiles>(folder.Path(), [&](const std::string& line) { lines.push_back(line); });
    engine::Engine engine;
    MenuPopUpTemplates::Register(engine.GetTemplates(), files);
    engine::Object* root = engine.Instantiate(MenuPopUpTemplates::kGameMenuPopUp);
    ASSERT_NE(root, nullptr);
    auto* view = root->GetComponent<GameMenuPopUpView>();
    ASSERT_NE(view, nullptr);
    // This pointer and the ones below are taken before any reload and used after each of them, so
    // they hold good only if reloading updates the existing objects in place.
    ButtonBase* save = view->saveButton;
    ASSERT_NE(save, nullptr);
    auto* saveRect = save->GetComponent<engine::RectTransform>();
    // The title is the first text the menu holds.
    std::vector<engine::Text*> texts;
    root->GetComponentsInChildren(texts, true);
    ASSERT_FALSE(texts.empty());
    engine::Text* titleText = texts.front();
    ASSERT_EQ(titleText->GetObject().Name(), "Title");
    // Kept for its alpha, which the edited theme leaves at the shipped value while red, green and
    // blue change.
    const engine::Color shippedTitle = titleText->GetColor();

    std::string layout = ReadUIFileText(folder / "GameMenuPopUp.json");
    const std::string saveAt = "\"offset\": [0, -105]";
    // The search is for exact text, spacing included, so reformatting the shipped file fails here.
    // Without this stop, replace would throw on a position that was not found.
    ASSERT_NE(layout.find(saveAt), std::string::npos);
    layout.replace(layout.find(saveAt), saveAt.size(), "\"offset\": [120, -90]");
    // The unnamed stream closes at the end of the statement, so the new content is on disk before
    // the reload reads it.
    std::ofstream(folder / "GameMenuPopUp.json", std::ios::trunc) << layout;
    std::string theme = ReadUIFileText(folder / "Theme.json");
    const std::string titleColour = "\"Title\": [0.82, 0.88, 1.0, 1.0]";
    ASSERT_NE(theme.find(titleColour), std::string::npos);
    theme.replace(theme.find(titleColour), titleColour.size(), "\"Title\": [1.0, 0.5, 0.0, 1.0]");
    std::ofstream(folder / "Theme.json", std::ios::trunc) << theme;

    // The result counts the open screens that were updated, here the one menu. Layout and theme
    // are both reread in this single call.
    EXPECT_EQ(ReloadOpenScreens(engine, *files), 1);
    EXPECT_EQ(saveRect->anchoredPosition, (engine::Vector2{120.0f, -90.0f}));
    EXPECT_EQ(titleText->GetColor(), (engine::Color{1.0f, 0.5f, 0.0f, shippedTitle.a}));
    // The same menu, with its parts bound as before.
    EXPECT_EQ(view->saveButton, save);
    EXPECT_TRUE(lines.empty());

    // Unlike the damage done in the fixture, this text is cut off and does not even parse as JSON.
    std::ofstream(folder / "GameMenuPopUp.json", std::ios::trunc) << "{\"root\": ";
    EXPECT_EQ(ReloadOpenScreens(engine, *files), 1);
    // The menu goes back to the shipped -105 and does not keep the last good edit of (120, -90).
    EXPECT_EQ(saveRect->anchoredPosition, (engine::Vector2{0.0f, -105.0f}));
    // Only the layout is reported: the edited theme is still valid and adds no line.
    EXPECT_EQ(lines.size(), 1u);
}

// Where every part of a tree sits and how big it is, in the order the tree holds them.
std::string ReloadPlaces(engine::Object& root) {
    // Builds one line of text for each rectangle, hidden ones included and marked as such, so two
    // states of a tree can be compared as strings. Numbers are written with six decimals, and a
    // smaller difference does not show. Colours and texts are not part of it.
    std::vector<engine::RectTransform*> rects;
    root.GetComponentsInChildren(rects, true);
    std::string places;
    for (const engine::RectTransform* rect : rects) {
        places += rect->GetObject().Name() + " " + std::to_string(rect->anchoredPosition.x) + "," +
                  std::to_string(rect->anchoredPosition.y) + " " + std::to_string(rect->sizeDelta.x) + "x" +
                  std::to_string(rect->sizeDelta.y) + (rect->GetObject().ActiveSelf() ? "\n" : " hidden\n");
    }
    return places;
}

// F5 with nothing edited changes nothing on the open in-battle menu: its "MainMenu" button is not
// taken for the main menu's screen of that name, and the sound switch's handle stays at the end
// its state puts it, not where the layout starts it.
TEST(LayoutReloadTest, ReadingUneditedFilesAgainLeavesTheOpenMenuAsItWas) {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(test_support::SourceTreePath()) / "data" / "UI";
    std::vector<std::string> lines;
    auto files = std::make_shared<UILayoutFiles>(shipped, [&](const std::string& line) { lines.push_back(line); });
    engine::Engine engine;
    MenuPopUpTemplates::Register(engine.GetTemplates(), files);
    MainMenuTemplates::Register(engine.GetTemplates(), files);
    // The main menu was open before the battle, so its layout file was read.
    engine::Object* mainMenu = engine.Instantiate(MainMenuTemplates::kMainMenu);
    ASSERT_NE(mainMenu, nullptr);
    // Destroyed and ticked away before the in-battle menu is built, so the reload below can count
    // only that one. The loader has still read the main menu's layout, which is what makes a
    // mix-up over the name possible.
    engine.Destroy(mainMenu);
    engine.Tick();
    engine::Object* root = engine.Instantiate(MenuPopUpTemplates::kGameMenuPopUp);
    ASSERT_NE(root, nullptr);
    // Gives the switch's handle half a second, at 60 frames a second, to settle. The same wait
    // follows the reload, so the two snapshots compare resting positions and not a moment in the
    // middle of a movement.
    for (int frame = 0; frame < 30; ++frame) engine.Tick();
    const std::string before = ReloadPlaces(*root);
    // Makes sure the menu does hold an object of the ambiguous name; without one the test would
    // pass while proving nothing. The space after the name is the separator that ReloadPlaces
    // writes.
    ASSERT_NE(before.find("MainMenu "), std::string::npos);

    EXPECT_EQ(ReloadOpenScreens(engine, *files), 1) << "the menu alone, not its MainMenu button";
    for (int frame = 0; frame < 30; ++frame) engine.Tick();
    EXPECT_EQ(ReloadPlaces(*root), before);
    // The message after << is evaluated only when the check fails, and then there is a first line
    // to show; front() is not called on an empty list.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace

namespace {

// The tutorial's pixel checks measure the page against these numbers.
TEST(TutorialLayoutTest, TheShippedPageHasTheSizesItsChecksUse) {
    // Any report from the loader fails the test, so the sizes below cannot quietly come from a
    // built-in copy.
    UILayoutFiles files(std::filesystem::path(test_support::SourceTreePath()) / "data" / "UI",
                        [](const std::string& line) { ADD_FAILURE() << line; });
    const UILayout& page = files.Layout(TutorialTemplates::kTutorialPage, {});
    // The path goes through the frame to the picture inside it. If either is renamed in the
    // layout, the null check below fails.
    const UILayoutNode* picture = page.root.At("PictureFrame/Picture");
    const UILayoutNode* description = page.root.At("Description");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(description, nullptr);
    // Sizes are compared exactly, so the layout file and the constants have to be changed
    // together.
    EXPECT_EQ(picture->size, (engine::Vector2{TutorialTemplates::kPictureWidth, TutorialTemplates::kPictureHeight}));
    EXPECT_EQ(description->size,
              (engine::Vector2{TutorialTemplates::kDescriptionWidth, TutorialTemplates::kDescriptionHeight}));
    // The description needs a text component before its font size can be read, so a missing one
    // stops the test here.
    ASSERT_NE(description->Find(UILayoutComponent::Kind::Text), nullptr);
    EXPECT_EQ(description->Find(UILayoutComponent::Kind::Text)->fontSize, TutorialTemplates::kDescriptionFontSize);
}

}  // namespace
