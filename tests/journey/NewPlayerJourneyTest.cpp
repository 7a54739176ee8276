/*
 * Plays the game through its own buttons, from the first menu over won battles, a bought upgrade
 * and a resumed save to a restart, and compares what the widgets show with what the managers hold.
 * Small readers turn widgets into words and numbers, larger steps build on them, and the tests at
 * the end chain the steps. A step relies on the screen the one before it left: the first two
 * battles end on the level select, the upgrade and settings steps on the centre screen. Steps
 * return void, as GoogleTest's ASSERT macros demand, so results travel through reference
 * parameters and callers wrap the calls in ASSERT_NO_FATAL_FAILURE to stop at the first failure.
 */
#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "common/Constants.h"
#include "content/AudioManager.h"
#include "content/LanguageManager.h"
#include "content/TutorialManager.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Image.h"
#include "journey/JourneyGame.h"
#include "progression/PlayerManager.h"
#include "progression/TechnologyTreeManager.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "ui/BattleSummaryChart.h"
#include "ui/GameMenuPopUpController.h"
#include "ui/GameMenuPopUpView.h"
#include "ui/InfoOKCancelPopUpController.h"
#include "ui/LocalizedText.h"
#include "ui/MainMenuLvlSelectTopPanel.h"
#include "ui/MainMenuLvlSelectView.h"
#include "ui/MainMenuTechnologyTreeTopPanel.h"
#include "ui/MainMenuTechnologyTreeView.h"
#include "ui/ScenarioUIAvailableState.h"
#include "ui/ScenarioUIElement.h"
#include "ui/ScenarioUILockedState.h"
#include "ui/ScenarioUIPassedState.h"
#include "ui/ScenarioUISavedState.h"
#include "ui/SettingsPopUpController.h"
#include "ui/SettingsPopUpView.h"
#include "ui/SizeButton.h"
#include "ui/StarsDisplayElement.h"
#include "ui/StartElementInfo.h"
#include "ui/TopPanelUIView.h"
#include "ui/UISwitch.h"
#include "ui/UpgradeInfoBox.h"
#include "ui/UpgradeVisualizationElement.h"
#include "ui/UpgradeVisualizationState.h"
#include "ui/UpgradesTreePanelView.h"
#include "ui/WinPopUpController.h"
#include "ui/WinPopUpVIew.h"

