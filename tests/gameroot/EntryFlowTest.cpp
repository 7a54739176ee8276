/*
 * Plays the game in the headless engine from start-up to battle and checks what appears on the
 * way: the loading bar, the menu carousel, the scenario list and a start scenario given in
 * advance. EntryFlowRun owns the engine and prepares the static settings; a test then loads a
 * scene and lets RunUntil advance frames until a condition holds. The static queries fetch the
 * game's singletons afresh on each call, since a scene change can remove them. Clicks are only
 * queued, so they need further frames to take effect.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/RewardType.h"
#include "progression/PlayerManager.h"

#include "common/CommonExtensions.h"

#include "common/ManagersContentSetup.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "flow/GameManager.h"
#include "gameroot/GameScenes.h"
#include "gameroot/GameTemplates.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "ui/menu/CarouselScreen.h"
#include "ui/menu/MainMenuCarouselController.h"
#include "ui/menu/MainMenuCenterView.h"
#include "ui/popups/LoadingScreenView.h"
#include "ui/popups/PopUpManager.h"
#include "ui/popups/SelectScenarioPopUpController.h"

namespace {

// The shipped game started from the start-up scene on folders of this test's own: the official
// scenarios are extracted from the package the build makes.
class EntryFlowRun {
public:
    // The folders go into the environment before the singletons are reset and the scenes
    // registered, so whatever looks them up from there on finds the scratch folder. The start
    // scenario is set even when it is empty, which replaces a value left by an earlier run.
    explicit EntryFlowRun(const std::string& startScenario = {}) {
        environment_.Set("CORVANE_DATA_HOME", (folder_ / "data").string());
        environment_.Set("CORVANE_CONFIG_HOME", (folder_ / "config").string());
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
        GameScenes::SetStartScenario(startScenario);
        GameScenes::Register(engine);
    }
    // The start scenario and both content singletons are static and outlive this object. Without
    // this clean-up the next test in the same process would begin with this run's state.
    ~EntryFlowRun() {
        GameScenes::SetStartScenario({});
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
    }

    void Start() { engine.GetScenes().LoadScene(GameScenes::kStartupSceneIndex); }

    // Ticks until done() holds, calling watch() after every frame; false when it never does.
    bool RunUntil(const std::function<bool()>& done, const std::function<void()>& watch = {}, int limit = 60 * 40) {
        // The condition is tested before each tick, so one that already holds costs no frame, and
        // once more after the loop, so the last tick counts too. With a condition that is always
        // false this becomes a plain wait: a limit of 10 gives exactly 10 ticks, and the false
        // result is ignored.
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            engine.Tick();
            if (watch) watch();
        }
        return done();
    }

    // Falls back to NO_SET while there is no game manager, so it can be polled from the first
    // frame on.
    static SceneLabel Scene() {
        const GameManager* game = GameManager::Instance();
        return game != nullptr ? game->ActualSetScene() : SceneLabel::NO_SET;
    }
    // Null both when there is no pop-up manager and when the current pop-up is of another type,
    // because the cast then fails.
    static SelectScenarioPopUpController* List() {
        const PopUpManager* popUps = PopUpManager::Instance();
        return popUps != nullptr ? dynamic_cast<SelectScenarioPopUpController*>(popUps->CurrentPopUp()) : nullptr;
    }
    // The battle of that folder is on: the game scene is active and its scenario loaded.
    static bool InBattle(const std::string& folder) {
        const ScenariosManager* scenarios = ScenariosManager::Instance();
        return Scene() == SceneLabel::GAME && scenarios != nullptr && scenarios->IsBattleRunning() &&
               scenarios->CurrentScenarioDirectoryName() == folder;
    }
    // A null screen counts as not shown. A positive check therefore also proves that the screen
    // exists, while a negative one does not.
    static bool Shown(const CarouselScreen* screen) {
        return screen != nullptr && screen->GetObject().ActiveInHierarchy();
    }
    // The menu's carousel is on its centre screen with the side screens laid out and hidden.
    static bool MenuSettled() {
        const MainMenuCarouselController* carousel = MainMenuCarouselController::Instance();
        return Scene() == SceneLabel::MAIN_MENU && carousel != nullptr &&
               carousel->SelectedScreen() == MainMenuCarouselController::ScreenType::MAIN_SCREEN &&
               Shown(carousel->centerScreeen) && !Shown(carousel->rightScreeen) && !Shown(carousel->leftScreeen);
    }
    // The caller has to tick the engine afterwards for the click to be handled. A failed assertion
    // in here returns from this helper only; the test itself carries on.
    void Click(const engine::RectTransform& rect) {
        auto* input = dynamic_cast<engine::HeadlessInputBackend*>(&engine.GetInputBackend());
        ASSERT_NE(input, nullptr);
        input->QueueClick(rect.ScreenRect().Center());
    }

    engine::Engine engine;

private:
    ScratchFolder folder_;
    ScopedEnvironment environment_;
};

TEST(EntryFlowTest, TheLoadingScreenFillsThenTheMenuSlidesFromItsCentreAndTheScenarioListStartsATappedScenario) {
    EntryFlowRun run;
    run.Start();
    // No frame has run yet, so this relies on LoadScene having built the start-up scene by the
    // time it returns.
    auto* screen = run.engine.FindObjectOfType<LoadingScreenView>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->preloader, nullptr) << "the loading screen reads the start-up scene's preloader";
    ASSERT_NE(screen->fillBar, nullptr);
    const engine::Image* bar = screen->fillBar;
    std::vector<float> fills;
    bool fellBack = false;
    ASSERT_TRUE(run.RunUntil([] { return EntryFlowRun::Scene() == SceneLabel::MAIN_MENU; },
                             [&] {
                                 // The bar belongs to the loading screen, so its pointer is read
                                 // only in frames where such a screen is still found.
                                 if (run.engine.FindObjectOfType<LoadingScreenView>() == nullptr) return;
                                 // Compares with the previous frame's value and allows 1e-6 for
                                 // rounding: 0.5 after 0.5000001 is no step back, 0.4 after 0.5
                                 // is. The flag stays set once raised.
                                 if (!fills.empty() && bar->FillAmount() + 1e-6f < fills.back()) fellBack = true;
                                 fills.push_back(bar->FillAmount());
                             }));
    ASSERT_FALSE(fills.empty());
    EXPECT_FALSE(fellBack) << "the bar only grows";
    // The first entry was taken after the first tick, so the bar has to start near empty and not
    // jump ahead.
    EXPECT_LT(fills.front(), 0.2f);
    EXPECT_GT(fills.back(), 0.99f) << "full once every manager has reported";

    // The menu opens on its centre screen, the side screens laid out beside it and hidden.
    ASSERT_TRUE(run.RunUntil([] { return EntryFlowRun::MenuSettled(); }, {}, 60 * 3));
    MainMenuCarouselController* carousel = MainMenuCarouselController::Instance();
    EXPECT_EQ(carousel->SelectedScreen(), MainMenuCarouselController::ScreenType::MAIN_SCREEN);
    EXPECT_EQ(EntryFlowRun::List(), nullptr) << "the menu itself offers no pop-up";
    const auto* center = run.engine.FindObjectOfType<MainMenuCenterView>();
    ASSERT_NE(center, nullptr);
    ASSERT_NE(center->playButton, nullptr);

    // Play slides the strip to the level select, which stays alone in view.
    run.RunUntil([] { return false; }, {}, 10);
    run.Click(*center->playButton->GetComponent<engine::RectTransform>());
    // Waiting for the transition to end would not be enough: before the queued click is handled no
    // slide is running, and that test would pass at once. Requiring the centre screen to be hidden
    // makes the wait last until the slide has really taken place.
    ASSERT_TRUE(run.RunUntil(
        [carousel] { return !carousel->IsInTransition() && !EntryFlowRun::Shown(carousel->centerScreeen); }, {},
        60 * 2));
    EXPECT_EQ(carousel->SelectedScreen(), MainMenuCarouselController::ScreenType::LVL_SELECT_SCREEN);
    EXPECT_TRUE(EntryFlowRun::Shown(carousel->rightScreeen));

    // A player who has won the first two scenarios, so the third one is open.
    {
        const std::vector<ScenarioInfo>& campaign = ScenariosContentSettings::Instance().ScenariosCollection();
        ASSERT_GE(campaign.size(), 3u);
        ASSERT_NE(PlayerManager::Instance(), nullptr);
        for (std::size_t i = 0; i < 2; ++i) {
            PlayerManager::Instance()->Wallet().AddFinishedLvl(campaign[i].ScenarioId(), 60000.0f,
                                                               RewardType::ONE_STAR);
        }
    }

    // The scenario list, as the lose pop-up opens it, offers every scenario under its name.
    PopUpManager* popUps = PopUpManager::Instance();
    ASSERT_NE(popUps, nullptr);
    ASSERT_NE(popUps->ShowScenarioSelectPopUp(), nullptr);
    ASSERT_NE(EntryFlowRun::List(), nullptr);
    SelectScenarioPopUpView* view = EntryFlowRun::List()->ScenarioView();
    ASSERT_NE(view, nullptr);
    run.RunUntil([] { return false; }, {}, 2);
    const std::vector<ScenarioInfo>& catalogue = ScenariosContentSettings::Instance().ScenariosCollection();
    ASSERT_EQ(catalogue.size(), 12u);
    ASSERT_EQ(view->SpawnedScenariosCollection.size(), catalogue.size());
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        EXPECT_EQ(view->SpawnedScenariosCollection[i]->CachedInfo().ScenarioId(), catalogue[i].ScenarioId()) << i;
    }
    // The entry shows the scenario's name from the text files, in the language the game started in.
    const std::string thirdName = CommonExtensions::Localize(catalogue[2].ScenarioNameKey());
    // Rules out a lookup that merely hands back the key. The next check could not notice that, as
    // it would compare the key with itself if the entry did the same.
    EXPECT_NE(thirdName, catalogue[2].ScenarioNameKey()) << "the name key has a text";
    // Entries are numbered from 1, so index 2 carries the prefix "3. ".
    EXPECT_EQ(view->SpawnedScenariosCollection[2]->scenarioName->GetText(), "3. " + thirdName);

    // Let the list's fade-in finish, then tap the third entry.
    run.RunUntil([] { return false; }, {}, 30);
    const auto* third = view->SpawnedScenariosCollection[2]->GetComponent<engine::RectTransform>();
    ASSERT_NE(third, nullptr);
    run.Click(*third);
    ASSERT_TRUE(run.RunUntil([] { return EntryFlowRun::InBattle("Scenario03"); }));
    EXPECT_EQ(EntryFlowRun::List(), nullptr) << "the list closed when the battle was chosen";
}

TEST(EntryFlowTest, AStartScenarioGoesStraightIntoItsBattleAndWithAnUnknownOneTheMenuStays) {
    // One start value with its expected outcome: playable selects which branch below checks the
    // run, and logged must turn up in the log in either case.
    struct StartCase {
        const char* folder;
        bool playable;
        const char* logged;
    };
    const StartCase cases[] = {
        {"Scenario05", true, "Starting the scenario Scenario05"},
        {"Nowhere", false, "Start scenario \"Nowhere\" is not one of the official scenarios; staying in the main menu"},
        {"../Scenario05", false,
         "Start scenario \"../Scenario05\" is not one of the official scenarios; staying in the main menu"},
    };
    for (const StartCase& start : cases) {
        SCOPED_TRACE(start.folder);
        // Declared before the run, so messages logged while the scenes are being registered are
        // captured as well.
        engine::LogCapture log;
        EntryFlowRun run(start.folder);
        run.Start();
        bool listSeen = false;
        // Remembers a sighting for good, so a list that is open for a single frame still fails the
        // checks below.
        const auto watch = [&listSeen] { listSeen = listSeen || EntryFlowRun::List() != nullptr; };
        if (start.playable) {
            ASSERT_TRUE(run.RunUntil([&] { return EntryFlowRun::InBattle(start.folder); }, watch));
            EXPECT_FALSE(listSeen) << "the list is not offered on the way";
            EXPECT_EQ(MainMenuCarouselController::Instance(), nullptr) << "the menu went with its scene";
        } else {
            ASSERT_TRUE(run.RunUntil([&log, &start] { return log.Contains(start.logged); }, watch));
            // The log line may come before a pop-up would open, so 30 more frames are watched
            // before the menu is judged.
            run.RunUntil([] { return false; }, watch, 30);
            EXPECT_EQ(EntryFlowRun::Scene(), SceneLabel::MAIN_MENU);
            ASSERT_TRUE(EntryFlowRun::MenuSettled()) << "the menu shows its centre screen";
            EXPECT_FALSE(listSeen) << "the scenario list is no longer the menu";
        }
        EXPECT_TRUE(log.Contains(start.logged));
        // The run is still alive here, so an empty value comes from the game having used it up and
        // not from the destructor.
        EXPECT_TRUE(GameScenes::StartScenario().empty()) << "the start scenario is used once";
    }
}

TEST(EntryFlowTest, AGameSceneStartedWithItsOwnGameManagerAndNoScenarioOffersTheList) {
    EntryFlowRun run;
    // Start is not called in this test, so no start-up scene is loaded before the game scene. The
    // index is looked up by label and then registered with a builder that creates just the game
    // manager.
    const ManagersContentSetup* content = ManagersContentSetup::Instance();
    ASSERT_NE(content, nullptr);
    const int gameIndex = content->GetSceneIndexByLabel(SceneLabel::GAME);
    ASSERT_GE(gameIndex, 0);
    // A game scene that carries its own game manager, as one opened directly does.
    run.engine.GetScenes().RegisterScene(gameIndex, "GameWithManager",
                                         [](engine::Engine& built) { built.Instantiate(GameTemplates::kGameManager); });
    run.engine.GetScenes().LoadScene(gameIndex);
    // The list has to open by itself within 10 frames, as no click is sent and no start scenario
    // is set.
    ASSERT_TRUE(run.RunUntil([] { return EntryFlowRun::List() != nullptr; }, {}, 10));
    EXPECT_EQ(EntryFlowRun::Scene(), SceneLabel::GAME);
    EXPECT_EQ(EntryFlowRun::List()->ScenarioView()->SpawnedScenariosCollection.size(), 12u);
}

}  // namespace
