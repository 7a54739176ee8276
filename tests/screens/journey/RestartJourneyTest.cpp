/*
 * Plays a new player's first session, mutes the sound and picks German, then destroys that game
 * and builds a second one in the same test to see what it still shows. Stars, K-points and the
 * bought upgrade's id are read into locals before the restart and compared afterwards with the
 * wallet, the level select and the technology tree. The steps depend on where the last one ended:
 * the settings, the level select and the tree are each opened from the centre screen, so each
 * visit returns there first.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/AudioManager.h"
#include "content/LanguageManager.h"
#include "engine/input/Input.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Text.h"
#include "screens/journey/JourneyGame.h"
#include "screens/journey/JourneySteps.h"
#include "ui/framework/UISwitch.h"
#include "ui/menu/MainMenuTechnologyTreeTopPanel.h"
#include "ui/menu/UpgradeVisualizationElement.h"
#include "ui/menu/UpgradesTreePanelView.h"
#include "ui/popups/GameMenuPopUpController.h"
#include "ui/popups/GameMenuPopUpView.h"
#include "ui/popups/SettingsPopUpController.h"
#include "ui/popups/SettingsPopUpView.h"

namespace {

using namespace journey;

// The word the player reads on a sound switch: its shown label.
std::string SwitchWord(const UISwitch& sound) {
    // Both labels are read by their alpha, with half as the limit, so a label still fading counts
    // for the side it is nearer to. Alphas of 1.0 and 0.0 give the on label's text, while 0.7 and
    // 0.7 give no single word.
    const bool onShown = sound.onText->Alpha() > 0.5f;
    const bool offShown = sound.offText->Alpha() > 0.5f;
    // No expected word equals this text, so a switch caught between its states fails the caller's
    // comparison and prints why.
    if (onShown == offShown) return "(both or neither)";
    return onShown ? sound.onText->GetText() : sound.offText->GetText();
}

// The centre screen's settings button opens the settings; waits for them to settle.
void OpenSettings(JourneyGame& game, SettingsPopUpController*& settings) {
    // The controller goes out through the reference parameter because ASSERT macros return without
    // a value, which only a void function allows.
    ASSERT_NO_FATAL_FAILURE(game.Tap(*game.Center()->optionsButton));
    game.Frames(30);
    settings = JourneyGame::Current<SettingsPopUpController>();
    ASSERT_NE(settings, nullptr) << "the settings button opens the settings";
}

// Waits until no pop-up is current at all, so another dialog taking the place of the settings
// would fail here too. The controller is used only before the tap that closes it.
void CloseSettings(JourneyGame& game, SettingsPopUpController& settings) {
    ASSERT_NO_FATAL_FAILURE(game.Tap(*settings.SettingsView()->closeButton));
    ASSERT_TRUE(game.RunUntil([] { return JourneyGame::CurrentPopUp() == nullptr; }, 60)) << "the settings close";
    game.Frames(10);
}

// On the centre screen: the sound switched off and German picked in the settings.
void MuteAndSpeakGerman(JourneyGame& game) {
    SettingsPopUpController* settings = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSettings(game, settings));
    // One view is read before and after every change, so the later checks cover texts that switch
    // while the dialog is open, not ones set on opening.
    SettingsPopUpView& view = *settings->SettingsView();
    EXPECT_EQ(TextOfKey(view.GetObject(), "GUI_SETTINGS_TITLE"), "Settings");
    EXPECT_EQ(view.languageCaption->GetText(), "English");
    EXPECT_TRUE(view.soundSwitch->IsOn());
    EXPECT_EQ(SwitchWord(*view.soundSwitch), "On");
    // Fatal because the tap below toggles: from a muted start it would turn the sound on and the
    // rest would test the opposite.
    ASSERT_FALSE(AudioManager::Instance()->IsAudioMute());

    ASSERT_NO_FATAL_FAILURE(game.Tap(*view.soundSwitch));
    game.Frames(30);
    EXPECT_FALSE(view.soundSwitch->IsOn());
    EXPECT_EQ(SwitchWord(*view.soundSwitch), "Off");
    EXPECT_TRUE(AudioManager::Instance()->IsAudioMute());
    EXPECT_FLOAT_EQ(AudioManager::Instance()->Volume(), 0.0f) << "nothing is heard";

    ASSERT_NO_FATAL_FAILURE(game.Tap(*view.languageDropdown));
    ASSERT_TRUE(view.languageList->ActiveInHierarchy()) << "the caption opens the list";
    // The count is checked before index 2 is used, so a shorter list stops the test instead of
    // being read past its end.
    ASSERT_EQ(view.languageOptions.size(), 4U);
    EXPECT_EQ(JourneyGame::LabelOf(view.languageOptions[2]), "Deutsch");
    ASSERT_NO_FATAL_FAILURE(game.Tap(*view.languageOptions[2]));
    EXPECT_FALSE(view.languageList->ActiveInHierarchy());
    EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage(), Language::DE);
    EXPECT_EQ(view.languageCaption->GetText(), "Deutsch");
    EXPECT_EQ(TextOfKey(view.GetObject(), "GUI_SETTINGS_TITLE"), "Einstellungen") << "the open settings follow";
    EXPECT_EQ(SwitchWord(*view.soundSwitch), "Aus");
    ASSERT_NO_FATAL_FAILURE(CloseSettings(game, *settings));
    EXPECT_EQ(JourneyGame::LabelOf(game.Center()->playButton), "SPIELEN") << "the menu behind follows";
}

// Carries only the pointer parameter, which the test hands to both games it builds.
class RestartJourneyTest : public ::testing::TestWithParam<journey::Pointer> {};

TEST_P(RestartJourneyTest, AfterARestartTheSoundStaysMutedTheTextsGermanTheTutorialsReadAndTheProgressKept) {
    PlayerFolders folders;
    // The optional lets one test end a game and start another. The folders are declared before it,
    // so a single instance spans both games and is destroyed last.
    std::optional<JourneyGame> game;
    game.emplace(GetParam());
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstTwoScenarios(*game));
    ASSERT_NO_FATAL_FAILURE(LeaveLevelSelect(*game));
    int bought = -1;
    ASSERT_NO_FATAL_FAILURE(BuyTheFirstUpgrade(*game, bought));
    ASSERT_NO_FATAL_FAILURE(game->ReachMenu());
    ASSERT_NO_FATAL_FAILURE(MuteAndSpeakGerman(*game));
    // Copied as plain numbers, since the wallet is asked again after the restart and needs
    // something independent to be compared with.
    const std::vector<int> stars = {RecordedStars(0), RecordedStars(1)};
    const int kPoints = Wallet().KPointsAmmount();

    // The first game is gone before the second is built, so pointers taken from it must not be
    // used below; settings, levels and tree are all fetched anew.
    game.reset();
    game.emplace(GetParam());
    ASSERT_NO_FATAL_FAILURE(game->ReachMenu());
    // Asked before the settings are opened, so the muted state must come from the start itself and
    // not from showing the dialog.
    EXPECT_TRUE(AudioManager::Instance()->IsAudioMute()) << "the sound stays off";
    EXPECT_FLOAT_EQ(AudioManager::Instance()->Volume(), 0.0f);
    EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage(), Language::DE);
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
    // Two finished scenarios, then an available one, then locked ones: passed, passed, available,
    // locked and so on.
    EXPECT_EQ(Looks(*levels), ExpectedLooks(2, "available")) << "the finished scenarios are kept";
    // The index serves the campaign, the rows and the saved stars alike, so row 0 must show the
    // stars and the name of the campaign's first scenario.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        EXPECT_EQ(RecordedStars(i), stars[i]) << i;
        EXPECT_EQ(LitStars(*levels->SpawnedRowsCollection[i]->scenarioElement), stars[i]) << i;
        EXPECT_EQ(NameShown(*levels->SpawnedRowsCollection[i]->scenarioElement),
                  JourneyGame::Localized(Campaign()[i].ScenarioNameKey()))
            << "the names in German";
    }
    ASSERT_NO_FATAL_FAILURE(CheckStarTotal(*game, *levels));
    ASSERT_NO_FATAL_FAILURE(LeaveLevelSelect(*game));

    ASSERT_NO_FATAL_FAILURE(game->SlideWith(game->Center()->upgradesButton, Screen::UPGRADE_SCREEN));
    // The frames give a tutorial time to appear, so finding no pop-up afterwards means more than
    // looking too early.
    game->Frames(60);
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr) << "the tree's tutorial is not shown again";
    EXPECT_TRUE(Wallet().HasPlayerUpgrade(bought));
    EXPECT_EQ(Wallet().KPointsAmmount(), kPoints);
    const auto* treeHeader = game->engine->FindObjectOfType<MainMenuTechnologyTreeTopPanel>();
    // The whole header text is compared, so the German prefix and the kept amount are checked
    // together: 3 points must read "K-Punkte: 3".
    EXPECT_EQ(treeHeader->currentKPointsText->GetText(), "K-Punkte: " + std::to_string(kPoints));
    const auto* tree = game->engine->FindObjectOfType<UpgradesGUI::UpgradesTreePanelView>();
    ASSERT_NE(tree, nullptr);
    const UpgradesGUI::UpgradeVisualizationElement* owned = tree->GetElement(bought);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(StateOf(*owned), UpgradeState::OWNED) << "the bought upgrade is kept";
    // Back to the centre screen, where OpenLevelSelect has to start.
    ASSERT_NO_FATAL_FAILURE(game->SlideWith(treeHeader->backButton, Screen::MAIN_SCREEN));

    // A battle: no tutorial, and the in-battle menu shows the kept sound and language.
    ASSERT_NO_FATAL_FAILURE(OpenLevelSelect(*game, levels));
    // Index 2 is the third scenario, the one the looks above showed as available.
    ASSERT_NO_FATAL_FAILURE(StartFromLevelSelect(*game, *levels, 2));
    game->Frames(60);
    EXPECT_EQ(JourneyGame::CurrentPopUp(), nullptr) << "the gameplay tutorial is not shown again";
    EXPECT_TRUE(JourneyGame::ClockCounts());
    game->Key(engine::KeyCode::Escape);
    game->Frames(20);
    auto* menu = JourneyGame::Current<GameMenuPopUpController>();
    ASSERT_NE(menu, nullptr);
    // "Pause" is the German title; in English the same key reads "Paused", so this line tells the
    // languages apart.
    EXPECT_EQ(TextOfKey(menu->MenuView()->GetObject(), "GUI_MENU_TITLE"), "Pause");
    EXPECT_EQ(JourneyGame::LabelOf(menu->MenuView()->saveButton), "Spiel speichern");
    EXPECT_FALSE(menu->MenuView()->soundSwitch->IsOn());
    EXPECT_EQ(SwitchWord(*menu->MenuView()->soundSwitch), "Aus");
}

INSTANTIATE_TEST_SUITE_P(Pointers, RestartJourneyTest, journey::Pointers(), journey::PointerName);

}  // namespace