namespace {

using journey::JourneyGame;
using journey::PlayerFolders;
using Screen = MainMenuCarouselController::ScreenType;
using Corvane::GUI::LvlSelect::MainMenuLvlSelectView;
using Corvane::GUI::LvlSelect::ScenarioUIElement;
using Corvane::GUI::LvlSelect::ScenarioUIState;
using UpgradeState = TechnologyTreeManager::UpgradeState;

// Asked anew at each use and not kept, because the restart test replaces the game and its
// managers. There is no null check, so a game must be running.
PlayerData::PlayerWallet& Wallet() { return PlayerManager::Instance()->Wallet(); }

// A place in this collection also serves as the place of the level select's row and, through the
// scenario's id, of its record; the tests rely on rows and campaign having the same order.
const std::vector<ScenarioInfo>& Campaign() { return ScenariosContentSettings::Instance().ScenariosCollection(); }

// The text the player reads in the widget that shows that key, anywhere under root.
std::string TextOfKey(const engine::Object& root, const std::string& key) {
    // The first match that also has a Text wins; a match without one lets the search go on. If
    // nothing is found the result names the key, as in "(no text of GUI_WIN_TITLE)", so a failed
    // comparison tells which key was missing.
    for (const LocalizedText* localized : root.GetComponentsInChildren<LocalizedText>(true)) {
        if (localized->LocalizedKey() != key) continue;
        if (const auto* text = localized->GetObject().GetComponent<engine::Text>()) return text->GetText();
    }
    return "(no text of " + key + ")";
}

// How a level-select node looks to the player, in one word.
std::string LookOf(const ScenarioUIElement& element) {
    const ScenarioUIState* state = element.CurrentState();
    // A node without a state gets a word of its own; typeid on a null state would throw further
    // down.
    if (state == nullptr) return "none";
    if (dynamic_cast<const Corvane::GUI::LvlSelect::ScenarioUILockedState*>(state) != nullptr) return "locked";
    if (dynamic_cast<const Corvane::GUI::LvlSelect::ScenarioUIPassedState*>(state) != nullptr) return "passed";
    if (dynamic_cast<const Corvane::GUI::LvlSelect::ScenarioUISavedState*>(state) != nullptr) return "saved";
    // Compared by exact type, unlike the casts above: a class derived from the available state
    // comes out as "other" and does not pass for an open scenario.
    if (typeid(*state) == typeid(Corvane::GUI::LvlSelect::ScenarioUIAvailableState)) return "available";
    return "other";
}

// One word per row in row order, so that a single vector comparison checks the state of each node
// and the number of nodes at once.
std::vector<std::string> Looks(const MainMenuLvlSelectView& view) {
    std::vector<std::string> looks;
    for (const auto* row : view.SpawnedRowsCollection) looks.push_back(LookOf(*row->scenarioElement));
    return looks;
}

// The campaign's looks: the first `passed` finished, then the given one, then locked.
std::vector<std::string> ExpectedLooks(int passed, const std::string& next) {
    // For a campaign of four, ExpectedLooks(2, "saved") gives passed, passed, saved, locked. The
    // value of passed must be below the campaign's size, since the place after the finished ones
    // is written without a range check.
    std::vector<std::string> looks(Campaign().size(), "locked");
    for (int i = 0; i < passed; ++i) looks[static_cast<std::size_t>(i)] = "passed";
    looks[static_cast<std::size_t>(passed)] = next;
    return looks;
}

// Stars lit under a node; none while the stars are hidden.
int LitStars(const ScenarioUIElement& element) {
    const StarsDisplayElement* stars = element.starsDisplayer;
    if (!stars->GetObject().ActiveInHierarchy()) return 0;
    int lit = 0;
    for (const engine::Image* star : {stars->firstStar, stars->secondStar, stars->thirdStar}) {
        // A star has no lit flag here; it is lit when it shows the very sprite the display uses
        // for an available star.
        if (star->Sprite() == stars->availableStarSprite) ++lit;
    }
    return lit;
}

std::string NameShown(const ScenarioUIElement& element) {
    return element.scenarioName->GetObject().GetComponent<engine::Text>()->GetText();
}

// A missing record gives -1, which differs from a finished scenario with no stars. LitStars never
// goes below 0, so comparing the two also fails when a win was not recorded.
int RecordedStars(std::size_t index) {
    const PlayerData::PlayerLvlInfo* record = Wallet().GetFinishedLvl(Campaign().at(index).ScenarioId());
    return record != nullptr ? static_cast<int>(record->RewardStars()) : -1;
}

// "mm:ss" as seconds; -1 when the text is not a time.
int SecondsOf(const std::string& text) {
    // "02:35" gives 2 * 60 + 35 = 155. A text of another length, such as "2:35" or "102:35", gives
    // -1.
    if (text.size() != 5 || text[2] != ':') return -1;
    return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
}

// From the centre screen, play slides to the level select; waits until every node is built.
void OpenLevelSelect(JourneyGame& game, MainMenuLvlSelectView*& view) {
    MainMenuCenterView* center = game.Center();
    ASSERT_NE(center, nullptr);
    ASSERT_NO_FATAL_FAILURE(game.SlideWith(center->playButton, Screen::LVL_SELECT_SCREEN));
    // Any pointer the caller passed in is replaced, so after a battle the view of the current menu
    // is used and not that of an earlier one.
    view = game.engine->FindObjectOfType<MainMenuLvlSelectView>();
    ASSERT_NE(view, nullptr);
    const std::size_t count = Campaign().size();
    // A view that has no rows yet could pass on IsBuilding alone, so the number of rows must match
    // as well.
    ASSERT_TRUE(game.RunUntil([view, count] { return !view->IsBuilding() && view->SpawnedRowsCollection.size() == count; },
                              120))
        << "one node per scenario of the campaign";
    game.Frames(10);
}

// The level select's header reads the stars of the wallet, and the nodes' stars add up to it.
void CheckStarTotal(JourneyGame& game, const MainMenuLvlSelectView& view) {
    const auto* header = game.engine->FindObjectOfType<MainMenuLvlSelectTopPanel>();
    ASSERT_NE(header, nullptr);
    int lit = 0;
    for (const auto* row : view.SpawnedRowsCollection) lit += LitStars(*row->scenarioElement);
    EXPECT_EQ(lit, Wallet().GetPlayerTotalStars());
    // With 5 stars in the wallet and ten scenarios the header has to read "5/30", three stars
    // being the most a scenario can give.
    EXPECT_EQ(header->starsInfo->GetText(), fmt::format("{}/{}", Wallet().GetPlayerTotalStars(), 3 * Campaign().size()));
}

// Taps the node of the scenario at that place and waits for its battle.
void StartFromLevelSelect(JourneyGame& game, const MainMenuLvlSelectView& view, std::size_t index) {
    // Fits a node that starts its battle at once. A node with a saved battle asks a question
    // first, so SaveInBattleAndResume taps that one itself.
    const ScenarioUIElement& element = *view.SpawnedRowsCollection.at(index)->scenarioElement;
    ASSERT_NO_FATAL_FAILURE(game.Tap(*element.button));
    const std::string folder = Campaign().at(index).ScenarioDirectoryName();
    // The folder is part of the condition, so a battle of some other scenario does not end the
    // wait.
    ASSERT_TRUE(game.RunUntil([&folder] { return JourneyGame::InBattle(folder); })) << folder << " starts";
}

// After a win: the dialog with the battle's time against the developers', the stars the time
// earned with each star's time, the K-points paid and the battle's chart.
void CheckWinDialog(JourneyGame& game, std::size_t index, int kPointsBefore, const std::string& clockAtWin,
                    WinPopUpVIew*& view) {
    // The caller must have read kPointsBefore before the battle was won and clockAtWin from the
    // top panel at its end; both are compared with the dialog below.
    ASSERT_TRUE(game.RunUntil([] { return JourneyGame::Current<WinPopUpController>() != nullptr; }, 60 * 5))
        << "the win dialog follows the win";
    WinPopUpController* win = JourneyGame::Current<WinPopUpController>();
    view = win->WinView();
    ASSERT_NE(view, nullptr);
    game.Frames(30);
    EXPECT_EQ(TextOfKey(view->GetObject(), "GUI_WIN_TITLE"), JourneyGame::Localized("GUI_WIN_TITLE"));
    const std::string shownTime = view->mainTimeText->GetText();
    // Just the first five characters of the clock count, the "mm:ss" part: a clock text of
    // "02:35.4" would match a dialog that shows "02:35".
    EXPECT_EQ(clockAtWin.substr(0, 5), shownTime) << "the time is the battle clock's at the end";
    EXPECT_GE(SecondsOf(view->devTimeText->GetText()), 0) << view->devTimeText->GetText();

    const int stars = RecordedStars(index);
    // This also fails when the win left no record, as RecordedStars is then -1.
    EXPECT_GE(stars, 1) << "a win on the pointer earns a star";
    std::vector<int> thresholds;
    int lit = 0;
    bool litAfterUnlit = false;
    for (const StartElementInfo* star : {view->firstStarElement, view->secondStarElement, view->thirdStarElement}) {
        thresholds.push_back(SecondsOf(star->timeText->GetText()));
        if (star->IsUnlocked()) {
            // The star's time was pushed just before, so size() - 1 is the star's own index, and
            // fewer lit stars than that means an earlier one is dark. With the first and third
            // lit, the third has index 2 and lit is 1, so the flag is set; with all three lit the
            // pairs are 0 and 0, 1 and 1, 2 and 2, and it stays false.
            litAfterUnlit = litAfterUnlit || lit < static_cast<int>(thresholds.size()) - 1;
            ++lit;
        }
        EXPECT_EQ(star->starImageRoot->Sprite(), star->IsUnlocked() ? star->unlockedIco : star->lockedIco);
    }
    EXPECT_EQ(lit, stars) << "the dialog lights the stars the record holds";
    EXPECT_FALSE(litAfterUnlit) << "stars light from the first";
    // The three checks together also prove that the times could be read: an unreadable one is -1,
    // and then either the order or the last check fails.
    EXPECT_GE(thresholds[0], thresholds[1]) << "the first star has the longest time";
    EXPECT_GE(thresholds[1], thresholds[2]);
    EXPECT_GT(thresholds[2], 0);
    // With two stars lit, index 2 is the time of the third. For times of 300, 200 and 100 seconds
    // a win in 150 lights two, and 150 > 100 holds. With all three lit there is no next star, and
    // the index would run past the end.
    if (lit < 3) {
        EXPECT_GT(SecondsOf(shownTime), thresholds[static_cast<std::size_t>(lit)]) << "the next star was too slow";
    }

    // The payment is the difference in the wallet, so nothing may be bought between the caller's
    // reading and this line.
    const int paid = Wallet().KPointsAmmount() - kPointsBefore;
    EXPECT_GT(paid, 0) << "a win pays K-points";
    EXPECT_EQ(view->kPointsValueText->GetText(), std::to_string(paid)) << "the dialog shows what the win paid";

    const auto* chart = view->summaryChartArea->GetObject().GetComponent<BattleSummaryChart>();
    ASSERT_NE(chart, nullptr) << "the summary chart is shown";
    EXPECT_TRUE(chart->Timeline().HasEnded());
    EXPECT_GT(chart->Timeline().SampleCount(), 10U) << "sampled over the battle";
}

// Plays the running battle to a win, keeping what the battle clock showed at the end.
void WinTheBattle(JourneyGame& game, bool touch, std::string& clockAtWin) {
    // Callers must have closed any tutorial or menu first, since the clock stands still behind
    // them.
    EXPECT_TRUE(JourneyGame::ClockCounts());
    int orders = 0;
    // The message is built after the call has returned, so it shows the final number of orders.
    ASSERT_TRUE(game.PlayToTheEnd(touch, &orders)) << "won after " << orders << " orders";
    EXPECT_GT(orders, 3) << "the drags sent charge";
    const auto* panel = game.engine->FindObjectOfType<TopPanelUIView>();
    ASSERT_NE(panel, nullptr);
    // Read as soon as the battle is over, while the top panel can still be found; CheckWinDialog
    // compares it with the dialog's time.
    clockAtWin = panel->timeCounterText->GetText();
}

// A new player from the first start: menu, level select, the first battle with its tutorial,
// the win dialog, the second battle through its next button, back to the menu.
void PlayTheFirstTwoScenarios(JourneyGame& game) {
    ASSERT_NO_FATAL_FAILURE(game.ReachMenu());
    MainMenuCenterView* center = game.Center();
    // A literal and not the localized text, because a comparison with Localized would hold in any
    // language.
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
    // Likewise a fixed text: the name is hidden, whatever the scenario's name key resolves to.
    EXPECT_EQ(NameShown(second), "???") << "a locked scenario hides its name";
    EXPECT_TRUE(second.lockerIconObj->ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(CheckStarTotal(game, *levels));
    // CheckStarTotal shows that header, nodes and wallet agree; this line adds that what they
    // agree on is zero.
    EXPECT_EQ(Wallet().GetPlayerTotalStars(), 0);

    // A tap on a locked node does nothing.
    ASSERT_NO_FATAL_FAILURE(game.Tap(*second.button));
    // Leaves time for a slide or a scene change to begin, which a check right after the tap could
    // miss.
    game.Frames(30);
    EXPECT_TRUE(JourneyGame::MenuRestsOn(Screen::LVL_SELECT_SCREEN));

    ASSERT_NO_FATAL_FAILURE(StartFromLevelSelect(game, *levels, 0));
    // The tutorial may open some frames after the battle has started, so it is waited for and not
    // expected at once.
    ASSERT_TRUE(game.RunUntil([] { return JourneyGame::Current<TutorialPopUpController>() != nullptr; }, 120))
        << "the first battle starts with the gameplay tutorial";
    EXPECT_FALSE(JourneyGame::ClockCounts()) << "the battle waits while the player reads";
    ASSERT_NO_FATAL_FAILURE(game.ReadTutorialToTheEnd(TutorialType::GAMEPLAY_INTRO));
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr);
    EXPECT_TRUE(JourneyGame::ClockCounts()) << "the battle goes on once the tutorial is closed";

    // Has to be read before the battle, as CheckWinDialog takes the payment from the difference.
    int kPoints = Wallet().KPointsAmmount();
    std::string clock;
    ASSERT_NO_FATAL_FAILURE(WinTheBattle(game, true, clock));
    WinPopUpVIew* win = nullptr;
    ASSERT_NO_FATAL_FAILURE(CheckWinDialog(game, 0, kPoints, clock, win));

    // The next button waits for its countdown; a tap before it does nothing.
    const WinPopUpController* winDialog = JourneyGame::Current<WinPopUpController>();
    EXPECT_FALSE(win->nextLvlButton->IsInteractable());
    EXPECT_TRUE(win->nextLvlDelayTimeText->GetObject().ActiveInHierarchy());
    const int countdown = std::stoi(win->nextLvlDelayTimeText->GetText());
    // CheckWinDialog has already let some frames pass, so the number need not be 5 any more, but
    // it must not have run out.
    EXPECT_GE(countdown, 1);
    EXPECT_LE(countdown, 5);
    EXPECT_EQ(JourneyGame::LabelOf(win->nextLvlButton), JourneyGame::Localized("GUI_WIN_NEXT"));
    ASSERT_NO_FATAL_FAILURE(game.Tap(*win->nextLvlButton));
    game.Frames(30);
    EXPECT_EQ(JourneyGame::Current<WinPopUpController>(), winDialog) << "the early tap was ignored";
    // An open dialog alone would not show that the next scenario was left unloaded, so the current
    // folder is checked too.
    EXPECT_EQ(ScenariosManager::Instance()->CurrentScenarioDirectoryName(), Campaign()[0].ScenarioDirectoryName());
    ASSERT_TRUE(game.RunUntil([win] { return win->nextLvlButton->IsInteractable(); }, 60 * 6));
    EXPECT_FALSE(win->nextLvlDelayTimeText->GetObject().ActiveInHierarchy()) << "the countdown is gone";
    ASSERT_NO_FATAL_FAILURE(game.Tap(*win->nextLvlButton));
    const std::string secondFolder = Campaign()[1].ScenarioDirectoryName();
    // Asks for the second folder by name, so the finished first battle cannot satisfy the wait.
    ASSERT_TRUE(game.RunUntil([&secondFolder] { return JourneyGame::InBattle(secondFolder); }));

    // The second battle: no tutorial any more; won with a finger, then back to the menu.
    game.Frames(60);
    // The second passed above gives a tutorial time to open; an immediate check could be too early
    // to see it.
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr) << "a read tutorial is not shown again";
    // Read again because the first win has been paid; with the old number the second payment would
    // seem to include the first.
    kPoints = Wallet().KPointsAmmount();
    ASSERT_NO_FATAL_FAILURE(WinTheBattle(game, true, clock));
    ASSERT_NO_FATAL_FAILURE(CheckWinDialog(game, 1, kPoints, clock, win));
    EXPECT_EQ(JourneyGame::LabelOf(win->exitButton), JourneyGame::Localized("GUI_MENU_MAIN_MENU"));
    ASSERT_NO_FATAL_FAILURE(game.Tap(*win->exitButton));
    ASSERT_NO_FATAL_FAILURE(game.ReachMenu());

