/*
 * Drives the shipped game through a new player's first steps and checks what the screens show
 * against the player's wallet and the campaign's settings. Small readers turn widgets into plain
 * values such as words, star counts and seconds, and the steps combine them with taps, holds and
 * waits made through JourneyGame. Two long steps win the first two scenarios and buy the first
 * upgrade; the second needs the K-points from those wins. Steps return nothing and hand results
 * back by reference, since a fatal assertion only returns from its own function; callers wrap each
 * such step so that they stop too.
 */
#include "screens/journey/JourneySteps.h"

#include <algorithm>
#include <initializer_list>
#include <typeinfo>

#include <fmt/format.h>

#include "common/Constants.h"
#include "content/TutorialManager.h"
#include "engine/widgets/Image.h"
#include "progression/PlayerManager.h"
#include "ui/battle/TopPanelUIView.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/SizeButton.h"
#include "ui/menu/MainMenuLvlSelectTopPanel.h"
#include "ui/menu/MainMenuTechnologyTreeTopPanel.h"
#include "ui/menu/MainMenuTechnologyTreeView.h"
#include "ui/menu/ScenarioUIAvailableState.h"
#include "ui/menu/ScenarioUILockedState.h"
#include "ui/menu/ScenarioUIPassedState.h"
#include "ui/menu/ScenarioUISavedState.h"
#include "ui/menu/UpgradeInfoBox.h"
#include "ui/menu/UpgradeVisualizationState.h"
#include "ui/menu/UpgradesTreePanelView.h"
#include "ui/popups/BattleSummaryChart.h"
#include "ui/popups/StarsDisplayElement.h"
#include "ui/popups/StartElementInfo.h"
#include "ui/popups/WinPopUpController.h"

