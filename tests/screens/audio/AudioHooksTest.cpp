/*
 * Plays through a battle with its interface and checks which sound label each moment leads to. The
 * fixture puts the game events and the audio manager on one object, gives the manager its
 * preferences and tables, and attaches it to the events before the interface starts. The tests
 * then act through screen clicks, a node or the events themselves and ask the manager for the
 * label it is playing. The last test needs no battle and looks only at the template of a scenario
 * entry.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/AudioContainerSettings.h"
#include "content/AudioManager.h"
#include "content/UIAudioTrigger.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/files/Prefs.h"
#include "engine/widgets/Button.h"
#include "flow/GameEventsManager.h"
#include "simulation/modes/NodeProfileBase.h"
#include "support/AudioTables.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "tests/ui/BattleHudFixture.h"
#include "ui/battle/BottomPanelView.h"
#include "ui/battle/TopPanelUIView.h"
#include "ui/battle/UpgradeUIElement.h"
#include "ui/framework/ValueToggle.h"
#include "ui/popups/EntryTemplates.h"

namespace {

using Label = AudioContainerSettings::AudioLabel;

// The battle with its interface, the game events and an audio manager attached to them.
struct SoundingBattle {
    SoundingBattle() {
        environment.Set("CORVANE_CONFIG_HOME", (folder / "config").string());
        home = hud.battle.AddNode(1, -20, 0, 15);
        enemy = hud.battle.AddNode(2, 20, 0, 100);
        hud.battle.Connect(home, enemy);
        engine::Engine& engine = hud.battle.engine;
        engine::Object* managers = engine.CreateObject("SoundManagers");
        events = managers->AddComponent<GameEventsManager>();
        // The object is switched off while the manager is added, so that its activation finds
        // prefs and settings already assigned.
        managers->SetActive(false);
        audio = managers->AddComponent<AudioManager>();
        audio->prefs = &prefs;
        audio->settings = &tables;
        managers->SetActive(true);
        audio->AttachEvents();
        hud.Start();
    }
    // A destructor body runs before the members go, so the manager lets go of the events while the
    // battle and its engine still exist.
    ~SoundingBattle() { audio->DetachEvents(); }

    std::string Playing() const { return test_support::PlayingLabel(*audio); }
    TopPanelUIView& TopPanel() const { return *hud.Find<TopPanelUIView>(); }

    // Member order matters. The folder comes first because the prefs path is built from it, and
    // hud follows prefs and tables so that it is destroyed before the objects the manager points
    // to.
    ScratchFolder folder;
    ScopedEnvironment environment;
    engine::Prefs prefs{folder / "prefs.json"};
    AudioContainerSettings tables = test_support::EveryLabelAudioTables();
    BattleHudFixture hud;
    int home = 0;
    int enemy = 0;
    GameEventsManager* events = nullptr;
    AudioManager* audio = nullptr;
};

TEST(AudioHooksTest, TheGamesMomentsPlayTheirSounds) {
    SoundingBattle game;
    struct MomentCase {
        const char* name;
        std::function<void(SoundingBattle&)> act;
        Label expected;
    };
    // The cases share one battle and run in this order: the node selected by the first is the one
    // the second buys a mode for.
    const MomentCase moments[] = {
        {"the player selects a node",
         [](SoundingBattle& g) {
             g.hud.Press(g.hud.ScreenOf(g.home));
             g.hud.Release(g.hud.ScreenOf(g.home));
         },
         Label::NODE_CLICK},
        {"a mode is bought in battle",
         [](SoundingBattle& g) {
             for (UpgradeUIElement* element : g.hud.Find<BottomPanelView>()->SpawnedUpgrades()) {
                 if (element->CachedProfile()->ModeType() == NodeModeType::DEFEND) g.hud.ClickRect(*element->rootRect);
             }
         },
         Label::GAME_UPGRADE_BUY},
        {"the menu button",
         [](SoundingBattle& g) { g.hud.ClickRect(*g.TopPanel().menuButton->GetComponent<engine::RectTransform>()); },
         Label::UI_BUTTON_CLICK},
        {"a speed toggle",
         [](SoundingBattle& g) {
             g.hud.ClickRect(*g.TopPanel().SpeedToggles().Toggles()[1]->GetComponent<engine::RectTransform>());
         },
         Label::UI_BUTTON_CLICK},
        {"a node changes owner", [](SoundingBattle& g) { g.hud.battle.Node(g.enemy).CheckChargeCollide(10000, 1); },
         Label::NODE_REATAKE},
        {"the player wins", [](SoundingBattle& g) { g.events->OnPlayerWinScenario.Raise(1000.0f); }, Label::WIN},
        {"the player loses", [](SoundingBattle& g) { g.events->OnPlayerLooseScenario.Raise(); }, Label::LOOSE},
    };
    for (const MomentCase& moment : moments) {
        SCOPED_TRACE(moment.name);
        // Resets the playing label to one that no case expects. Without it a silent moment could
        // pass on the sound left by the case before, as with the menu button and the speed toggle,
        // which both expect UI_BUTTON_CLICK.
        game.audio->PlayAudioSoundByLabel(Label::MM_SCREEN_SWIPE);
        moment.act(game);
        EXPECT_EQ(game.Playing(), AudioContainerSettings::AudioLabelName(moment.expected));
    }
}

TEST(AudioHooksTest, AModeThatCannotBeBoughtIsSilent) {
    SoundingBattle game;
    game.hud.Press(game.hud.ScreenOf(game.enemy));
    game.hud.Release(game.hud.ScreenOf(game.enemy));
    // Played after the enemy node is selected, so that a sound made by the selection itself cannot
    // be mistaken for one made by an upgrade.
    game.audio->PlayAudioSoundByLabel(Label::MM_SCREEN_SWIPE);
    // Whether the panel offers no upgrades or ignores the clicks, the swipe has to remain the
    // playing label.
    for (UpgradeUIElement* element : game.hud.Find<BottomPanelView>()->SpawnedUpgrades()) {
        game.hud.ClickRect(*element->rootRect);
    }
    EXPECT_EQ(game.Playing(), "MM_SCREEN_SWIPE") << "an enemy node buys nothing";
}

TEST(AudioHooksTest, AScenarioOfTheListSoundsAsALevelChoice) {
    engine::Engine engine;
    EntryTemplates::Register(engine.GetTemplates());
    engine::Object* entry = engine.Instantiate(EntryTemplates::kScenarioElement);
    ASSERT_NE(entry, nullptr);
    const UIAudioTrigger* trigger = entry->GetComponent<UIAudioTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->Label(), Label::LVL_SELECT);
    EXPECT_TRUE(trigger->followButton);
    // The trigger is set to follow a button, so the entry must carry one for the sound to be heard
    // on a click.
    EXPECT_NE(entry->GetComponent<engine::Button>(), nullptr);
}

}  // namespace