    // The step ends here on the level select, not on the centre screen, so a caller who needs the
    // play or upgrades button must slide back first.
    ASSERT_NO_FATAL_FAILURE(OpenLevelSelect(game, levels));
    EXPECT_EQ(Looks(*levels), ExpectedLooks(2, "available")) << "two finished, the third open";
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ScenarioUIElement& done = *levels->SpawnedRowsCollection[i]->scenarioElement;
        // RecordedStars is -1 without a record, so this shows both that the win was stored and
        // that the node displays it.
        EXPECT_EQ(LitStars(done), RecordedStars(i)) << "the stars of the win";
        EXPECT_EQ(NameShown(done), JourneyGame::Localized(Campaign()[i].ScenarioNameKey()));
    }
    EXPECT_EQ(NameShown(*levels->SpawnedRowsCollection[2]->scenarioElement),
              JourneyGame::Localized(Campaign()[2].ScenarioNameKey()))
        << "the open third scenario shows its name";
    ASSERT_NO_FATAL_FAILURE(CheckStarTotal(game, *levels));
}

std::string Formatted(const char* key, int value) {
    // The pattern comes from the language data at run time, so fmt::runtime is needed to get past
    // the compile-time check. A pattern that does not fit an int throws when it is formatted.
    return fmt::format(fmt::runtime(JourneyGame::Localized(key)), value);
}

