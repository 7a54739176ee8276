#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "progression/PlayerWallet.h"
#include "progression/TechnologyTreeManager.h"
#include "scenarios/ScenarioInfo.h"
#include "screens/journey/JourneyGame.h"
#include "ui/menu/MainMenuCarouselController.h"
#include "ui/menu/MainMenuLvlSelectView.h"
#include "ui/menu/ScenarioUIElement.h"
#include "ui/menu/UpgradeVisualizationElement.h"
#include "ui/popups/WinPopUpVIew.h"

// What a new player does and sees on the way through the game, step by step, shared by the
// journeys that go on from the same start.
namespace journey {

using Screen = MainMenuCarouselController::ScreenType;
using UpgradeState = TechnologyTreeManager::UpgradeState;
using Corvane::GUI::LvlSelect::MainMenuLvlSelectView;
using Corvane::GUI::LvlSelect::ScenarioUIElement;

PlayerData::PlayerWallet& Wallet();
const std::vector<ScenarioInfo>& Campaign();

// The text the player reads in the widget that shows that key, anywhere under root.
std::string TextOfKey(const engine::Object& root, const std::string& key);
// Each level-select node's look in one word: locked, available, passed or saved.
std::vector<std::string> Looks(const MainMenuLvlSelectView& view);
// The campaign's looks: the first `passed` finished, then the given one, then locked.
std::vector<std::string> ExpectedLooks(int passed, const std::string& next);
// Stars lit under a node; none while the stars are hidden.
int LitStars(const ScenarioUIElement& element);
std::string NameShown(const ScenarioUIElement& element);
// The stars of the wallet's record of the campaign's scenario at that place, -1 without one.
int RecordedStars(std::size_t index);
// "mm:ss" as seconds; -1 when the text is not a time.
int SecondsOf(const std::string& text);
// The text of a key with one number put in.
std::string Formatted(const char* key, int value);
UpgradeState StateOf(const UpgradesGUI::UpgradeVisualizationElement& element);

// From the centre screen, play slides to the level select; waits until every node is built.
void OpenLevelSelect(JourneyGame& game, MainMenuLvlSelectView*& view);
// The level select's header reads the stars of the wallet, and the nodes' stars add up to it.
void CheckStarTotal(JourneyGame& game, const MainMenuLvlSelectView& view);
// The widget's centre lies inside the viewport's rectangle (a list clips what lies outside).
bool InViewport(const engine::Component& widget, const engine::Object& viewport);
// Taps the node of the scenario at that place and waits for its battle.
void StartFromLevelSelect(JourneyGame& game, const MainMenuLvlSelectView& view, std::size_t index);
// The level select's back button slides to the centre screen.
void LeaveLevelSelect(JourneyGame& game);
// Plays the running battle to a win, keeping what the battle clock showed at the end.
void WinTheBattle(JourneyGame& game, std::string& clockAtWin);
// After a win: the dialog with the battle's time against the developers', the stars the time
// earned with each star's time, the K-points paid and the battle's chart.
void CheckWinDialog(JourneyGame& game, std::size_t index, int kPointsBefore, const std::string& clockAtWin,
                    WinPopUpVIew*& view);

// A new player from the first start: menu, level select, the first battle with its tutorial,
// the win dialog, the second battle through its next button, back to the menu and the level
// select, which shows the two wins.
void PlayTheFirstTwoScenarios(JourneyGame& game);
// From the menu's centre screen after the first wins: the technology tree with its tutorial,
// one upgrade point bought with the wins' K-points and an available upgrade held until it is
// bought; back on the centre screen at the end. Gives the bought upgrade's id.
void BuyTheFirstUpgrade(JourneyGame& game, int& boughtId);

}  // namespace journey