namespace journey {

namespace {

// How a level-select node looks to the player, in one word.
std::string LookOf(const ScenarioUIElement& element) {
    // The null test has to come first, because typeid on a dereferenced null pointer throws. The
    // available state is matched by its exact type, so a state derived from it that none of the
    // casts above catches reads "other" and fails a comparison instead of passing as "available".
    const Corvane::GUI::LvlSelect::ScenarioUIState* state = element.CurrentState();
    if (state == nullptr) return "none";
    if (dynamic_cast<const Corvane::GUI::LvlSelect::ScenarioUILockedState*>(state) != nullptr) return "locked";
    if (dynamic_cast<const Corvane::GUI::LvlSelect::ScenarioUIPassedState*>(state) != nullptr) return "passed";
    if (dynamic_cast<const Corvane::GUI::LvlSelect::ScenarioUISavedState*>(state) != nullptr) return "saved";
    if (typeid(*state) == typeid(Corvane::GUI::LvlSelect::ScenarioUIAvailableState)) return "available";
    return "other";
}

}  // namespace

// Looks the manager up on each call, so the reference belongs to the player manager of the running
// game. A player manager must exist, as the pointer is used unchecked.
PlayerData::PlayerWallet& Wallet() { return PlayerManager::Instance()->Wallet(); }

// The order of this list matters: the steps use one index for a scenario here, for its row in the
// level select and for its record in the wallet.
const std::vector<ScenarioInfo>& Campaign() { return ScenariosContentSettings::Instance().ScenariosCollection(); }

// An object that carries the key but has no text is passed over and the search goes on. When
// nothing matches, a message naming the key comes back, so the caller's comparison fails with a
// readable reason.
std::string TextOfKey(const engine::Object& root, const std::string& key) {
    for (const LocalizedText* localized : root.GetComponentsInChildren<LocalizedText>(true)) {
        if (localized->LocalizedKey() != key) continue;
        if (const auto* text = localized->GetObject().GetComponent<engine::Text>()) return text->GetText();
    }
    return "(no text of " + key + ")";
}

// Gives one word per row in row order, so the result compares directly with ExpectedLooks.
std::vector<std::string> Looks(const MainMenuLvlSelectView& view) {
    std::vector<std::string> looks;
    for (const auto* row : view.SpawnedRowsCollection) looks.push_back(LookOf(*row->scenarioElement));
    return looks;
}

// Starts with the whole campaign locked, then overwrites the front. With five scenarios, a call
// with 2 and "available" gives passed, passed, available, locked, locked. The count must be
// smaller than the campaign's size, because the entry after the passed ones is written without a
// bounds check; a fully finished campaign cannot be described this way.
std::vector<std::string> ExpectedLooks(int passed, const std::string& next) {
    std::vector<std::string> looks(Campaign().size(), "locked");
    for (int i = 0; i < passed; ++i) looks[static_cast<std::size_t>(i)] = "passed";
    looks[static_cast<std::size_t>(passed)] = next;
    return looks;
}

// A hidden star display counts as no stars, whatever sprites its images hold. Otherwise a star is
// lit when it carries the available sprite, so the count runs from 0 to 3.
int LitStars(const ScenarioUIElement& element) {
    const StarsDisplayElement* stars = element.starsDisplayer;
    if (!stars->GetObject().ActiveInHierarchy()) return 0;
    int lit = 0;
    for (const engine::Image* star : {stars->firstStar, stars->secondStar, stars->thirdStar}) {
        if (star->Sprite() == stars->availableStarSprite) ++lit;
    }
    return lit;
}

std::string NameShown(const ScenarioUIElement& element) {
    return element.scenarioName->GetObject().GetComponent<engine::Text>()->GetText();
}

// Gives -1 when the wallet has no finished record, which keeps an unfinished scenario apart from a
// finished one with zero stars. An index past the campaign throws.
int RecordedStars(std::size_t index) {
    const PlayerData::PlayerLvlInfo* record = Wallet().GetFinishedLvl(Campaign().at(index).ScenarioId());
    return record != nullptr ? static_cast<int>(record->RewardStars()) : -1;
}

// Reads exactly two digits, a colon and two digits: "02:35" gives 2 * 60 + 35 = 155. A text of
// another length, such as "100:00", or without the colon in third place gives -1, which callers
// catch by comparing with zero. Letters in place of the digits make std::stoi throw.
int SecondsOf(const std::string& text) {
    if (text.size() != 5 || text[2] != ':') return -1;
    return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
}

// Must start with the menu resting on its centre screen, where the play button can be tapped. The
// view is handed back only after the slide, so the caller's pointer is unchanged if an earlier
// check fails.
void OpenLevelSelect(JourneyGame& game, MainMenuLvlSelectView*& view) {
    MainMenuCenterView* center = game.Center();
    ASSERT_NE(center, nullptr);
    ASSERT_NO_FATAL_FAILURE(game.SlideWith(center->playButton, Screen::LVL_SELECT_SCREEN));
    view = game.engine->FindObjectOfType<MainMenuLvlSelectView>();
    ASSERT_NE(view, nullptr);
    const std::size_t count = Campaign().size();
    // Both conditions are needed: the row count may be reached while the view is still building,
    // and a view that is not building may hold too few rows. The wait ends after 120 frames.
    ASSERT_TRUE(game.RunUntil(
        [view, count] { return !view->IsBuilding() && view->SpawnedRowsCollection.size() == count; }, 120))
        << "one node per scenario of the campaign";
    game.Frames(10);
}

// Compares three places that must agree: the stars lit on the nodes, the wallet's total and the
// header's text. Each scenario can give three stars, so 4 stars in a campaign of ten must read
// "4/30".
void CheckStarTotal(JourneyGame& game, const MainMenuLvlSelectView& view) {
    const auto* header = game.engine->FindObjectOfType<MainMenuLvlSelectTopPanel>();
    ASSERT_NE(header, nullptr);
    int lit = 0;
    for (const auto* row : view.SpawnedRowsCollection) lit += LitStars(*row->scenarioElement);
    EXPECT_EQ(lit, Wallet().GetPlayerTotalStars());
    EXPECT_EQ(header->starsInfo->GetText(),
              fmt::format("{}/{}", Wallet().GetPlayerTotalStars(), 3 * Campaign().size()));
}

// Only the widget's centre is tested, which is also the point that Tap presses; a node clipped at
// its edge still counts as visible. Both sides are in the interface's reference coordinates, not
// window pixels. A viewport without a rectangle gives false.
bool InViewport(const engine::Component& widget, const engine::Object& viewport) {
    const auto* area = viewport.GetComponent<engine::RectTransform>();
    return area != nullptr && area->ScreenRect().Contains(JourneyGame::CentreOf(widget));
}

// The node must already be in view, since nothing here scrolls the path. The content's parent
// serves as the viewport. Reaching the battle is judged by the scenario's folder name, so starting
// a different scenario fails the step.
void StartFromLevelSelect(JourneyGame& game, const MainMenuLvlSelectView& view, std::size_t index) {
    const ScenarioUIElement& element = *view.SpawnedRowsCollection.at(index)->scenarioElement;
    ASSERT_TRUE(InViewport(*element.button, *view.scenariosContent->GetObject().Parent()))
        << "the node is in the part of the path the player sees";
    ASSERT_NO_FATAL_FAILURE(game.Tap(*element.button));
    const std::string folder = Campaign().at(index).ScenarioDirectoryName();
    ASSERT_TRUE(game.RunUntil([&folder] { return JourneyGame::InBattle(folder); })) << folder << " starts";
}

// The K-points must be read before the battle and the clock text as soon as it ends; by the time
// the dialog is up, the wallet already holds the payment. The view is handed back so that the
// caller can go on to use the dialog's buttons.
void CheckWinDialog(JourneyGame& game, std::size_t index, int kPointsBefore, const std::string& clockAtWin,
                    WinPopUpVIew*& view) {
    ASSERT_TRUE(game.RunUntil([] { return JourneyGame::Current<WinPopUpController>() != nullptr; }, 60 * 5))
        << "the win dialog follows the win";
    WinPopUpController* win = JourneyGame::Current<WinPopUpController>();
    view = win->WinView();
    ASSERT_NE(view, nullptr);
    game.Frames(30);
    EXPECT_EQ(TextOfKey(view->GetObject(), "GUI_WIN_TITLE"), JourneyGame::Localized("GUI_WIN_TITLE"));
    for (const engine::Component* shown : std::initializer_list<const engine::Component*>{
             view->mainTimeText, view->devTimeText, view->kPointsValueText, view->firstStarElement,
             view->secondStarElement, view->thirdStarElement, view->summaryChartArea, view->exitButton,
             view->nextLvlButton}) {
        EXPECT_TRUE(JourneyGame::Seen(*shown)) << shown->GetObject().Name() << " is shown";
    }
    const std::string shownTime = view->mainTimeText->GetText();
    // Only the first five characters of the battle clock are compared, which is the minutes and
    // seconds form that SecondsOf reads.
    EXPECT_EQ(clockAtWin.substr(0, 5), shownTime) << "the time is the battle clock's at the end";
    EXPECT_GE(SecondsOf(view->devTimeText->GetText()), 0) << view->devTimeText->GetText();

    const int stars = RecordedStars(index);
    EXPECT_GE(stars, 1) << "a win on the pointer earns a star";
    std::vector<int> thresholds;
    int lit = 0;
    bool litAfterUnlit = false;
    // Here lit counts the stars unlocked before this one, and the size of thresholds less one is
    // this star's index. If the first star is locked and the second unlocked, the second sees 0 <
    // 1 and sets the flag.
    for (const StartElementInfo* star : {view->firstStarElement, view->secondStarElement, view->thirdStarElement}) {
        thresholds.push_back(SecondsOf(star->timeText->GetText()));
        if (star->IsUnlocked()) {
            litAfterUnlit = litAfterUnlit || lit < static_cast<int>(thresholds.size()) - 1;
            ++lit;
        }
        EXPECT_EQ(star->starImageRoot->Sprite(), star->IsUnlocked() ? star->unlockedIco : star->lockedIco);
    }
    EXPECT_EQ(lit, stars) << "the dialog lights the stars the record holds";
    EXPECT_FALSE(litAfterUnlit) << "stars light from the first";
    EXPECT_GE(thresholds[0], thresholds[1]) << "the first star has the longest time";
    EXPECT_GE(thresholds[1], thresholds[2]);
    EXPECT_GT(thresholds[2], 0);
    // With lit stars unlocked from the first, lit is also the index of the first star missed. For
    // limits of 180, 120 and 90 seconds and two stars lit, the time must be over 90. The test is
    // strict, so a time equal to the limit should have earned the star. With all three lit there
    // is no next limit to index.
    if (lit < 3) {
        EXPECT_GT(SecondsOf(shownTime), thresholds[static_cast<std::size_t>(lit)]) << "the next star was too slow";
    }

    // The payment is worked out from the wallet rather than read from the dialog, so the dialog's
    // figure is checked against what really arrived.
    const int paid = Wallet().KPointsAmmount() - kPointsBefore;
    EXPECT_GT(paid, 0) << "a win pays K-points";
    EXPECT_EQ(view->kPointsValueText->GetText(), std::to_string(paid)) << "the dialog shows what the win paid";

    const auto* chart = view->summaryChartArea->GetObject().GetComponent<BattleSummaryChart>();
    ASSERT_NE(chart, nullptr) << "the summary chart is shown";
    EXPECT_TRUE(chart->Timeline().HasEnded());
    EXPECT_GT(chart->Timeline().SampleCount(), 10U) << "sampled over the battle";
}

// The clock text is read straight after the win, before the wait for the dialog, so that it can be
// compared with the time shown there. It is set only when the battle was won.
void WinTheBattle(JourneyGame& game, std::string& clockAtWin) {
    EXPECT_TRUE(JourneyGame::ClockCounts());
    int orders = 0;
    ASSERT_TRUE(game.PlayToTheEnd(&orders)) << "won after " << orders << " orders";
    // PlayToTheEnd counts a drag only if the sender's charge dropped, so this shows that the
    // player's input reached the battle and the win did not come without it.
    EXPECT_GT(orders, 3) << "the drags sent charge";
    const auto* panel = game.engine->FindObjectOfType<TopPanelUIView>();
    ASSERT_NE(panel, nullptr);
    clockAtWin = panel->timeCounterText->GetText();
}

// Needs a player with no stars and the gameplay tutorial unread. It ends on the level select, not
// on the centre screen, so LeaveLevelSelect or a restart must come before a step that begins with
// ReachMenu, which waits for the centre screen but does not slide there.
void PlayTheFirstTwoScenarios(JourneyGame& game) {
    ASSERT_NO_FATAL_FAILURE(game.ReachMenu());
    MainMenuCenterView* center = game.Center();
    EXPECT_EQ(JourneyGame::LabelOf(center->playButton), "PLAY") << "a new player's game speaks English";
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr) << "nothing stands over the menu";