UpgradeState StateOf(const UpgradesGUI::UpgradeVisualizationElement& element) {
    // Needs an element whose behaviour state is already set; there is no null check.
    return element.BehaviorState()->Kind();
}

// From the menu's centre screen after the first wins: the technology tree with its tutorial,
// one upgrade point bought with the wins' K-points and an available upgrade held until it is
// bought. Returns the bought upgrade's id.
void BuyTheFirstUpgrade(JourneyGame& game, int& boughtId) {
    ASSERT_NO_FATAL_FAILURE(game.ReachMenu());
    MainMenuCenterView* center = game.Center();
    EXPECT_EQ(JourneyGame::LabelOf(center->upgradesButton), JourneyGame::Localized("GUI_MAIN_MENU_UPGRADES"));
    ASSERT_NO_FATAL_FAILURE(game.SlideWith(center->upgradesButton, Screen::UPGRADE_SCREEN));
    ASSERT_TRUE(game.RunUntil([] { return JourneyGame::Current<TutorialPopUpController>() != nullptr; }, 120))
        << "the tree's tutorial greets a first visit";
    ASSERT_NO_FATAL_FAILURE(game.ReadTutorialToTheEnd(TutorialType::MENU_TECHNOLOGY_TREE));
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr);

    // The three views are looked up once and the header is used again after the slides at the end,
    // so the step relies on the menu keeping its views while it slides.
    const auto* shop = game.engine->FindObjectOfType<MainMenuTechnologyTreeView>();
    const auto* header = game.engine->FindObjectOfType<MainMenuTechnologyTreeTopPanel>();
    auto* tree = game.engine->FindObjectOfType<UpgradesGUI::UpgradesTreePanelView>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(header, nullptr);
    ASSERT_NE(tree, nullptr);
    ASSERT_FALSE(tree->SpawnedUpgradesCollection.empty()) << "the tree is built";
    TechnologyTreeManager* technologies = TechnologyTreeManager::Instance();
    ASSERT_NE(technologies, nullptr);

    // Both are read before the purchase, as the expected values further down derive from them: 30
    // K-points and a price of 10 must leave 20 in the wallet and in the header.
    const int kPoints = Wallet().KPointsAmmount();
    const int price = technologies->GetNextUPCost();
    EXPECT_EQ(header->currentKPointsText->GetText(), Formatted("GUI_TREE_K_POINTS", kPoints));
    EXPECT_EQ(shop->availableUpgradesInfoText->GetText(), Formatted("GUI_AVAILABLE_UPGRADES", 0));
    EXPECT_EQ(shop->upgradePointsPriceText->GetText(), Formatted("GUI_TREE_PRICE", price));
    // Fatal, because without enough K-points every check after the purchase would fail for this
    // one reason.
    ASSERT_GE(kPoints, price) << "two wins pay for the first upgrade point";
    EXPECT_EQ(shop->upgradePointsPriceText->GetColor(), engine::Color::White()) << "a price the player can pay";
    // Rules out AVAILABLE and OWNED only, so an upgrade that is open but waits for a point passes
    // here as UNLOCKED.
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
    // The price is asked for again, since it rises with the purchase and the old value would no
    // longer match the label.
    EXPECT_EQ(shop->upgradePointsPriceText->GetText(), Formatted("GUI_TREE_PRICE", technologies->GetNextUPCost()));
    EXPECT_GT(technologies->GetNextUPCost(), price) << "the next point costs more";

    // The roots are now available; the player holds the first one that is on screen.
    UpgradesGUI::UpgradeVisualizationElement* chosen = nullptr;
    // The loop does not stop at the first match: the glow is checked on each available upgrade on
    // screen, while chosen keeps the first.
    for (const auto& [id, element] : tree->SpawnedUpgradesCollection) {
        if (StateOf(*element) == UpgradeState::AVAILABLE && element->GetObject().ActiveInHierarchy()) {
            EXPECT_TRUE(element->availableGlow->GetObject().ActiveInHierarchy()) << id << " glows";
            if (chosen == nullptr) chosen = element;
        }
    }
    ASSERT_NE(chosen, nullptr) << "an available upgrade is on screen";
    boughtId = chosen->CurrentUpgradeNode()->UpgradeId();
    std::vector<UpgradesGUI::UpgradeVisualizationElement*> children;
    for (const auto& [id, element] : tree->SpawnedUpgradesCollection) {
        // The links run from child to parent, so the children are found by searching each
        // element's required ids for the bought one.
        const std::vector<int>& parents = element->CurrentUpgradeNode()->RequiredUpgradesIds();
        if (std::find(parents.begin(), parents.end(), boughtId) == parents.end()) continue;
        EXPECT_EQ(StateOf(*element), UpgradeState::LOCKED) << id;
        EXPECT_TRUE(element->lockedIcon->ActiveSelf()) << id << " shows its locker";
        // Kept so that the same elements, locked now, can be checked again after the purchase.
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
    // The point is still there, so the broken-off hold has not spent it either.
    EXPECT_EQ(Wallet().UpgradePointsAmmount(), 1);

    // The extra 0.3 seconds keep the purchase from depending on the exact frame in which the wait
    // runs out.
    ASSERT_NO_FATAL_FAILURE(game.Hold(*chosen, Constants::BUY_UPGRADE_WAIT_TIME_S + 0.3f));
    game.Frames(20);
    EXPECT_TRUE(Wallet().HasPlayerUpgrade(boughtId));
    EXPECT_EQ(Wallet().UpgradePointsAmmount(), 0);
    EXPECT_EQ(StateOf(*chosen), UpgradeState::OWNED);
    EXPECT_EQ(box.bottomInfoText->GetText(), JourneyGame::Localized("GUI_UPGRADE_OWNED"));
    EXPECT_EQ(shop->availableUpgradesInfoText->GetText(), Formatted("GUI_AVAILABLE_UPGRADES", 0));
    for (const UpgradesGUI::UpgradeVisualizationElement* child : children) {
        SCOPED_TRACE(child->CurrentUpgradeNode()->UpgradeId());
        // Each child is expected to open through this single purchase, also one that lists further
        // required ids. It becomes UNLOCKED and not AVAILABLE because the only point has just been
        // spent.
        EXPECT_EQ(StateOf(*child), UpgradeState::UNLOCKED) << "open, waiting for a point";
        EXPECT_FALSE(child->lockedIcon->ActiveSelf());
    }
    for (const auto& line : tree->SpawnedLinesCollection) {
        // Compares two truth values, so it fails both for a line from the bought upgrade without
        // the owned colour and for any other line that has it. This works because exactly one
        // upgrade is owned.
        EXPECT_EQ(line.line->color == tree->ownedLineColor, line.parentId == boughtId) << line.parentId;
    }

    // Back to the centre and to the tree again: the tutorial stays away.
    ASSERT_NO_FATAL_FAILURE(game.SlideWith(header->backButton, Screen::MAIN_SCREEN));
    ASSERT_NO_FATAL_FAILURE(game.SlideWith(game.Center()->upgradesButton, Screen::UPGRADE_SCREEN));
    game.Frames(60);
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr) << "a read tutorial is not shown again";
    ASSERT_NO_FATAL_FAILURE(game.SlideWith(header->backButton, Screen::MAIN_SCREEN));
}

