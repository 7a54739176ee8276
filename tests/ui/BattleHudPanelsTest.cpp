/*
 * Plays short battles through the whole interface and checks the share toggles, the mode panel,
 * the clock and the speed selector. The fixture queues each key, press or click and runs one
 * frame, so a test can read the outcome straight after the call. The map stands still in all of
 * these battles, so a node's charge changes only through what the test does. Nodes are added
 * before Start, since that is where the battle begins and the HUD is built. The tests of the
 * clock's text alone need no battle.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/CommonExtensions.h"
#include "content/UILayoutFiles.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "flow/TimeManager.h"
#include "simulation/MapManager.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/modes/NodeProfileBase.h"
#include "tests/ui/BattleHudFixture.h"
#include "ui/battle/BattleHudSettings.h"
#include "ui/battle/BottomPanelModel.h"
#include "ui/battle/BottomPanelView.h"
#include "ui/battle/TopPanelUIView.h"
#include "ui/battle/UpgradeUIElement.h"
#include "ui/framework/ValueToggle.h"

namespace {

using ItemStatus = BottomPanelModel::ItemStatus;

// The player's node, one of side 2 and one of the player's hidden under the 25 % toggle.
struct PanelsMap {
    BattleHudFixture hud;
    int home, enemy;
    // The default charge of 15 is exactly the price of the defend mode. The line between the nodes
    // is made before Start as well, so it is part of the battle from its first frame.
    explicit PanelsMap(int homeCharge = 15) {
        home = hud.battle.AddNode(1, -20, 0, homeCharge);
        enemy = hud.battle.AddNode(2, 20, 0, 100);
        hud.battle.Connect(home, enemy);
        hud.Start();
    }
    // The world point under the centre of a percentage toggle.
    engine::Vector3 WorldUnderToggle(int toggle) const {
        // Toggles count from 0 for 10 % to 4 for 100 %, so 1 is the 25 % one. The rectangle is on
        // the screen, and the camera turns its centre into a place on the map.
        const auto* rect = PercentToggles()[static_cast<std::size_t>(toggle)]->GetComponent<engine::RectTransform>();
        return hud.WorldOfScreen(rect->ScreenRect().Center());
    }
    MapNode& Node(int index) const { return hud.battle.Node(index); }
    std::vector<ValueToggle*>& PercentToggles() const { return hud.Find<LeftVerticalPanelView>()->TogglesCollection(); }
    BottomPanelView& Modes() const { return *hud.Find<BottomPanelView>(); }
    // Gives the first element with that mode, or null when the panel has none. It suits a panel
    // that shows each mode once; the price test below builds four elements of one mode and goes by
    // index instead.
    UpgradeUIElement* Element(NodeModeType mode) const {
        for (UpgradeUIElement* element : Modes().SpawnedUpgrades()) {
            if (element->CachedProfile()->ModeType() == mode) return element;
        }
        return nullptr;
    }
};

// The colours compared here are the end of a gradual change, so they may be off by rounding. The
// tolerance is far below one step of an 8-bit channel, about 0.004.
void ExpectColourNear(const engine::Color& actual, const engine::Color& wanted, const char* what) {
    EXPECT_NEAR(actual.r, wanted.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, wanted.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, wanted.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, wanted.a, 1e-4f) << what;
}

struct PercentKeyCase {
    engine::KeyCode key;
    float percent;
    int toggle;
};

TEST(LeftVerticalPanelTest, KeysOneToFiveAndTheTogglesSetTheMapsPercent) {
    PanelsMap map;
    MapManager& manager = *map.hud.battle.map;
    EXPECT_FLOAT_EQ(manager.ChargeSendPercentFactor(), 100.0f);
    ASSERT_EQ(map.PercentToggles().size(), 5u);
    EXPECT_TRUE(map.PercentToggles()[4]->IsOn()) << "100 % is on at the start";

    // Starting from 100, the share goes to 25, 10, 75, 50 and back to 100. No case repeats the
    // value before it, so a key that did nothing would fail its case.
    const std::vector<PercentKeyCase> cases = {{engine::KeyCode::Digit2, 25.0f, 1},
                                               {engine::KeyCode::Digit1, 10.0f, 0},
                                               {engine::KeyCode::Digit4, 75.0f, 3},
                                               {engine::KeyCode::Digit3, 50.0f, 2},
                                               {engine::KeyCode::Digit5, 100.0f, 4}};
    for (const PercentKeyCase& c : cases) {
        map.hud.Key(c.key);
        EXPECT_FLOAT_EQ(manager.ChargeSendPercentFactor(), c.percent);
        // Looks at all five toggles, so a key that turned its own toggle on without turning the
        // old one off would be caught.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(map.PercentToggles()[static_cast<std::size_t>(i)]->IsOn(), i == c.toggle)
                << "key for " << c.percent << ", toggle " << i;
        }
    }
    // The keys left the share at 100, so these clicks take it to 25, 75 and 10, each time a real
    // change. The last one leaves toggle 0 on for the step below.
    for (int i : {1, 3, 0}) {
        ValueToggle& toggle = *map.PercentToggles()[static_cast<std::size_t>(i)];
        map.hud.ClickRect(*toggle.GetComponent<engine::RectTransform>());
        EXPECT_FLOAT_EQ(manager.ChargeSendPercentFactor(), toggle.Value());
        EXPECT_TRUE(toggle.IsOn());
    }
    // A click on the toggle that is on keeps it on: one is always chosen.
    map.hud.ClickRect(*map.PercentToggles()[0]->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(map.PercentToggles()[0]->IsOn());
    EXPECT_FLOAT_EQ(manager.ChargeSendPercentFactor(), 10.0f);
}

TEST(LeftVerticalPanelTest, TheStartingShareReplacesOneLeftFromAnEarlierBattle) {
    BattleHudFixture hud;
    hud.battle.AddNode(1, 0, 0, 10);
    // 35 is the share of no toggle, and it is set before Start, as if kept from an earlier battle.
    // Start must put 100 in its place.
    hud.battle.map->SetChargePercentFactor(35.0f);
    hud.Start();
    EXPECT_FLOAT_EQ(hud.battle.map->ChargeSendPercentFactor(), 100.0f);
}

TEST(BattleHudTest, APressOnAPanelNeverReachesTheMap) {
    // Where the 25 % toggle lies, a node of the player waits underneath. The panels are laid
    // out from the settings alone, so a first battle shows where that is.
    const engine::Vector3 underToggle = PanelsMap().WorldUnderToggle(1);
    // The node has to be on the map before Start, so the place found in the first battle is used
    // in a second one. The first was a temporary and is already gone here.
    BattleHudFixture hud;
    const int hidden = hud.battle.AddNode(1, underToggle.x, underToggle.y, 30);
    const int other = hud.battle.AddNode(2, 20, 0, 10);
    hud.battle.Connect(hidden, other);
    hud.Start();
    const engine::Vector2 at = hud.ScreenOf(hidden);
    // Makes sure the test means something: with no panel in the way, a press at this point would
    // find the node.
    ASSERT_NE(hud.selecting->TryGetSelectableObjectAtPosition(at), nullptr) << "the node is under the toggle";

    // The pointer goes down over the toggle, moves to the other node as a drag would, and returns
    // to be let go over the toggle. Both ends lie on the toggle, so it counts as a click there,
    // while the map must see neither a selection nor a drag.
    hud.Press(at);
    hud.MoveTo(hud.ScreenOf(other));
    hud.Release(at);
    EXPECT_EQ(hud.selecting->LastSelectedNode(), nullptr);
    EXPECT_FALSE(hud.Drag()->IsDragging());
    EXPECT_FLOAT_EQ(hud.battle.map->ChargeSendPercentFactor(), 25.0f) << "the toggle took the press";
    EXPECT_EQ(hud.battle.ChargesInFlight(), 0);

    // The same press beside the panels selects the node.
    hud.Press(hud.ScreenOf(other));
    hud.Release(hud.ScreenOf(other));
    // A node of side 2 can be selected too, so the null above came from the panel and not from
    // whose node it was.
    EXPECT_EQ(hud.selecting->LastSelectedNode(), &hud.battle.Node(other));
}

enum class Selection { NONE, ENEMY, PLAYER_TOO_LITTLE, PLAYER_ENOUGH, PLAYER_IN_THE_MODE };

// The two statuses are what the defend and the attack element should show for the selection.
struct StatusCase {
    const char* name;
    Selection selection;
    ItemStatus defend;
    ItemStatus attack;
};

class ModePanelStatusTest : public ::testing::TestWithParam<StatusCase> {};

// Defend costs 15 and attack 20 in the shipped content.
TEST_P(ModePanelStatusTest, EachElementShowsWhatTheSelectedNodeCanBuy) {
    const StatusCase& c = GetParam();
    // 14 is one short of the cheaper mode. With no node selected, home holds 15, enough for
    // defend, so only the missing selection can make it unavailable. The remaining cases use 20,
    // which is exactly the price of attack.
    const int charge = c.selection == Selection::PLAYER_TOO_LITTLE ? 14 : c.selection == Selection::NONE ? 15 : 20;
    PanelsMap map(charge);
    const NodeContentSettings& content = MapManager::GetNodeContentSettings();
    if (c.selection == Selection::PLAYER_IN_THE_MODE) {
        // Puts the node in the mode directly instead of buying it. The charge is set afterwards,
        // so attack is affordable whatever the switch did to the charge.
        map.Node(map.home).SetNodeModeProfile(content.GetNodeProfileByModeType(NodeModeType::DEFEND));
        map.Node(map.home).Values().SetChargeValue(20);
    }
    if (c.selection == Selection::ENEMY) map.hud.Press(map.hud.ScreenOf(map.enemy));
    if (c.selection != Selection::NONE && c.selection != Selection::ENEMY) map.hud.Press(map.hud.ScreenOf(map.home));
    // Lets go at a point where neither node stands, so the press selects without ending on a node.
    // With no selection this runs without a press before it.
    map.hud.Release(map.hud.ScreenOfWorld(0.0f, -20.0f));
    // At 60 frames a second this is 0.2 s, twice the length of the colour change, so the colours
    // below have settled.
    map.hud.battle.Frames(12);

    UpgradeUIElement* defend = map.Element(NodeModeType::DEFEND);
    UpgradeUIElement* attack = map.Element(NodeModeType::ATTACK);
    ASSERT_NE(defend, nullptr);
    ASSERT_NE(attack, nullptr);
    // In the enemy case the node holds 100, more than either price, so the statuses there depend
    // on whose node it is and not on its charge.
    EXPECT_EQ(defend->CurrentStatus(), c.defend);
    EXPECT_EQ(attack->CurrentStatus(), c.attack);

    UILayoutFiles theme;
    // White stands for a mode that can be bought. The other two statuses take their colours from
    // the theme, and a current mode uses one colour for both icon and price.
    engine::Color icon = engine::Color::White();
    engine::Color price = engine::Color::White();
    if (c.defend == ItemStatus::NO_AVAIBLE) {
        icon = theme.ThemeColor("HudModeUnavailableIcon");
        price = theme.ThemeColor("HudModeUnavailablePrice");
    } else if (c.defend == ItemStatus::CURRENT_UPGRADE) {
        icon = price = theme.ThemeColor("HudModeCurrent");
    }
    ExpectColourNear(defend->upgradeImage->GetColor(), icon, "icon after the 0.1 s colour change");
    ExpectColourNear(defend->priceText->GetColor(), price, "price after the 0.1 s colour change");
}

INSTANTIATE_TEST_SUITE_P(
    Selections, ModePanelStatusTest,
    ::testing::Values(
        StatusCase{"NoNode", Selection::NONE, ItemStatus::NO_AVAIBLE, ItemStatus::NO_AVAIBLE},
        StatusCase{"EnemyNode", Selection::ENEMY, ItemStatus::NO_AVAIBLE, ItemStatus::NO_AVAIBLE},
        StatusCase{"TooLittleCharge", Selection::PLAYER_TOO_LITTLE, ItemStatus::NO_AVAIBLE, ItemStatus::NO_AVAIBLE},
        StatusCase{"Enough", Selection::PLAYER_ENOUGH, ItemStatus::AVAIBLE, ItemStatus::AVAIBLE},
        StatusCase{"CurrentMode", Selection::PLAYER_IN_THE_MODE, ItemStatus::CURRENT_UPGRADE, ItemStatus::AVAIBLE}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST(ModePanelTest, StatusesFollowTheSelectedNodesCharge) {
    // One below the price of defend, so the next step to 15 crosses the limit by the smallest
    // amount.
    PanelsMap map(14);
    map.hud.Press(map.hud.ScreenOf(map.home));
    map.hud.Release(map.hud.ScreenOf(map.home));
    UpgradeUIElement* defend = map.Element(NodeModeType::DEFEND);
    ASSERT_NE(defend, nullptr);
    EXPECT_EQ(defend->CurrentStatus(), ItemStatus::NO_AVAIBLE);
    // No frame runs between setting the charge and reading the status, so the element must react
    // to the change itself and not wait for the next frame.
    map.Node(map.home).Values().SetChargeValue(15);
    EXPECT_EQ(defend->CurrentStatus(), ItemStatus::AVAIBLE);
    map.Node(map.home).Values().SetChargeValue(3);
    EXPECT_EQ(defend->CurrentStatus(), ItemStatus::NO_AVAIBLE);
}

TEST(ModePanelTest, OffersTheBuyableModesWithTheirIconsAndPrices) {
    PanelsMap map;
    std::vector<NodeModeType> shown;
    for (UpgradeUIElement* element : map.Modes().SpawnedUpgrades()) {
        shown.push_back(element->CachedProfile()->ModeType());
        EXPECT_EQ(element->upgradeImage->Sprite(),
                  BattleHudSettings::Instance().IconOf(element->CachedProfile()->ModeType(), ""));
        EXPECT_EQ(element->priceText->GetText(), std::to_string(element->CachedProfile()->ProfileCost().ChargeCost()));
    }
    // The order counts as well as the contents. The last six are the modes the fixture unlocks for
    // the player; defend and attack are offered without that.
    const std::vector<NodeModeType> buyable = {
        NodeModeType::DEFEND,  NodeModeType::ATTACK,       NodeModeType::SLOWNING, NodeModeType::SPEED,
        NodeModeType::SUICIDE, NodeModeType::REPRODUCTION, NodeModeType::PARASITE, NodeModeType::SECOND_CHANCE};
    EXPECT_EQ(shown, buyable);
    // Pins one sprite by name, since the loop above only compares the elements with the settings
    // they are built from.
    EXPECT_EQ(map.Element(NodeModeType::DEFEND)->upgradeImage->Sprite(), "Modes/Defend");
    EXPECT_FALSE(map.Modes().emptyInfo->ActiveSelf());
}

TEST(ModePanelTest, PricesOfAThousandAndMoreReadInThousands) {
    PanelsMap map;
    const NodeProfileBase& defend =
        *MapManager::GetNodeContentSettings().GetNodeProfileByModeType(NodeModeType::DEFEND);
    // Owns the profiles, because the panel is handed bare pointers. They have to stay alive for as
    // long as the elements made from them are shown.
    std::vector<std::unique_ptr<NodeProfileBase>> priced;
    // 999 is the last price written in full. From 1000 on the price is divided by a thousand, so
    // 1500 reads 1.5K, and a whole number such as 2000 has no decimal part.
    const std::vector<std::pair<int, std::string>> prices = {{999, "999"}, {1000, "1K"}, {1500, "1.5K"}, {2000, "2K"}};
    for (const auto& [cost, text] : prices) {
        // Each profile is defend with another cost, so nothing but the price text can differ
        // between the elements.
        priced.push_back(
            std::make_unique<NodeProfileBase>(NodeModeType::DEFEND, defend.GetValues(), defend.GetModeEffect(), cost));
        priced.back()->SetIcon("Icons/ModeDefend");
    }
    map.Modes().BuildElements({priced[0].get(), priced[1].get(), priced[2].get(), priced[3].get()});
    ASSERT_EQ(map.Modes().SpawnedUpgrades().size(), prices.size());
    for (std::size_t i = 0; i < prices.size(); ++i) {
        EXPECT_EQ(map.Modes().SpawnedUpgrades()[i]->priceText->GetText(), prices[i].second) << prices[i].first;
    }
    // An empty list must remove the old elements. It also clears them before the profiles go,
    // since those are declared after the map and are therefore destroyed before it.
    map.Modes().BuildElements({});
    EXPECT_TRUE(map.Modes().SpawnedUpgrades().empty());
    EXPECT_TRUE(map.Modes().emptyInfo->ActiveSelf()) << "nothing to buy shows the note";
}

TEST(ModePanelTest, BuyingWithChargeEqualToThePriceSwitchesTheModeAndRepeatsDoNothing) {
    // The charge equals the price, the least that can buy the mode. 15 - 15 leaves the 0 expected
    // below.
    PanelsMap map(15);
    map.hud.Press(map.hud.ScreenOf(map.home));
    map.hud.Release(map.hud.ScreenOf(map.home));
    UpgradeUIElement* defend = map.Element(NodeModeType::DEFEND);
    ASSERT_NE(defend, nullptr);
    ASSERT_EQ(defend->CurrentStatus(), ItemStatus::AVAIBLE);

    // The click goes to the panel and leaves home selected, which is why the later clicks need no
    // new press on the node.
    map.hud.ClickRect(*defend->rootRect);
    EXPECT_EQ(map.Node(map.home).Values().ProfileModeType(), NodeModeType::DEFEND);
    EXPECT_EQ(map.Node(map.home).Values().ChargeValue(), 0);

    map.hud.ClickRect(*defend->rootRect);
    EXPECT_EQ(map.Node(map.home).Values().ChargeValue(), 0);
    // With 30 the node could pay the 15 again, so only being in the mode already can stop the
    // sale. At the click before this one, the charge of 0 would have stopped it too.
    map.Node(map.home).Values().SetChargeValue(30);
    EXPECT_EQ(defend->CurrentStatus(), ItemStatus::CURRENT_UPGRADE);
    map.hud.ClickRect(*defend->rootRect);
    EXPECT_EQ(map.Node(map.home).Values().ChargeValue(), 30) << "the mode the node is in is not sold again";
    EXPECT_EQ(map.Node(map.home).Values().ProfileModeType(), NodeModeType::DEFEND);

    // An enemy node selected: its charge buys nothing.
    const int enemyCharge = map.Node(map.enemy).Values().ChargeValue();
    // The node must be able to pay the 20 for attack, or the click below would do nothing for want
    // of charge and prove nothing about its owner.
    ASSERT_GE(enemyCharge, 20);
    map.hud.Press(map.hud.ScreenOf(map.enemy));
    map.hud.Release(map.hud.ScreenOf(map.enemy));
    UpgradeUIElement* attack = map.Element(NodeModeType::ATTACK);
    map.hud.ClickRect(*attack->rootRect);
    EXPECT_EQ(map.Node(map.enemy).Values().ChargeValue(), enemyCharge);
    EXPECT_NE(map.Node(map.enemy).Values().ProfileModeType(), NodeModeType::ATTACK);
}

TEST(ModePanelTest, ANodeLeavingTheMapLeavesThePanelWithoutANode) {
    PanelsMap map(30);
    map.hud.Press(map.hud.ScreenOf(map.home));
    map.hud.Release(map.hud.ScreenOf(map.home));
    UpgradeUIElement* defend = map.Element(NodeModeType::DEFEND);
    ASSERT_EQ(defend->CurrentStatus(), ItemStatus::AVAIBLE);
    map.hud.battle.map->DeleteMapNodeByID(map.Node(map.home).NodeId());
    // Gives the panel two frames after the deletion before it is asked about its node. The element
    // is still read afterwards, so it must outlive the node it was showing.
    map.hud.battle.Frames(2);
    EXPECT_EQ(map.hud.Find<BottomPanelModel>()->CurrentSelectedNode(), nullptr);
    EXPECT_EQ(defend->CurrentStatus(), ItemStatus::NO_AVAIBLE);
}

// The clock counts game time: twice as fast at x2.
TEST(TopPanelTest, TheClockShowsTheScenarioTime) {
    struct ClockCase {
        engine::KeyCode speedKey;
        int frames;
        const char* text;
    };
    // At 60 frames a second, 90 frames are 1.5 s, and 60 frames at x2 are 2 s of game time. 3600 +
    // 30 frames are 60.5 s, and there only the first digit of the fraction is compared.
    for (const ClockCase& c :
         {ClockCase{engine::KeyCode::Unknown, 90, "00:01:500"}, ClockCase{engine::KeyCode::Plus, 60, "00:02:000"},
          ClockCase{engine::KeyCode::Unknown, 3600 + 30, "01:00:5"}}) {
        BattleHudFixture hud;
        hud.battle.AddNode(1, 0, 0, 10);
        auto* clock = hud.battle.engine.CreateObject("Clock")->AddComponent<TimeManager>();
        hud.Start();
        auto* text = hud.Find<TopPanelUIView>()->timeCounterText;
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), "00:00:000");
        // Pressing the key runs a frame of its own. It comes before the clock is started, so that
        // frame is not counted.
        if (c.speedKey != engine::KeyCode::Unknown) hud.Key(c.speedKey);
        clock->OnGameScenarioLoadedHandler();
        hud.battle.Frames(c.frames);
        // Stops the count and runs one more frame, so the text can catch up with a counter that no
        // longer moves. The exact comparison below relies on this.
        clock->SetIsTimeCounting(false);
        hud.battle.Frames(1);
        EXPECT_EQ(text->GetText(), CommonExtensions::ToTimeFormatt(clock->CurrentMilisecondsCounter(), "mm:ss:fff"));
        // A minute of frame times summed in floats drifts by a millisecond or two.
        EXPECT_EQ(text->GetText().substr(0, std::string(c.text).size()), c.text);
    }
}

// The clock's own digits read as the general duration text reads the same time, at the edges
// of each field, past an hour, past a day, below zero and for values that are no time.
class TopPanelClockTextTest : public ::testing::TestWithParam<float> {};

TEST_P(TopPanelClockTextTest, ReadsAsTheDurationText) {
    EXPECT_EQ(TopPanelUIView::ClockText(GetParam()),
              CommonExtensions::ToTimeFormatt(GetParam(), TopPanelUIView::TIME_FORMAT));
}

// The values sit at the edges of the fields: 999.4 and 999.6 lie on either side of rounding to a
// full second, and 59999 and 3599999 are the last milliseconds before a minute and an hour.
// 3723456 is 1 h 2 min 3.456 s. Floats near 90 million are 8 apart, so 90061001 arrives as
// 90061000: a day, an hour, a minute and a second.
INSTANTIATE_TEST_SUITE_P(Times, TopPanelClockTextTest,
                         ::testing::Values(0.0f, 0.4f, 0.5f, 999.4f, 999.6f, 59999.0f, 60000.0f, 61234.5f, 3599999.0f,
                                           3600000.0f, 3723456.0f, 86400000.0f, 90061001.0f, -1.0f, -61000.0f, 1.0e17f,
                                           std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity()));

// A clock written only when what it shows changes still shows the time after another hand wrote
// the text, and after the time goes back (a retried battle starts at zero).
TEST(TopPanelTest, TheClockIsWrittenAgainWhenItsTextOrTimeChanged) {
    // The view stands alone with a text of its own and no engine, so nothing else writes the clock
    // between the steps.
    TopPanelUIView view;
    engine::Text text;
    view.timeCounterText = &text;
    view.SetTime(1500.0f);
    EXPECT_EQ(text.GetText(), "00:01:500");
    text.SetText("...");
    // The same time as before, with only the text changed. A view that remembered just the last
    // time would see nothing new and leave the dots standing.
    view.SetTime(1500.0f);
    EXPECT_EQ(text.GetText(), "00:01:500");
    view.SetTime(0.0f);
    EXPECT_EQ(text.GetText(), "00:00:000");
}

TEST(TopPanelTest, SpeedKeysAndTogglesSetTheTimeScaleWithinOneToThree) {
    BattleHudFixture hud;
    hud.battle.AddNode(1, 0, 0, 10);
    hud.Start();
    engine::Engine& engine = hud.battle.engine;
    EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 1.0f);
    struct SpeedStep {
        engine::KeyCode key;
        float scale;
    };
    // From 1 the scale goes to 1, 2, 3, 3 and 2: one step per key, held at both ends. It finishes
    // at 2, which is why the second toggle is expected to be on below.
    for (const SpeedStep& step : {SpeedStep{engine::KeyCode::Minus, 1.0f}, SpeedStep{engine::KeyCode::Plus, 2.0f},
                                  SpeedStep{engine::KeyCode::Plus, 3.0f}, SpeedStep{engine::KeyCode::Plus, 3.0f},
                                  SpeedStep{engine::KeyCode::Minus, 2.0f}}) {
        hud.Key(step.key);
        EXPECT_FLOAT_EQ(engine.GetTime().timeScale, step.scale);
    }
    TopPanelUIView& view = *hud.Find<TopPanelUIView>();
    ASSERT_EQ(view.SpeedToggles().Toggles().size(), 3u);
    EXPECT_TRUE(view.SpeedToggles().Toggles()[1]->IsOn()) << "the selector shows the speed the keys set";
    hud.ClickRect(*view.SpeedToggles().Toggles()[2]->GetComponent<engine::RectTransform>());
    EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 3.0f);
    hud.ClickRect(*view.SpeedToggles().Toggles()[0]->GetComponent<engine::RectTransform>());
    EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 1.0f);
    // Raises the speed to 2 before the HUD is destroyed. The click above left it at 1, and the
    // last check would then pass even if nothing was put back.
    hud.Key(engine::KeyCode::Plus);
    engine.Destroy(hud.hud);
    hud.battle.Frames(1);
    EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 1.0f) << "leaving the battle puts the speed back";
}

TEST(TopPanelTest, TheMenuButtonAsksForTheGameMenu) {
    BattleHudFixture hud;
    hud.battle.AddNode(1, 0, 0, 10);
    hud.Start();
    TopPanelUIView& view = *hud.Find<TopPanelUIView>();
    ASSERT_NE(view.menuButton, nullptr);
    int clicks = 0;
    view.menuButton->onClick.Subscribe([&clicks] { ++clicks; });
    hud.ClickRect(*view.menuButton->GetComponent<engine::RectTransform>());
    EXPECT_EQ(clicks, 1);
    // The click was taken by the button and did not reach the map as a selection.
    EXPECT_EQ(hud.selecting->LastSelectedNode(), nullptr);
}

}  // namespace
