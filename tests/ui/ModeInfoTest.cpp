/*
 * Drives a running battle HUD with simulated mouse and finger input and checks the box that
 * explains a node mode. The fixture builds a two-node battle and clicks the home node; tests then
 * look up a mode's button, point at its centre, let frames pass, and read back the box and the
 * home node's mode. Time is part of the input here: the same press explains or buys depending on
 * how many frames it lasts. The line-breaking test needs no HUD and calls the function directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/EnumLocalizationUtil.h"
#include "engine/core/Object.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "simulation/MapManager.h"
#include "simulation/modes/NodeProfileBase.h"
#include "tests/ui/BattleHudFixture.h"
#include "ui/battle/BottomPanelView.h"
#include "ui/battle/UpgradeUIElement.h"

namespace {

// The player's node with enough charge for every mode, and an enemy's.
struct ModeInfoMap {
    BattleHudFixture hud;
    int home, enemy;
    // Nodes and their link are in place before Start. The click on home comes last because it goes
    // through the running HUD, and the tests expect purchases to land on that node.
    ModeInfoMap() {
        home = hud.battle.AddNode(1, -20, 0, 200);
        enemy = hud.battle.AddNode(2, 20, 0, 100);
        hud.battle.Connect(home, enemy);
        hud.Start();
        hud.Press(hud.ScreenOf(home));
        hud.Release(hud.ScreenOf(home));
    }
    BottomPanelView& Modes() const { return *hud.Find<BottomPanelView>(); }
    // Searches the spawned buttons by the mode of their profile. A miss records a failure but
    // still has to return a reference, so it falls back to the first button; the list must
    // therefore not be empty.
    UpgradeUIElement& Element(NodeModeType mode) const {
        for (UpgradeUIElement* element : Modes().SpawnedUpgrades()) {
            if (element->CachedProfile()->ModeType() == mode) return *element;
        }
        ADD_FAILURE() << "no element for the mode";
        return *Modes().SpawnedUpgrades().front();
    }
    engine::Vector2 CentreOf(const UpgradeUIElement& element) const {
        return element.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    // Both halves must hold: an active box with no element behind it counts as not showing.
    bool InfoShows() const { return Modes().infoBox->GetObject().ActiveSelf() && Modes().InfoElement() != nullptr; }
    // About half a second of frames.
    void Rest() { hud.battle.Frames(30); }
    NodeModeType HomeMode() const { return hud.battle.Node(home).Values().ProfileModeType(); }
};

// Undoes the line breaking: active lines are joined with one space, so "one two" and "three" give
// "one two three", which can be compared with the unbroken description.
std::string ShownEffect(const BottomPanelView& view) {
    std::string effect;
    for (const engine::Text* line : view.infoLines) {
        if (!line->GetObject().ActiveSelf()) continue;
        effect += (effect.empty() ? "" : " ") + line->GetText();
    }
    return effect;
}

// A mouse resting on a mode's button shows the mode's name, price and effect beside the panel,
// inside the window and off the buttons; leaving it hides them, and a click still buys.
TEST(ModeInfoTest, HoveringAModeShowsItsNamePriceAndEffect) {
    ModeInfoMap map;
    for (const NodeModeType mode : {NodeModeType::DEFEND, NodeModeType::PARASITE, NodeModeType::SECOND_CHANCE}) {
        SCOPED_TRACE(std::string(ToString(mode)));
        UpgradeUIElement& element = map.Element(mode);
        map.hud.MoveTo(map.CentreOf(element));
        // From the second mode on, the pointer comes straight from the previous button, so this
        // also checks that the old explanation goes away at once.
        EXPECT_FALSE(map.InfoShows()) << "not at the first touch of the pointer";
        map.Rest();
        ASSERT_TRUE(map.InfoShows());
        EXPECT_EQ(map.Modes().InfoElement(), &element);
        const BottomPanelView& view = map.Modes();
        EXPECT_EQ(view.infoName->GetText(), EnumLocalizationUtil::LocalizeNodeMode(mode));
        const std::string price = UpgradeUIElement::PriceText(element.CachedProfile()->ProfileCost().ChargeCost());
        EXPECT_NE(view.infoPrice->GetText().find(price), std::string::npos) << view.infoPrice->GetText();
        EXPECT_EQ(ShownEffect(view), EnumLocalizationUtil::DescribeNodeMode(mode));

        const engine::UIRect box = view.infoBox->ScreenRect();
        const engine::UIRect panel = view.background->ScreenRect();
        EXPECT_GE(box.xMin, 0.0f);
        EXPECT_GE(box.yMin, 0.0f);
        EXPECT_LE(box.xMax, engine::RectTransform::kReferenceSize.x);
        EXPECT_LE(box.yMax, engine::RectTransform::kReferenceSize.y);
        EXPECT_LE(box.xMax, panel.xMin) << "it covers the panel";
        for (const engine::Text* line : view.infoLines) {
            if (!line->GetObject().ActiveSelf()) continue;
            const engine::UIRect text = line->GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_GE(text.yMin, box.yMin);
            // Half a unit of slack is allowed at the bottom edge only; the top is compared
            // exactly.
            EXPECT_LE(text.yMax, box.yMax + 0.5f) << "a line past the box";
        }
    }
    map.hud.MoveTo(map.hud.ScreenOf(map.enemy));
    EXPECT_FALSE(map.InfoShows()) << "leaving the button hides it";

    // A click while it shows buys, and hides it.
    UpgradeUIElement& attack = map.Element(NodeModeType::ATTACK);
    map.hud.MoveTo(map.CentreOf(attack));
    map.Rest();
    ASSERT_TRUE(map.InfoShows());
    map.hud.Press(map.CentreOf(attack));
    map.hud.Release(map.CentreOf(attack));
    EXPECT_EQ(map.HomeMode(), NodeModeType::ATTACK);
    EXPECT_FALSE(map.InfoShows());
    // The pointer has not moved since the click, and this rest is as long as the one that opened
    // the box before.
    map.Rest();
    EXPECT_FALSE(map.InfoShows()) << "after a click it stays away until the pointer comes back";
}

// On a touch screen: a finger held on a mode's button shows what it is and buys nothing when
// lifted; a tap buys.
TEST(ModeInfoTest, APressAndHoldExplainsAndATapBuys) {
    ModeInfoMap map;
    UpgradeUIElement& speed = map.Element(NodeModeType::SPEED);
    const engine::Vector2 at = map.CentreOf(speed);
    map.hud.backend->QueueFinger(engine::PointerInput::Kind::Down, 7, at);
    map.hud.battle.Frames(1);
    map.Rest();
    ASSERT_TRUE(map.InfoShows());
    EXPECT_EQ(map.Modes().InfoElement(), &speed);
    // The finger has been down for 31 frames, long enough for the box to open, so lifting it must
    // only close the box.
    map.hud.backend->QueueFinger(engine::PointerInput::Kind::Up, 7, at);
    map.hud.battle.Frames(1);
    EXPECT_FALSE(map.InfoShows());
    EXPECT_NE(map.HomeMode(), NodeModeType::SPEED) << "reading is not buying";

    // A new finger at the same spot, down for two frames only, so it counts as a tap.
    map.hud.backend->QueueFinger(engine::PointerInput::Kind::Down, 8, at);
    map.hud.battle.Frames(2);
    map.hud.backend->QueueFinger(engine::PointerInput::Kind::Up, 8, at);
    map.hud.battle.Frames(1);
    EXPECT_EQ(map.HomeMode(), NodeModeType::SPEED) << "a tap buys";
}

TEST(ModeInfoTest, EffectsBreakIntoLinesAtSpaces) {
    struct BreakCase {
        std::string text;
        std::size_t letters;
        std::vector<std::string> lines;
    };
    // With a limit of 9, "one two" takes 7 letters and adding " three" would make 13, so a new
    // line starts; "three four" would be 10 and breaks too. A word longer than the limit gets its
    // own line uncut. Two four-letter words and a space are exactly 9 letters, though 17 bytes in
    // UTF-8, and still fit.
    const std::vector<BreakCase> cases = {
        {"", 10, {}},
        {"short", 10, {"short"}},
        {"one two three four", 9, {"one two", "three", "four"}},
        {"a verylongwordindeed b", 6, {"a", "verylongwordindeed", "b"}},
        // Letters, not bytes: "żółć" is four.
        {"żółć żółć żółć", 9, {"żółć żółć", "żółć"}},
    };
    for (const BreakCase& tested : cases) {
        EXPECT_EQ(BottomPanelView::BreakLines(tested.text, tested.letters), tested.lines) << tested.text;
    }
}

}  // namespace