// Who holds each node and with how much: what the player sees of the map.
struct NodeSight {
    int parentId;
    int charge;
    int shields;
    bool operator==(const NodeSight& other) const {
        return parentId == other.parentId && charge == other.charge && shields == other.shields;
    }
};

std::map<int, NodeSight> MapInSight() {
    std::map<int, NodeSight> sight;
    // Without a map the result is empty. Keying by node id lets two sights be compared whatever
    // order the map lists its nodes in.
    if (const MapManager* map = MapManager::Instance()) {
        for (const auto& node : map->MapNodesCollection()) {
            sight[node->NodeId()] = {node->ParentId(), node->Values().ChargeValue(), node->Values().CurrentShields()};
        }
    }
    return sight;
}

int NodesOf(const std::map<int, NodeSight>& sight, int parentId) {
    int count = 0;
    for (const auto& [id, node] : sight) count += node.parentId == parentId ? 1 : 0;
    return count;
}

// Milliseconds of battle time, finer than the panel's text, so a standstill or a step of less than
// a second shows.
float ClockMs() { return TimeManager::Instance()->CurrentMilisecondsCounter(); }

// From the level select after the first two wins: the third battle, a few orders, the in-battle
// menu through its button and Escape, a save, the main menu, the resume the level select offers,
// and the resumed battle won.
void SaveInBattleAndResume(JourneyGame& game, MainMenuLvlSelectView* levels) {
    // The pointer is a copy: OpenLevelSelect renews it inside this step, and the caller's own
    // stays as it was.
    ASSERT_NO_FATAL_FAILURE(StartFromLevelSelect(game, *levels, 2));
    const std::string folder = Campaign()[2].ScenarioDirectoryName();
    game.Frames(60);
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr) << "no tutorial in the third battle";
    // Eight rounds move the map away from its starting position, so the save has something to
    // prove. A round without a possible order just lets 50 frames pass.
    for (int order = 0; order < 8; ++order) {
        const MapNode* sender = nullptr;
        const MapNode* target = nullptr;
        if (pointerorders::PickOrder(*MapManager::Instance(), sender, target)) {
            ASSERT_TRUE(pointerorders::DragBetween(*game.engine, *sender, *target, false));
        }
        game.Frames(50);
    }
    // The orders must not have ended the battle already, or there would be nothing left to save.
    ASSERT_TRUE(JourneyGame::InBattle(folder)) << "the battle is still on";
    EXPECT_GT(NodesOf(MapInSight(), Constants::NODE_PLAYER_PARENT_ID), 1) << "the orders took nodes";

    const auto* panel = game.engine->FindObjectOfType<TopPanelUIView>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NO_FATAL_FAILURE(game.Tap(*panel->menuButton));
    game.Frames(20);
    auto* menu = JourneyGame::Current<GameMenuPopUpController>();
    ASSERT_NE(menu, nullptr) << "the top panel's button opens the menu";
    GameMenuPopUpView* view = menu->MenuView();
    EXPECT_EQ(TextOfKey(view->GetObject(), "GUI_MENU_TITLE"), "Paused");
    EXPECT_EQ(JourneyGame::LabelOf(view->saveButton), JourneyGame::Localized("GUI_MENU_SAVE"));
    EXPECT_FALSE(JourneyGame::ClockCounts()) << "the battle waits while the menu is open";
    const float heldAt = ClockMs();
    game.Frames(30);
    // An exact comparison of floats is right here: a halted clock adds nothing, so the value must
    // be the very same.
    EXPECT_EQ(ClockMs(), heldAt);

    game.Key(engine::KeyCode::Escape);
    game.Frames(20);
    EXPECT_EQ(JourneyGame::Current<GameMenuPopUpController>(), nullptr) << "Escape closes the menu";
    EXPECT_TRUE(JourneyGame::ClockCounts());
    game.Frames(30);
    EXPECT_GT(ClockMs(), heldAt) << "the battle went on";
    game.Key(engine::KeyCode::Escape);
    game.Frames(20);
    // Fetched again together with its view, as the first menu was closed and its pointers belong
    // to that one.
    menu = JourneyGame::Current<GameMenuPopUpController>();
    ASSERT_NE(menu, nullptr) << "Escape opens the menu again";
    view = menu->MenuView();

    // The note must be hidden before the tap, or its presence afterwards would prove nothing.
    EXPECT_FALSE(view->IsSavedNoteShown());
    ASSERT_NO_FATAL_FAILURE(game.Tap(*view->saveButton));
    EXPECT_TRUE(view->IsSavedNoteShown()) << "the player is told the game was saved";
    EXPECT_EQ(view->savedNote->GetText(), JourneyGame::Localized("GUI_MENU_SAVED"));
    EXPECT_EQ(JourneyGame::Current<GameMenuPopUpController>(), menu) << "saving leaves the menu open";
    // Taken while the open menu still holds the battle, so clock and map are those of the moment
    // of saving.
    const float savedAt = ClockMs();
    const std::map<int, NodeSight> savedMap = MapInSight();
    game.Frames(30);
    ASSERT_NO_FATAL_FAILURE(game.Tap(*view->mainMenuButton));
    ASSERT_NO_FATAL_FAILURE(game.ReachMenu());

    ASSERT_NO_FATAL_FAILURE(OpenLevelSelect(game, levels));
    // The third node now counts as saved where it was available before; the finished ones and the
    // locked ones keep their looks.
    EXPECT_EQ(Looks(*levels), ExpectedLooks(2, "saved")) << "the third scenario holds the saved battle";
    const ScenarioUIElement& saved = *levels->SpawnedRowsCollection[2]->scenarioElement;
    EXPECT_EQ(saved.outlineImg->GetColor(), saved.outlineSavedColor);
    EXPECT_EQ(saved.mainImg->Sprite(), saved.savedLvlSprite);
    ASSERT_NO_FATAL_FAILURE(game.Tap(*saved.button));
    game.Frames(20);
    // The question is looked up as the overlapping pop-up, a different query from the CurrentPopUp
    // used for the other dialogs.
    auto* question = dynamic_cast<InfoOKCancelPopUpController*>(JourneyGame::OverlapPopUp());
    ASSERT_NE(question, nullptr) << "the level select asks before resuming";
    EXPECT_EQ(JourneyGame::OneLine(question->InfoView()->mainText->GetObject().GetComponent<engine::Text>()->GetText()),
              JourneyGame::Localized("GUI_LOAD_PROGRESS_INFO"));
    EXPECT_EQ(JourneyGame::Scene(), SceneLabel::MAIN_MENU) << "nothing loads before the answer";

    ASSERT_NO_FATAL_FAILURE(game.Tap(*question->InfoView()->acceptButton));
    ASSERT_TRUE(game.RunUntil([&folder] { return JourneyGame::InBattle(folder); })) << "the saved battle is resumed";
    EXPECT_EQ(JourneyGame::OverlapPopUp(), nullptr);
    // The resumed clock has already run a little when it is read. 100 ms are about six ticks at 60
    // a second, while a battle begun afresh would be off by the whole time played before the save.
    EXPECT_NEAR(ClockMs(), savedAt, 100.0f) << "the clock goes on from the save";
    const std::map<int, NodeSight> resumedMap = MapInSight();
    // Equal sizes plus every saved id found again mean that the two maps hold exactly the same
    // nodes, with none added.
    ASSERT_EQ(resumedMap.size(), savedMap.size());
    for (const auto& [id, node] : savedMap) {
        SCOPED_TRACE(id);
        ASSERT_EQ(resumedMap.count(id), 1U) << "the same nodes";
        EXPECT_EQ(resumedMap.at(id).parentId, node.parentId) << "held by the same side";
        // One unit of difference is allowed, since the battle runs on between the resume and this
        // reading; the holder must match exactly.
        EXPECT_NEAR(resumedMap.at(id).charge, node.charge, 1);
    }
    game.Frames(60);
    EXPECT_TRUE(JourneyGame::ClockCounts()) << "the resumed battle runs";
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr);

    // Won where it was left, the battle counts for its scenario and is no longer kept.
    const int kPoints = Wallet().KPointsAmmount();
    std::string clock;
    ASSERT_NO_FATAL_FAILURE(WinTheBattle(game, false, clock));
    WinPopUpVIew* win = nullptr;
    ASSERT_NO_FATAL_FAILURE(CheckWinDialog(game, 2, kPoints, clock, win));
    // A save at 20000 ms and a dialog showing "01:10" give 70000 > 20000. A clock begun anew at
    // the resume could end below the saved time.
    EXPECT_GT(SecondsOf(win->mainTimeText->GetText()) * 1000.0f, savedAt) << "the time counts from the start";
    ASSERT_NO_FATAL_FAILURE(game.Tap(*win->exitButton));
    ASSERT_NO_FATAL_FAILURE(game.ReachMenu());
    ASSERT_NO_FATAL_FAILURE(OpenLevelSelect(game, levels));
    // The saved look is gone with the win: the third scenario is finished and the fourth is open.
    EXPECT_EQ(Looks(*levels), ExpectedLooks(3, "available"));
    EXPECT_EQ(LitStars(*levels->SpawnedRowsCollection[2]->scenarioElement), RecordedStars(2));
    ASSERT_NO_FATAL_FAILURE(CheckStarTotal(game, *levels));
}