    MainMenuLvlSelectView* levels = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenLevelSelect(game, levels));
    EXPECT_EQ(Looks(*levels), ExpectedLooks(0, "available")) << "only the first scenario is open";
    const ScenarioUIElement& first = *levels->SpawnedRowsCollection[0]->scenarioElement;
    EXPECT_EQ(first.lvlIndexText->GetText(), "1");
    EXPECT_EQ(NameShown(first), JourneyGame::Localized(Campaign()[0].ScenarioNameKey()));
    EXPECT_FALSE(first.lockerIconObj->ActiveSelf());
    const ScenarioUIElement& second = *levels->SpawnedRowsCollection[1]->scenarioElement;
    EXPECT_EQ(NameShown(second), "???") << "a locked scenario hides its name";
    EXPECT_TRUE(second.lockerIconObj->ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(CheckStarTotal(game, *levels));
    EXPECT_EQ(Wallet().GetPlayerTotalStars(), 0);

    // A tap on a locked node does nothing.
    EXPECT_TRUE(InViewport(*second.button, *levels->scenariosContent->GetObject().Parent()));
    ASSERT_NO_FATAL_FAILURE(game.Tap(*second.button));
    game.Frames(30);
    EXPECT_TRUE(JourneyGame::MenuRestsOn(Screen::LVL_SELECT_SCREEN));

    ASSERT_NO_FATAL_FAILURE(StartFromLevelSelect(game, *levels, 0));
    ASSERT_TRUE(game.RunUntil([] { return JourneyGame::Current<TutorialPopUpController>() != nullptr; }, 120))
        << "the first battle starts with the gameplay tutorial";
    EXPECT_FALSE(JourneyGame::ClockCounts()) << "the battle waits while the player reads";
    ASSERT_NO_FATAL_FAILURE(game.ReadTutorialToTheEnd(TutorialType::GAMEPLAY_INTRO));
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr);
    EXPECT_TRUE(JourneyGame::ClockCounts()) << "the battle goes on once the tutorial is closed";

    // Taken after the tutorial and just before the fight, as the baseline from which
    // CheckWinDialog works out the payment.
    int kPoints = Wallet().KPointsAmmount();
    std::string clock;
    ASSERT_NO_FATAL_FAILURE(WinTheBattle(game, clock));
    WinPopUpVIew* win = nullptr;
    ASSERT_NO_FATAL_FAILURE(CheckWinDialog(game, 0, kPoints, clock, win));

    // The next button waits for its countdown; a tap before it does nothing.
    const WinPopUpController* winDialog = JourneyGame::Current<WinPopUpController>();
    // This part depends on the countdown still running after the frames CheckWinDialog has used,
    // so longer waits there could make the button usable too early for these checks.
    EXPECT_FALSE(win->nextLvlButton->IsInteractable());
    EXPECT_TRUE(win->nextLvlDelayTimeText->GetObject().ActiveInHierarchy());
    const int countdown = std::stoi(win->nextLvlDelayTimeText->GetText());
    EXPECT_GE(countdown, 1);
    EXPECT_LE(countdown, 5);
    EXPECT_EQ(JourneyGame::LabelOf(win->nextLvlButton), JourneyGame::Localized("GUI_WIN_NEXT"));
    // Tap requires the button to be visible and on top, not interactable, so the press really
    // reaches the waiting button.
    ASSERT_NO_FATAL_FAILURE(game.Tap(*win->nextLvlButton));
    game.Frames(30);
    EXPECT_EQ(JourneyGame::Current<WinPopUpController>(), winDialog) << "the early tap was ignored";
    EXPECT_EQ(ScenariosManager::Instance()->CurrentScenarioDirectoryName(), Campaign()[0].ScenarioDirectoryName());
    // The countdown was seen to start from at most 5, so six seconds' worth of frames leaves a
    // margin of one second.
    ASSERT_TRUE(game.RunUntil([win] { return win->nextLvlButton->IsInteractable(); }, 60 * 6));
    EXPECT_FALSE(win->nextLvlDelayTimeText->GetObject().ActiveInHierarchy()) << "the countdown is gone";
    ASSERT_NO_FATAL_FAILURE(game.Tap(*win->nextLvlButton));
    const std::string secondFolder = Campaign()[1].ScenarioDirectoryName();
    ASSERT_TRUE(game.RunUntil([&secondFolder] { return JourneyGame::InBattle(secondFolder); }));

    // The second battle: no tutorial any more; won, then back to the menu.
    game.Frames(60);
    // The sixty frames before this give a tutorial time to appear; checked at once, the absence of
    // a pop-up would prove little.
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr) << "a read tutorial is not shown again";
    // Read again because the first win has already paid; the old baseline would count both
    // payments as one.
    kPoints = Wallet().KPointsAmmount();
    ASSERT_NO_FATAL_FAILURE(WinTheBattle(game, clock));
    ASSERT_NO_FATAL_FAILURE(CheckWinDialog(game, 1, kPoints, clock, win));
    EXPECT_EQ(JourneyGame::LabelOf(win->exitButton), JourneyGame::Localized("GUI_MENU_MAIN_MENU"));
    ASSERT_NO_FATAL_FAILURE(game.Tap(*win->exitButton));
    ASSERT_NO_FATAL_FAILURE(game.ReachMenu());

    // The menu was left for two battles, so the view and its rows are looked up again and the
    // references taken before the first battle are not used.
    ASSERT_NO_FATAL_FAILURE(OpenLevelSelect(game, levels));
    EXPECT_EQ(Looks(*levels), ExpectedLooks(2, "available")) << "two finished, the third open";
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ScenarioUIElement& done = *levels->SpawnedRowsCollection[i]->scenarioElement;
        // A missing record reads -1, which no count of lit stars can equal, so this also proves
        // that the win was recorded.
        EXPECT_EQ(LitStars(done), RecordedStars(i)) << "the stars of the win";
        EXPECT_EQ(NameShown(done), JourneyGame::Localized(Campaign()[i].ScenarioNameKey()));
    }
    EXPECT_EQ(NameShown(*levels->SpawnedRowsCollection[2]->scenarioElement),
              JourneyGame::Localized(Campaign()[2].ScenarioNameKey()))
        << "the open third scenario shows its name";
    ASSERT_NO_FATAL_FAILURE(CheckStarTotal(game, *levels));
}

