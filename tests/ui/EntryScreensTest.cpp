/*
 * Checks the scenario list and the two loading bars by building them in a headless engine and
 * reading back texts, rectangles and fill amounts. The list tests share ScenarioListScreen, which
 * installs a catalogue of twelve scenarios, creates the managers and feeds mouse input through a
 * UIScreen. Player records have to be written before Show, since the entries are built from them
 * there. Rectangles come back in reference units while input is given in window pixels, so points
 * pass through Window wherever the two may differ. The loading tests use an engine of their own
 * and need no catalogue.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "common/CommonExtensions.h"
#include "common/IInitializable.h"
#include "engine/core/Debug.h"
#include "engine/widgets/Image.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenariosContentSettings.h"
#include "ui/framework/UITemplates.h"
#include "ui/menu/PreloaderSceneModel.h"
#include "ui/popups/EntryTemplates.h"
#include "ui/popups/LoadingPopUpController.h"
#include "ui/popups/LoadingScreenView.h"
#include "ui/popups/PopUpManager.h"
#include "ui/popups/SelectScenarioPopUpController.h"

namespace {

constexpr int kEntryCatalogueSize = 12;

// Builds scenarios numbered 1 to 12. Number 2, for example, gets the folder Scenario02, the text
// key SCENARIO_NAME_02 and the id 2002; the tests rely on that id rule when they write finished
// levels.
ScenariosContentSettings TwelveScenarios() {
    ScenariosContentSettings catalogue;
    for (int no = 1; no <= kEntryCatalogueSize; ++no) {
        ScenarioInfo info(fmt::format("Scenario{:02}", no), fmt::format("SCENARIO_NAME_{:02}", no), 2000 + no);
        info.SetOrderNo(no);
        catalogue.AddScenario(info);
    }
    return catalogue;
}

// Texts for some keys; any other key has none, as before the texts exist.
class SomeTexts : public ITextLookup {
public:
    std::string GetTextByKey(const std::string& key) override {
        // Returning the key itself is how a missing text is reported, and it makes the list fall
        // back to the folder name.
        if (key == "SCENARIO_NAME_02") return "Nebula Rim";
        return key;
    }
};

// The pop-up manager, the player's record and a catalogue of twelve scenarios, on a screen
// whose window has the given size.
class ScenarioListScreen {
public:
    // The order matters: the catalogue override and the templates must be in place before the
    // pop-up manager is created and a list is shown.
    explicit ScenarioListScreen(engine::Vector2 windowSize = engine::RectTransform::kReferenceSize) {
        ScenariosContentSettings::SetOverride(TwelveScenarios());
        engine.SetScreenSize(windowSize);
        UITemplates::Register(engine.GetTemplates());
        popUps = engine.Instantiate(PopUpManager::kTypeName)->GetComponent<PopUpManager>();
        player = engine.CreateObject("PlayerManager")->AddComponent<PlayerManager>();
        screen.emplace(engine);
        // The event system has to exist by this point, because the result is used without a null
        // check. It needs the window size to place pointer positions correctly.
        engine.FindObjectOfType<engine::EventSystem>()->screenSize = windowSize;
        // The width alone gives the factor for both axes, so a test window must keep the
        // proportions of the reference size.
        scale = windowSize.x / engine::RectTransform::kReferenceSize.x;
    }
    // The override is global, so it is lifted here to keep the twelve scenarios out of later
    // tests.
    ~ScenarioListScreen() { ScenariosContentSettings::SetOverride(std::nullopt); }

    // Every scenario but the last finished, so every entry is open (a locked one hides its name).
    void OpenEveryScenario() {
        // Stops before number 12: finishing a scenario opens the next one, so finishing 11 is
        // enough to open the last.
        for (int no = 1; no < kEntryCatalogueSize; ++no) {
            player->Wallet().AddFinishedLvl(2000 + no, 60000.0f, RewardType::ONE_STAR);
        }
    }

    // Opens the list and returns its view once it is ready for input. The view belongs to the
    // pop-up, so the reference must not be used after the list has closed.
    SelectScenarioPopUpView& Show() {
        list = popUps->ShowScenarioSelectPopUp();
        EXPECT_NE(list, nullptr);
        uitest::RunSeconds(engine, 0.5f);  // past the fade-in
        return *list->ScenarioView();
    }
    // Turns a point in reference units into window pixels. In a window two thirds as wide as the
    // reference, (300, 150) becomes (200, 100).
    engine::Vector2 Window(engine::Vector2 reference) const { return {reference.x * scale, reference.y * scale}; }
    static const engine::RectTransform& Rect(const MainMenuScenarioElement* element) {
        return *element->GetComponent<engine::RectTransform>();
    }

    // Declared first so that it is destroyed last: the screen below is built on this engine, and
    // the plain pointers refer to objects living in it.
    engine::Engine engine;
    PopUpManager* popUps = nullptr;
    PlayerManager* player = nullptr;
    SelectScenarioPopUpController* list = nullptr;
    // Optional because it can be built only in the constructor body, after the screen size and the
    // managers are set up.
    std::optional<uitest::UIScreen> screen;
    float scale = 1.0f;
};

TEST(EntryScreensTest, TheListHasOneEntryPerScenarioInCatalogueOrderNamedByTextOrReadableFolder) {
    SomeTexts texts;
    CommonExtensions::SetTextLookup(&texts);
    ScenarioListScreen scene;
    scene.OpenEveryScenario();
    SelectScenarioPopUpView& view = scene.Show();
    // The lookup is a local object held globally by pointer, so it is withdrawn before the first
    // assertion that could leave the test early. The labels are already made by then and keep
    // their texts.
    CommonExtensions::SetTextLookup(nullptr);

    const std::vector<ScenarioInfo>& catalogue = ScenariosContentSettings::Instance().ScenariosCollection();
    ASSERT_EQ(view.SpawnedScenariosCollection.size(), catalogue.size());
    // Vertical positions grow downwards, so each top must exceed the one before. Starting at -1
    // lets a first entry at 0 pass.
    float previousTop = -1.0f;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const MainMenuScenarioElement* element = view.SpawnedScenariosCollection[i];
        EXPECT_EQ(element->CachedInfo().ScenarioDirectoryName(), catalogue[i].ScenarioDirectoryName());
        EXPECT_EQ(element->Listener(), scene.list);
        const float top = ScenarioListScreen::Rect(element).ScreenRect().yMin;
        EXPECT_GT(top, previousTop) << "entry " << i << " lies below the one before";
        previousTop = top;
    }
    // A label is the order number without padding, then the text or the readable folder name.
    // Index 0 gets its key back unchanged, so Scenario01 is shown as "1. Scenario 01"; index 1 has
    // a text and gives "2. Nebula Rim".
    const struct {
        int index;
        const char* label;
    } labels[] = {{0, "1. Scenario 01"}, {1, "2. Nebula Rim"}, {2, "3. Scenario 03"}, {11, "12. Scenario 12"}};
    for (const auto& expected : labels) {
        EXPECT_EQ(view.SpawnedScenariosCollection[static_cast<std::size_t>(expected.index)]->scenarioName->GetText(),
                  expected.label);
    }
}

TEST(EntryScreensTest, FolderNamesReadAsWords) {
    // A space goes in where a capital follows a small letter and where a digit follows a letter,
    // so BlueGiant2 gains two. Underscores and hyphens turn into spaces, and the case of the
    // letters is kept.
    const struct {
        const char* folder;
        const char* readable;
    } names[] = {{"Scenario01", "Scenario 01"},
                 {"deep_space", "deep space"},
                 {"BlueGiant2", "Blue Giant 2"},
                 {"orion-belt", "orion belt"},
                 {"", ""}};
    for (const auto& name : names) {
        EXPECT_EQ(MainMenuScenarioElement::ReadableDirectoryName(name.folder), name.readable) << name.folder;
    }
}

TEST(EntryScreensTest, FinishedScenariosShowTheStarsWonAndOthersShowNone) {
    ScenarioListScreen scene;
    // A scenario finished with ZERO_STARS still counts as finished and shows three hollow stars,
    // unlike one without any record.
    const struct {
        int index;
        std::optional<RewardType> won;
        const char* stars;
    } records[] = {{0, RewardType::THREE_STARS, "\u2605\u2605\u2605"},
                   {1, RewardType::TWO_STARS, "\u2605\u2605\u2606"},
                   {2, RewardType::ONE_STAR, "\u2605\u2606\u2606"},
                   {3, RewardType::ZERO_STARS, "\u2606\u2606\u2606"},
                   // Open (the one before is finished) and not finished yet.
                   {4, std::nullopt, ""}};
    for (const auto& record : records) {
        // The index counts from 0 and the ids start at 2001, so index 3 is the scenario with id
        // 2004.
        if (record.won) scene.player->Wallet().AddFinishedLvl(2001 + record.index, 60000.0f, *record.won);
    }
    SelectScenarioPopUpView& view = scene.Show();
    for (const auto& record : records) {
        EXPECT_EQ(view.SpawnedScenariosCollection[static_cast<std::size_t>(record.index)]->starsText->GetText(),
                  record.stars)
            << "entry " << record.index;
    }
}

TEST(EntryScreensTest, TheWheelOverTheListBringsTheLastEntryOnScreenWhereATapSelectsIt) {
    // Both windows have the same 16:9 shape. The second one differs from reference units, so a
    // mix-up of the two kinds of coordinates shows there.
    const engine::Vector2 windows[] = {{1920.0f, 1080.0f}, {1280.0f, 720.0f}};
    for (const engine::Vector2& window : windows) {
        SCOPED_TRACE(fmt::format("{}x{}", window.x, window.y));
        // Must exist before the click, since the logged message is what shows which entry was
        // picked.
        engine::LogCapture log;
        ScenarioListScreen scene(window);
        scene.OpenEveryScenario();
        SelectScenarioPopUpView& view = scene.Show();
        MainMenuScenarioElement* last = view.SpawnedScenariosCollection.back();
        const engine::RectTransform& viewport =
            *view.scenariosContent->GetObject().Parent()->GetComponent<engine::RectTransform>();
        const engine::UIRect visible = viewport.ScreenRect();
        // The rest of the test means nothing unless the last entry starts below the visible room.
        ASSERT_GT(ScenarioListScreen::Rect(last).ScreenRect().yMax, visible.yMax) << "the list is taller than its room";
        EXPECT_FALSE(last->GetObject().ActiveSelf()) << "an entry outside the room is not shown";

        // Off the list the wheel does nothing. The points are chosen so that reading window
        // pixels as reference ones would put the first inside the list and the second outside.
        scene.screen->input->QueueMouseMove(scene.Window({1500.0f, 900.0f}));
        scene.screen->input->QueueWheel(-3.0f);
        scene.engine.Tick();
        EXPECT_EQ(view.ScrollOffset(), 0.0f);

        // A point 10 units inside the top left corner of the room. The move is queued ahead of the
        // wheel because the wheel acts on what lies under the pointer.
        scene.screen->input->QueueMouseMove(scene.Window({visible.xMin + 10.0f, visible.yMin + 10.0f}));
        // Scrolls one notch per frame and stops as soon as the last entry shows. The limit of 20
        // keeps a list that does not scroll from looping forever; the checks below then fail.
        for (int notch = 0; notch < 20 && !last->GetObject().ActiveSelf(); ++notch) {
            scene.screen->input->QueueWheel(-1.0f);
            scene.engine.Tick();
        }
        // Taken at the first notch that shows the entry, so the bounds below also demand that an
        // entry cut by the edge stays hidden.
        const engine::UIRect placed = ScenarioListScreen::Rect(last).ScreenRect();
        EXPECT_TRUE(last->GetObject().ActiveSelf());
        EXPECT_GE(placed.yMin, visible.yMin);
        EXPECT_LE(placed.yMax, visible.yMax);
        EXPECT_LE(placed.yMax, engine::RectTransform::kReferenceSize.y);
        EXPECT_FALSE(view.SpawnedScenariosCollection.front()->GetObject().ActiveSelf());
        // The bar reads 1 at the top of the list and falls as the list moves down.
        EXPECT_LT(view.scrollbar->Value(), 1.0f) << "the bar follows the list";

        scene.screen->Click(scene.Window(placed.Center()));
        EXPECT_TRUE(log.Contains("there is no GameManager to load Scenario12")) << "the tap picked the last entry";
        EXPECT_EQ(scene.popUps->CurrentPopUp(), nullptr) << "and closed the list";
    }
}

TEST(EntryScreensTest, TheScrollBarMovesTheListAndTheWheelStopsAtBothEnds) {
    ScenarioListScreen scene;
    SelectScenarioPopUpView& view = scene.Show();
    ASSERT_GT(view.MaxScrollOffset(), 0.0f);
    const engine::UIRect bar = view.scrollbar->GetComponent<engine::RectTransform>()->ScreenRect();
    // The window has the reference size here, so the bar's coordinates serve directly as pixels.
    // One unit above the lower edge keeps the click inside the bar.
    scene.screen->Click({bar.Center().x, bar.yMax - 1.0f});
    EXPECT_NEAR(view.ScrollOffset(), view.MaxScrollOffset(), 1.0f) << "the bottom of the bar shows the end";
    EXPECT_TRUE(view.SpawnedScenariosCollection.back()->GetObject().ActiveSelf());

    const engine::RectTransform* viewport =
        view.scenariosContent->GetObject().Parent()->GetComponent<engine::RectTransform>();
    scene.screen->input->QueueMouseMove(scene.Window(viewport->ScreenRect().Center()));
    // A positive notch scrolls towards the start, by one kWheelStep. Starting from the end leaves
    // room for the full step.
    scene.screen->input->QueueWheel(1.0f);
    scene.engine.Tick();
    EXPECT_NEAR(view.ScrollOffset(), view.MaxScrollOffset() - SelectScenarioPopUpView::kWheelStep, 1.0f);
    // Ten notches down from one step above the end overshoot, so the offset must be cut to the
    // maximum. The 40 notches up then do the same at 0, and the exact comparisons hold because the
    // limits themselves are stored.
    scene.screen->input->QueueWheel(-10.0f);
    scene.engine.Tick();
    EXPECT_EQ(view.ScrollOffset(), view.MaxScrollOffset());
    scene.screen->input->QueueWheel(40.0f);
    scene.engine.Tick();
    EXPECT_EQ(view.ScrollOffset(), 0.0f);
    EXPECT_TRUE(view.SpawnedScenariosCollection.front()->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(view.scrollbar->Value(), 1.0f);
}

// Does nothing when initialised: the bar depends on how many managers are listed and counted, not
// on their work.
class CountingInitializable : public IInitializable {
public:
    void Initialize() override {}
};

TEST(EntryScreensTest, TheLoadingScreenBarCountsTheStartWaitAndEachInitialisedManager) {
    engine::Engine engine;
    EntryTemplates::Register(engine.GetTemplates());
    engine::Object* screen = engine.Instantiate(EntryTemplates::kLoadingScreen);
    // A bare model: without its controller nothing initialises it, so the test sets its counts.
    auto* model = engine.CreateObject("Preloader")->AddComponent<PreloaderSceneModel>();
    auto* view = screen->GetComponent<LoadingScreenView>();
    view->preloader = model;
    // The vector owns the managers and the model gets plain pointers. Each manager is allocated
    // separately, so its address stays valid while the vector grows.
    std::vector<std::unique_ptr<CountingInitializable>> managers;
    for (int i = 0; i < 3; ++i) {
        managers.push_back(std::make_unique<CountingInitializable>());
        model->InitializeManagers.push_back(managers.back().get());
    }
    // The start wait of two seconds weighs as much as one manager, which makes four equal shares
    // for three managers. After 1 second half a share is full, 0.5 / 4 = 0.125; after the wait
    // with two managers done it is 3 / 4 = 0.75.
    const struct {
        float untilSeconds;
        int initialised;
        float fill;
    } steps[] = {{1.0f, 0, 0.125f}, {2.0f, 0, 0.25f}, {2.5f, 1, 0.5f}, {3.0f, 2, 0.75f}, {3.5f, 3, 1.0f}};
    float elapsed = 0.0f;
    for (const auto& step : steps) {
        // Set before the frames run, so that the view reads the new count while it updates.
        model->InitializedCounter = step.initialised;
        // The table holds times since the start, so only the difference is run: from 2.0 to 2.5 it
        // is half a second.
        uitest::RunSeconds(engine, step.untilSeconds - elapsed);
        elapsed = step.untilSeconds;
        EXPECT_NEAR(view->fillBar->FillAmount(), step.fill, 0.01f) << step.untilSeconds << " s";
    }
}

TEST(EntryScreensTest, TheLoadingPopUpBarSitsAtTheScreenCentreOverADimmedScreen) {
    engine::Engine engine;
    uitest::UIScreen screen(engine);
    UITemplates::Register(engine.GetTemplates());
    auto* popUps = engine.Instantiate(PopUpManager::kTypeName)->GetComponent<PopUpManager>();
    LoadingPopUpController* loading = popUps->ShowLoadingPopUp(8.0f);
    ASSERT_NE(loading, nullptr);
    engine::Object* bar = loading->GetObject().FindChild("Backdrop/BarTrack/FillBar");
    ASSERT_NE(bar, nullptr);
    const engine::UIRect rect = bar->GetComponent<engine::RectTransform>()->ScreenRect();
    // The middle of a 1920 by 1080 screen.
    EXPECT_NEAR(rect.Center().x, 960.0f, 0.5f);
    EXPECT_NEAR(rect.Center().y, 540.0f, 0.5f);
    const auto* backdrop = loading->GetObject().FindChild("Backdrop")->GetComponent<engine::Image>();
    // Strictly between 0 and 1: the backdrop has to darken the screen behind it without hiding it.
    EXPECT_LT(backdrop->GetColor().a, 1.0f);
    EXPECT_GT(backdrop->GetColor().a, 0.0f);
    // The pop-up was opened with a total of 8, so 4 fills half of the bar.
    loading->RefreshPopUp(4.0f);
    EXPECT_FLOAT_EQ(bar->GetComponent<engine::Image>()->FillAmount(), 0.5f);
}

// At start the pop-up that loads the menu opens over the start screen while that screen still
// shows: its bar must land on the start screen's bar, not across the game's title.
TEST(EntryScreensTest, TheMenuLoadingBarOpensOverTheStartBarAndClearOfTheTitle) {
    engine::Engine engine;
    uitest::UIScreen screen(engine);
    UITemplates::Register(engine.GetTemplates());
    // The loading screen's template is available here through UITemplates::Register alone. The
    // object stays up while the pop-up opens, which is the overlap being tested.
    engine::Object* start = engine.Instantiate(EntryTemplates::kLoadingScreen);
    ASSERT_NE(start, nullptr);
    auto* popUps = engine.Instantiate(PopUpManager::kTypeName)->GetComponent<PopUpManager>();
    LoadingPopUpController* loading = popUps->ShowLoadingPopUp(8.0f);
    ASSERT_NE(loading, nullptr);
    // Finds a child by path and returns its rectangle. A missing child is reported with EXPECT
    // because ASSERT would return without a value, which a lambda with a result cannot do; an
    // empty rectangle then lets the test go on.
    const auto rectOf = [](engine::Object& root, const char* path) {
        engine::Object* child = root.FindChild(path);
        EXPECT_NE(child, nullptr) << path;
        return child != nullptr ? child->GetComponent<engine::RectTransform>()->ScreenRect() : engine::UIRect{};
    };
    const engine::UIRect popUpBar = rectOf(loading->GetObject(), "Backdrop/BarTrack");
    // The strict comparisons mean that rectangles which merely share an edge do not overlap: one
    // ending at 100 and one starting at 100 are clear of each other.
    const auto overlaps = [](const engine::UIRect& a, const engine::UIRect& b) {
        return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
    };
    EXPECT_FALSE(overlaps(rectOf(*start, "Title"), popUpBar));
    EXPECT_FALSE(overlaps(rectOf(*start, "Subtitle"), popUpBar));
    const engine::UIRect startBar = rectOf(*start, "BarTrack");
    // Two opposite corners inside an upright rectangle put the whole start bar inside it.
    EXPECT_TRUE(popUpBar.Contains({startBar.xMin, startBar.yMin}) && popUpBar.Contains({startBar.xMax, startBar.yMax}))
        << "the start bar shows beside the pop-up's";
}

}  // namespace