// The word the player reads on a sound switch: its shown label.
std::string SwitchWord(const UISwitch& sound) {
    // The two labels fade against each other, so the one above half opacity is what the player
    // reads. Alphas of 0.9 and 0.1 give the first label's text; in the middle of a fade both or
    // neither may pass, and the result says so.
    const bool onShown = sound.onText->Alpha() > 0.5f;
    const bool offShown = sound.offText->Alpha() > 0.5f;
    if (onShown == offShown) return "(both or neither)";
    return onShown ? sound.onText->GetText() : sound.offText->GetText();
}

// The centre screen's settings button opens the settings; waits for them to settle.
void OpenSettings(JourneyGame& game, SettingsPopUpController*& settings) {
    ASSERT_NO_FATAL_FAILURE(game.Tap(*game.Center()->optionsButton));
    // Lets the opening finish before the pop-up is looked up and its labels are read.
    game.Frames(30);
    settings = JourneyGame::Current<SettingsPopUpController>();
    ASSERT_NE(settings, nullptr) << "the settings button opens the settings";
}

void CloseSettings(JourneyGame& game, SettingsPopUpController& settings) {
    // The callers do not use the controller or its view after this, as the pop-up is gone once the
    // wait has passed.
    ASSERT_NO_FATAL_FAILURE(game.Tap(*settings.SettingsView()->closeButton));
    ASSERT_TRUE(game.RunUntil([] { return JourneyGame::CurrentPopUp() == nullptr; }, 60)) << "the settings close";
    game.Frames(10);
}