// Ends with the strip at rest on the centre screen, which is the state ReachMenu waits for.
void LeaveLevelSelect(JourneyGame& game) {
    const auto* header = game.engine->FindObjectOfType<MainMenuLvlSelectTopPanel>();
    ASSERT_NE(header, nullptr);
    ASSERT_NO_FATAL_FAILURE(game.SlideWith(header->backButton, Screen::MAIN_SCREEN));
}

// The pattern is a translated text known only when the game runs, so fmt::runtime is needed to
// skip the compile-time check. A translation with a malformed placeholder throws here.
std::string Formatted(const char* key, int value) {
    return fmt::format(fmt::runtime(JourneyGame::Localized(key)), value);
}

UpgradeState StateOf(const UpgradesGUI::UpgradeVisualizationElement& element) {
    return element.BehaviorState()->Kind();
}

// Needs the menu to come to rest on its centre screen, enough K-points for one upgrade point, no
// upgrade points or upgrades yet, and the tree's tutorial unread. It hands back the id of the
// upgrade bought, for later checks, and ends on the centre screen.
void BuyTheFirstUpgrade(JourneyGame& game, int& boughtId) {
    ASSERT_NO_FATAL_FAILURE(game.ReachMenu());
    MainMenuCenterView* center = game.Center();
    EXPECT_EQ(JourneyGame::LabelOf(center->upgradesButton), JourneyGame::Localized("GUI_MAIN_MENU_UPGRADES"));
    ASSERT_NO_FATAL_FAILURE(game.SlideWith(center->upgradesButton, Screen::UPGRADE_SCREEN));
    ASSERT_TRUE(game.RunUntil([] { return JourneyGame::Current<TutorialPopUpController>() != nullptr; }, 120))
        << "the tree's tutorial greets a first visit";
    ASSERT_NO_FATAL_FAILURE(game.ReadTutorialToTheEnd(TutorialType::MENU_TECHNOLOGY_TREE));
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr);

    const auto* shop = game.engine->FindObjectOfType<MainMenuTechnologyTreeView>();
    const auto* header = game.engine->FindObjectOfType<MainMenuTechnologyTreeTopPanel>();
    auto* tree = game.engine->FindObjectOfType<UpgradesGUI::UpgradesTreePanelView>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(header, nullptr);
    ASSERT_NE(tree, nullptr);
    ASSERT_FALSE(tree->SpawnedUpgradesCollection.empty()) << "the tree is built";
    TechnologyTreeManager* technologies = TechnologyTreeManager::Instance();
    ASSERT_NE(technologies, nullptr);

    const int kPoints = Wallet().KPointsAmmount();
    // Kept from before the purchase, because the manager's answer goes up once a point is bought
    // and the checks below need the price actually paid.
    const int price = technologies->GetNextUPCost();
    EXPECT_EQ(header->currentKPointsText->GetText(), Formatted("GUI_TREE_K_POINTS", kPoints));
    EXPECT_EQ(shop->availableUpgradesInfoText->GetText(), Formatted("GUI_AVAILABLE_UPGRADES", 0));
    EXPECT_EQ(shop->upgradePointsPriceText->GetText(), Formatted("GUI_TREE_PRICE", price));
    ASSERT_GE(kPoints, price) << "two wins pay for the first upgrade point";
    EXPECT_EQ(shop->upgradePointsPriceText->GetColor(), engine::Color::White()) << "a price the player can pay";
    // Run while the wallet holds no point, this gives the starting state: the available upgrades
    // found after the purchase can then be put down to the new point.
    for (const auto& [id, element] : tree->SpawnedUpgradesCollection) {
        EXPECT_NE(StateOf(*element), UpgradeState::AVAILABLE) << id << ": nothing to buy without a point";
        EXPECT_NE(StateOf(*element), UpgradeState::OWNED) << id;
    }

    ASSERT_NO_FATAL_FAILURE(game.Tap(*shop->buyUpgradePointButton));
    game.Frames(20);
    EXPECT_EQ(Wallet().UpgradePointsAmmount(), 1);
    EXPECT_EQ(Wallet().KPointsAmmount(), kPoints - price);
    EXPECT_EQ(header->currentKPointsText->GetText(), Formatted("GUI_TREE_K_POINTS", kPoints - price));
    EXPECT_EQ(shop->availableUpgradesInfoText->GetText(), Formatted("GUI_AVAILABLE_UPGRADES", 1));
    EXPECT_EQ(shop->upgradePointsPriceText->GetText(), Formatted("GUI_TREE_PRICE", technologies->GetNextUPCost()));
    EXPECT_GT(technologies->GetNextUPCost(), price) << "the next point costs more";

    // The roots are now available; the player holds the first one that is on screen.
    UpgradesGUI::UpgradeVisualizationElement* chosen = nullptr;
    // The loop does not stop at the first match, so the glow is checked on each available upgrade
    // on screen while chosen keeps the first.
    for (const auto& [id, element] : tree->SpawnedUpgradesCollection) {
        if (StateOf(*element) == UpgradeState::AVAILABLE && element->GetObject().ActiveInHierarchy()) {
            EXPECT_TRUE(element->availableGlow->GetObject().ActiveInHierarchy()) << id << " glows";
            if (chosen == nullptr) chosen = element;
        }
    }
    ASSERT_NE(chosen, nullptr) << "an available upgrade is on screen";
    EXPECT_TRUE(InViewport(*chosen, *tree->technologyTreeContent->GetObject().Parent()))
        << "the tree opens on its roots";
    boughtId = chosen->CurrentUpgradeNode()->UpgradeId();
    std::vector<UpgradesGUI::UpgradeVisualizationElement*> children;
    // Collects the upgrades that list the chosen one among their requirements. This has to happen
    // before the purchase, while they are still locked, so that the same elements can be seen to
    // open afterwards.
    for (const auto& [id, element] : tree->SpawnedUpgradesCollection) {
        const std::vector<int>& parents = element->CurrentUpgradeNode()->RequiredUpgradesIds();
        if (std::find(parents.begin(), parents.end(), boughtId) == parents.end()) continue;
        EXPECT_EQ(StateOf(*element), UpgradeState::LOCKED) << id;
        EXPECT_TRUE(element->lockedIcon->ActiveSelf()) << id << " shows its locker";
        children.push_back(element);
    }
    ASSERT_FALSE(children.empty()) << "the bought upgrade leads on";

    // Held for a moment less than the purchase needs: nothing is bought.
    ASSERT_NO_FATAL_FAILURE(game.Hold(*chosen, Constants::BUY_UPGRADE_WAIT_TIME_S * 0.5f));
    const UpgradesGUI::UpgradeInfoBox& box = *tree->infoBox;
    EXPECT_EQ(box.ShownUpgrade(), chosen->CurrentUpgradeNode()) << "the press shows the upgrade";
    EXPECT_EQ(box.titleText->GetText(), JourneyGame::Localized(chosen->CurrentUpgradeNode()->NameKey()));
    EXPECT_EQ(box.bottomInfoText->GetText(), JourneyGame::Localized("GUI_UPGRADE_HOLD_BUY"));
    EXPECT_FALSE(Wallet().HasPlayerUpgrade(boughtId));
    EXPECT_EQ(Wallet().UpgradePointsAmmount(), 1);

    // The half-length press above must not count towards this one. The extra 0.3 seconds, 18
    // frames at the sixty per second Hold uses, keeps the press clear of the exact limit.
    ASSERT_NO_FATAL_FAILURE(game.Hold(*chosen, Constants::BUY_UPGRADE_WAIT_TIME_S + 0.3f));
    game.Frames(20);
    EXPECT_TRUE(Wallet().HasPlayerUpgrade(boughtId));
    EXPECT_EQ(Wallet().UpgradePointsAmmount(), 0);
    EXPECT_EQ(StateOf(*chosen), UpgradeState::OWNED);
    EXPECT_EQ(box.bottomInfoText->GetText(), JourneyGame::Localized("GUI_UPGRADE_OWNED"));
    EXPECT_EQ(shop->availableUpgradesInfoText->GetText(), Formatted("GUI_AVAILABLE_UPGRADES", 0));
    for (const UpgradesGUI::UpgradeVisualizationElement* child : children) {
        SCOPED_TRACE(child->CurrentUpgradeNode()->UpgradeId());
        EXPECT_EQ(StateOf(*child), UpgradeState::UNLOCKED) << "open, waiting for a point";
        EXPECT_FALSE(child->lockedIcon->ActiveSelf());
    }
    // Comparing the two conditions checks both directions at once: lines starting at the bought
    // upgrade must have the owned colour, and lines from other upgrades must not.
    for (const auto& line : tree->SpawnedLinesCollection) {
        EXPECT_EQ(line.line->color == tree->ownedLineColor, line.parentId == boughtId) << line.parentId;
    }

    // Back to the centre and to the tree again: the tutorial stays away.
    ASSERT_NO_FATAL_FAILURE(game.SlideWith(header->backButton, Screen::MAIN_SCREEN));
    ASSERT_NO_FATAL_FAILURE(game.SlideWith(game.Center()->upgradesButton, Screen::UPGRADE_SCREEN));
    game.Frames(60);
    // The first visit allowed up to 120 frames for the tutorial to open, so some frames have to
    // pass here too before its absence means anything.
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr) << "a read tutorial is not shown again";
    ASSERT_NO_FATAL_FAILURE(game.SlideWith(header->backButton, Screen::MAIN_SCREEN));
}

}  // namespace journey