// On the centre screen: the sound switched off and German picked in the settings.
void MuteAndSpeakGerman(JourneyGame& game) {
    SettingsPopUpController* settings = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSettings(game, settings));
    SettingsPopUpView& view = *settings->SettingsView();
    EXPECT_EQ(TextOfKey(view.GetObject(), "GUI_SETTINGS_TITLE"), "Settings");
    // The step needs a player who has changed no settings yet: English and sound on are the state
    // it starts from.
    EXPECT_EQ(view.languageCaption->GetText(), "English");
    EXPECT_TRUE(view.soundSwitch->IsOn());
    EXPECT_EQ(SwitchWord(*view.soundSwitch), "On");
    ASSERT_FALSE(AudioManager::Instance()->IsAudioMute());

    ASSERT_NO_FATAL_FAILURE(game.Tap(*view.soundSwitch));
    // Gives the labels time to change over, or SwitchWord could catch them halfway.
    game.Frames(30);
    EXPECT_FALSE(view.soundSwitch->IsOn());
    EXPECT_EQ(SwitchWord(*view.soundSwitch), "Off");
    EXPECT_TRUE(AudioManager::Instance()->IsAudioMute());
    // The flag and the volume are separate, so a mute that sets the flag and leaves the volume up
    // is caught.
    EXPECT_FLOAT_EQ(AudioManager::Instance()->Volume(), 0.0f) << "nothing is heard";

    ASSERT_NO_FATAL_FAILURE(game.Tap(*view.languageDropdown));
    ASSERT_TRUE(view.languageList->ActiveInHierarchy()) << "the caption opens the list";
    // Fatal, because the lines below take the entry at index 2.
    ASSERT_EQ(view.languageOptions.size(), 4U);
    EXPECT_EQ(JourneyGame::LabelOf(view.languageOptions[2]), "Deutsch");
    ASSERT_NO_FATAL_FAILURE(game.Tap(*view.languageOptions[2]));
    EXPECT_FALSE(view.languageList->ActiveInHierarchy());
    EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage(), Language::DE);
    EXPECT_EQ(view.languageCaption->GetText(), "Deutsch");
    // German is spelled out, since Localized would follow the current language just as the widget
    // does. The pop-up was not reopened, so the text changed in place.
    EXPECT_EQ(TextOfKey(view.GetObject(), "GUI_SETTINGS_TITLE"), "Einstellungen") << "the open settings follow";
    EXPECT_EQ(SwitchWord(*view.soundSwitch), "Aus");
    ASSERT_NO_FATAL_FAILURE(CloseSettings(game, *settings));
    EXPECT_EQ(JourneyGame::LabelOf(game.Center()->playButton), "SPIELEN") << "the menu behind follows";
}

TEST(NewPlayerJourneyTest, TheFirstTwoScenariosAreWonFromTheMenuAndTheCampaignOpensTheThird) {
    // Declared before the game, so it is destroyed after it and the folders outlast everything the
    // game does while it closes.
    PlayerFolders folders;
    JourneyGame game;
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstTwoScenarios(game));
}

TEST(NewPlayerJourneyTest, TheWinsKPointsBuyAnUpgradePointAndAHeldUpgradeIsBoughtAndOpensItsChildren) {
    PlayerFolders folders;
    JourneyGame game;
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstTwoScenarios(game));
    // The battles end on the level select, and the upgrades button is on the centre screen.
    ASSERT_NO_FATAL_FAILURE(game.SlideWith(
        game.engine->FindObjectOfType<MainMenuLvlSelectTopPanel>()->backButton, Screen::MAIN_SCREEN));
    int bought = -1;
    ASSERT_NO_FATAL_FAILURE(BuyTheFirstUpgrade(game, bought));
    EXPECT_TRUE(TutorialManager::Instance()->IsTechnologyTreeTutorialFinished());
}

TEST(NewPlayerJourneyTest, ABattleSavedFromTheInBattleMenuIsResumedFromTheLevelSelectWhereItWasAndCountsWhenWon) {
    PlayerFolders folders;
    JourneyGame game;
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstTwoScenarios(game));
    // PlayTheFirstTwoScenarios keeps its view to itself, so the level select it ended on is looked
    // up again.
    auto* levels = game.engine->FindObjectOfType<MainMenuLvlSelectView>();
    ASSERT_NO_FATAL_FAILURE(SaveInBattleAndResume(game, levels));
}

TEST(NewPlayerJourneyTest, AfterARestartTheSoundStaysMutedTheTextsGermanTheTutorialsReadAndTheProgressKept) {
    PlayerFolders folders;
    // An optional lets one test destroy the game and build another, while the folders declared
    // above it stay and carry the progress over.
    std::optional<JourneyGame> game;
    game.emplace();
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstTwoScenarios(*game));
    ASSERT_NO_FATAL_FAILURE(game->SlideWith(
        game->engine->FindObjectOfType<MainMenuLvlSelectTopPanel>()->backButton, Screen::MAIN_SCREEN));
    int bought = -1;
    ASSERT_NO_FATAL_FAILURE(BuyTheFirstUpgrade(*game, bought));
    ASSERT_NO_FATAL_FAILURE(game->ReachMenu());
    ASSERT_NO_FATAL_FAILURE(MuteAndSpeakGerman(*game));
    // Copied out now, because the wallet belongs to the running game and is gone after the reset.
    const std::vector<int> stars = {RecordedStars(0), RecordedStars(1)};
    const int kPoints = Wallet().KPointsAmmount();

    // The first game is destroyed before the second is built, so the two never run side by side on
    // the same folders.
    game.reset();
    game.emplace();
    ASSERT_NO_FATAL_FAILURE(game->ReachMenu());
    EXPECT_TRUE(AudioManager::Instance()->IsAudioMute()) << "the sound stays off";
    EXPECT_FLOAT_EQ(AudioManager::Instance()->Volume(), 0.0f);
    EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage(), Language::DE);
    // Pointers from before the restart are dead; the views are looked up in the new game.
    MainMenuCenterView* center = game->Center();
    EXPECT_EQ(JourneyGame::LabelOf(center->playButton), "SPIELEN");
    EXPECT_EQ(JourneyGame::LabelOf(center->upgradesButton), "Verbesserungen");
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr);

    SettingsPopUpController* settings = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSettings(*game, settings));
    EXPECT_EQ(TextOfKey(settings->SettingsView()->GetObject(), "GUI_SETTINGS_TITLE"), "Einstellungen");
    EXPECT_EQ(settings->SettingsView()->languageCaption->GetText(), "Deutsch");
    EXPECT_FALSE(settings->SettingsView()->soundSwitch->IsOn());
    EXPECT_EQ(SwitchWord(*settings->SettingsView()->soundSwitch), "Aus");
    ASSERT_NO_FATAL_FAILURE(CloseSettings(*game, *settings));

    MainMenuLvlSelectView* levels = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenLevelSelect(*game, levels));
    EXPECT_EQ(TextOfKey(levels->GetObject(), "GUI_LVL_SELECT_TITLE"), "Kampagne");
    EXPECT_EQ(Looks(*levels), ExpectedLooks(2, "available")) << "the finished scenarios are kept";
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // The record and the lit stars are each compared with the value from before the restart,
        // so a fault in loading can be told from one in display.
        EXPECT_EQ(RecordedStars(i), stars[i]) << i;
        EXPECT_EQ(LitStars(*levels->SpawnedRowsCollection[i]->scenarioElement), stars[i]) << i;
    }
    ASSERT_NO_FATAL_FAILURE(CheckStarTotal(*game, *levels));
    const auto* levelsHeader = game->engine->FindObjectOfType<MainMenuLvlSelectTopPanel>();
    // The upgrades button is on the centre screen, so the way to the tree leads back over it.
    ASSERT_NO_FATAL_FAILURE(game->SlideWith(levelsHeader->backButton, Screen::MAIN_SCREEN));

    ASSERT_NO_FATAL_FAILURE(game->SlideWith(game->Center()->upgradesButton, Screen::UPGRADE_SCREEN));
    game->Frames(60);
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr) << "the tree's tutorial is not shown again";
    EXPECT_TRUE(Wallet().HasPlayerUpgrade(bought));
    EXPECT_EQ(Wallet().KPointsAmmount(), kPoints);
    const auto* treeHeader = game->engine->FindObjectOfType<MainMenuTechnologyTreeTopPanel>();
    // The label is built by hand in German: with 40 K-points it must read "K-Punkte: 40".
    EXPECT_EQ(treeHeader->currentKPointsText->GetText(), "K-Punkte: " + std::to_string(kPoints));
    const auto* tree = game->engine->FindObjectOfType<UpgradesGUI::UpgradesTreePanelView>();
    ASSERT_NE(tree, nullptr);
    // The id from before the restart still finds the upgrade, as ids belong to the tree and not to
    // one run of the game.
    const UpgradesGUI::UpgradeVisualizationElement* owned = tree->GetElement(bought);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(StateOf(*owned), UpgradeState::OWNED) << "the bought upgrade is kept";
    ASSERT_NO_FATAL_FAILURE(game->SlideWith(treeHeader->backButton, Screen::MAIN_SCREEN));

    // A battle: no tutorial, and the in-battle menu shows the kept sound and language.
    ASSERT_NO_FATAL_FAILURE(OpenLevelSelect(*game, levels));
    // The third scenario is open and holds no saved battle here, so the tap starts it without a
    // question.
    ASSERT_NO_FATAL_FAILURE(StartFromLevelSelect(*game, *levels, 2));
    game->Frames(60);
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr) << "the gameplay tutorial is not shown again";
    EXPECT_TRUE(JourneyGame::ClockCounts());
    game->Key(engine::KeyCode::Escape);
    game->Frames(20);
    auto* menu = JourneyGame::Current<GameMenuPopUpController>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(TextOfKey(menu->MenuView()->GetObject(), "GUI_MENU_TITLE"), "Pause");
    EXPECT_EQ(JourneyGame::LabelOf(menu->MenuView()->saveButton), "Spiel speichern");
    // The in-battle menu has a switch of its own, apart from the one in the settings, and must
    // show the same kept state.
    EXPECT_FALSE(menu->MenuView()->soundSwitch->IsOn());
    EXPECT_EQ(SwitchWord(*menu->MenuView()->soundSwitch), "Aus");
}

}  // namespace

