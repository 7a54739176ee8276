/*
 * Checks what the player can do with an upgrade and how its state looks: holding a press buys an
 * available one, while letting go early, sliding off or pressing a locked one does not. The state
 * follows from the upgrades owned and the points in the wallet, so each case fills the wallet
 * before focusing the screen, which builds the tree from it. Purchases are read from the fixture's
 * boughtIds and the wallet, and the rest from the elements and the info box.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/Constants.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/treescreen/TreeScreenFixture.h"

namespace {

using namespace treescreen;
using State = TechnologyTreeManager::UpgradeState;

// A costs one point, so points is one more than what is left when the others are judged: 1 leaves
// 0 and they show UNLOCKED, 2 leaves 1 and they show AVAILABLE.
struct BuyCase {
    const char* name;
    int points;
    // B, C and E after A is bought.
    State others;
};

class TreeBuyTest : public ::testing::TestWithParam<BuyCase> {};

TEST_P(TreeBuyTest, HoldingAnAvailableUpgradeBuysItAndOpensItsChildren) {
    const BuyCase& c = GetParam();
    TreeScreenFixture screen;
    screen.Wallet().SetUpgradePoints(c.points);
    screen.Focus();
    ASSERT_EQ(screen.StateOf(kRootA), State::AVAILABLE);
    // C is locked in both cases because neither of its parents is owned yet, however many points
    // there are.
    ASSERT_EQ(screen.StateOf(kChildC), State::LOCKED);

    // The extra tenth of a second carries the hold past its end in spite of rounding to whole
    // frames, and the ten frames after it let the new states reach the elements.
    screen.Hold(kRootA, Constants::BUY_UPGRADE_WAIT_TIME_S + 0.1f);
    screen.Frames(10);
    EXPECT_EQ(screen.boughtIds, std::vector<int>{kRootA});
    EXPECT_TRUE(screen.Wallet().HasPlayerUpgrade(kRootA));
    EXPECT_EQ(screen.Wallet().UpgradePointsAmmount(), c.points - 1);
    EXPECT_EQ(screen.StateOf(kRootA), State::OWNED);
    // B was open from the start, yet it changes as well: spending the last point turns it from
    // available to unlocked.
    EXPECT_EQ(screen.StateOf(kRootB), c.others);
    EXPECT_EQ(screen.StateOf(kChildC), c.others);
    EXPECT_EQ(screen.StateOf(kLateE), c.others);
    EXPECT_EQ(screen.StateOf(kGrandchildD), State::LOCKED);
    EXPECT_EQ(screen.panel->infoBox->bottomInfoText->GetText(), "Owned");
    // The lines out of A are lit, the others not.
    for (const auto& line : screen.panel->SpawnedLinesCollection) {
        // Comparing the two truth values checks both directions at once: a line out of A must be
        // lit, and a line from any other parent must not be.
        EXPECT_EQ(line.line->color == screen.panel->ownedLineColor, line.parentId == kRootA) << line.parentId;
    }
}

// With no point left every open upgrade shows as unlocked; with one left as available.
INSTANTIATE_TEST_SUITE_P(Points, TreeBuyTest,
                         ::testing::Values(BuyCase{"LastPoint", 1, State::UNLOCKED},
                                           BuyCase{"OnePointLeft", 2, State::AVAILABLE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TreeHoldTest, TheBarFillsWhileHeldAndALetGoBeforeTheEndBuysNothing) {
    TreeScreenFixture screen;
    screen.Wallet().SetUpgradePoints(1);
    screen.Focus();
    UpgradesGUI::UpgradeInfoBox& box = *screen.panel->infoBox;
    const engine::Vector2 at = screen.CenterOf(*screen.Element(kRootA));

    screen.ui.Down(at);
    // The box shows the upgrade as soon as it is pressed, before any of the hold has passed.
    EXPECT_EQ(box.ShownUpgrade(), screen.Element(kRootA)->CurrentUpgradeNode());
    EXPECT_EQ(box.titleText->GetText(), "Upgrade A");
    EXPECT_EQ(box.detailedDescriptionText->GetText(), "Attack +7.5%\nCapacity +4");
    uitest::RunSeconds(screen.Engine(), 1.5f);
    EXPECT_TRUE(box.IsHolding());
    // Half full after 1.5 s, so a full hold takes about 3 s. The tolerance of 0.02 is about 0.06
    // s, a few frames.
    EXPECT_NEAR(box.BuyProgress(), 0.5f, 0.02f);
    EXPECT_NEAR(box.buyProgressSlider->FillAmount(), 0.5f, 0.02f);
    EXPECT_TRUE(box.buyProgressRoot->ActiveSelf());
    // The bar and the bottom line take turns: while the hold runs the text is hidden, and it
    // returns when the hold is dropped.
    EXPECT_FALSE(box.bottomInfoText->GetObject().ActiveSelf());

    // 1.5 s and 1.3 s make 2.8 s, so the press ends shortly before the purchase would happen.
    uitest::RunSeconds(screen.Engine(), 1.3f);
    screen.ui.Up(at);
    // A further second without a press shows that the hold was dropped rather than left to run to
    // its end.
    screen.Frames(60);
    EXPECT_TRUE(screen.boughtIds.empty());
    EXPECT_FALSE(box.IsHolding());
    EXPECT_EQ(box.BuyProgress(), 0.0f);
    EXPECT_FALSE(box.buyProgressRoot->ActiveSelf());
    EXPECT_TRUE(box.bottomInfoText->GetObject().ActiveSelf());
    EXPECT_EQ(box.bottomInfoText->GetText(), "Hold to buy");
    EXPECT_EQ(screen.Wallet().UpgradePointsAmmount(), 1);

    // A new press starts again from 0 and a full hold buys once.
    screen.ui.Down(at);
    // If the first 2.8 s were carried over, the bar would stand near 0.93 here.
    EXPECT_NEAR(box.BuyProgress(), 0.0f, 0.02f);
    // The press goes on for half a second after the purchase, and the list must still hold a
    // single entry.
    uitest::RunSeconds(screen.Engine(), Constants::BUY_UPGRADE_WAIT_TIME_S + 0.5f);
    screen.ui.Up(at);
    EXPECT_EQ(screen.boughtIds, std::vector<int>{kRootA});
}

TEST(TreeHoldTest, SlidingOffTheUpgradeStopsTheHold) {
    TreeScreenFixture screen;
    screen.Wallet().SetUpgradePoints(1);
    screen.Focus();
    const engine::Vector2 at = screen.CenterOf(*screen.Element(kRootA));
    screen.ui.Down(at);
    uitest::RunSeconds(screen.Engine(), 1.0f);
    // Off the upgrade, over the empty tree beside it.
    screen.ui.Move({at.x - 100.0f, at.y});
    // With the first second this makes 4 s of pressing, more than a full hold, so the purchase
    // fails to come because of the slide and not for want of time.
    uitest::RunSeconds(screen.Engine(), 3.0f);
    screen.ui.Up({at.x - 100.0f, at.y});
    EXPECT_TRUE(screen.boughtIds.empty());
    EXPECT_FALSE(screen.panel->infoBox->IsHolding());
}

TEST(TreeHoldTest, PressingALockedUpgradeOnlyShowsIt) {
    TreeScreenFixture screen;
    // Three points rule out the price as the reason, so the lock alone must stop the purchase.
    screen.Wallet().SetUpgradePoints(3);
    screen.Focus();
    screen.Hold(kChildC, Constants::BUY_UPGRADE_WAIT_TIME_S + 0.5f);
    const UpgradesGUI::UpgradeInfoBox& box = *screen.panel->infoBox;
    EXPECT_EQ(box.ShownUpgrade(), screen.Element(kChildC)->CurrentUpgradeNode());
    EXPECT_EQ(box.bottomInfoText->GetText(), "Locked");
    // A locked upgrade shows its name and state but keeps its effects hidden, unlike A in the test
    // above.
    EXPECT_EQ(box.detailedDescriptionText->GetText(), "");
    EXPECT_TRUE(screen.boughtIds.empty());
    EXPECT_EQ(screen.Wallet().UpgradePointsAmmount(), 3);
}

using Looks = UpgradesGUI::UpgradeVisualizationElement::StateLooks;

// One state of C and everything expected of it. The colours are pointers to members, so a test
// reads the expected value from the live element or info box and goes on working when the shipped
// colours change.
struct LookCase {
    const char* name;
    std::vector<int> owned;
    int points;
    State state;
    bool lightBackground;
    engine::Color Looks::*icon;
    bool locker;
    bool glow;
    bool outline;
    bool check;
    engine::Color UpgradesGUI::UpgradeInfoBox::*bottomColor;
};

// What the player sees of C in one state.
struct SeenLook {
    std::string background;
    engine::Color backgroundTint;
    engine::Color icon;
    bool locker;
    bool outline;
    bool check;
    bool operator==(const SeenLook&) const = default;
};

// Copies the values out, because the fixture and its element are gone before the looks are
// compared. The order must match the fields of SeenLook, as they are filled by position.
SeenLook SeenLookOf(const UpgradesGUI::UpgradeVisualizationElement& element) {
    return {element.backgroundImage->Sprite(),
            element.backgroundImage->GetColor(),
            element.iconImage->GetColor(),
            element.lockedIcon->ActiveSelf(),
            element.availableOutline->GetObject().ActiveSelf(),
            element.ownedMark->GetObject().ActiveSelf()};
}

class TreeLookTest : public ::testing::TestWithParam<LookCase> {};

// C's look in each of its four states.
TEST_P(TreeLookTest, EachStateHasItsLook) {
    const LookCase& c = GetParam();
    TreeScreenFixture screen;
    // AddUnlockedUpgrade makes an upgrade count as owned: giving C itself leads to the OWNED
    // state, and giving B, one of C's two parents, is enough to open C.
    for (int id : c.owned) screen.Wallet().AddUnlockedUpgrade(id);
    screen.Wallet().SetUpgradePoints(c.points);
    screen.Focus();
    const UpgradesGUI::UpgradeVisualizationElement& element = *screen.Element(kChildC);
    EXPECT_EQ(element.BehaviorState()->Kind(), c.state);
    EXPECT_EQ(element.backgroundImage->Sprite(),
              c.lightBackground ? element.whiteBackgroundSprite : element.blackBacgroundSprite);
    // Were both sprites the same, the check above would pass whichever one was shown; the colour
    // comparisons below guard the bottom line's check in the same way.
    EXPECT_NE(element.whiteBackgroundSprite, element.blackBacgroundSprite);
    EXPECT_EQ(element.iconImage->GetColor(), element.looks.*c.icon);
    EXPECT_EQ(element.iconImage->Sprite(), "Upgrades/Attack");
    const UpgradesGUI::UpgradeInfoBox& colours = *screen.panel->infoBox;
    EXPECT_NE(colours.lockedInfoColor, colours.availableInfoColor);
    EXPECT_NE(colours.unlockedInfoColor, colours.ownedInfoColor);
    EXPECT_EQ(element.lockedIcon->ActiveSelf(), c.locker);
    EXPECT_EQ(element.availableGlow->GetObject().ActiveSelf(), c.glow);
    EXPECT_EQ(element.availableOutline->GetObject().ActiveSelf(), c.outline);
    EXPECT_EQ(element.ownedMark->GetObject().ActiveSelf(), c.check);
    // The info box's bottom line has the state's own colour.
    screen.Hold(kChildC, 0.1f);
    const UpgradesGUI::UpgradeInfoBox& box = *screen.panel->infoBox;
    EXPECT_EQ(box.bottomInfoText->GetColor(), box.*c.bottomColor);
}

using UpgradesGUI::UpgradeInfoBox;
// The order matters: the comparison of all four looks reads index 0 as locked, 1 as unlocked and 2
// as available. The locked case has a point to spend and the unlocked one has none, so the lock is
// shown to come from the parents and not from the wallet.
const LookCase kTreeLookCases[] = {
    {"Locked",
     {},
     1,
     State::LOCKED,
     false,
     &Looks::lockedIconColor,
     true,
     false,
     false,
     false,
     &UpgradeInfoBox::lockedInfoColor},
    {"Unlocked",
     {kRootB},
     0,
     State::UNLOCKED,
     false,
     &Looks::openIconColor,
     false,
     false,
     false,
     false,
     &UpgradeInfoBox::unlockedInfoColor},
    {"Available",
     {kRootB},
     1,
     State::AVAILABLE,
     false,
     &Looks::availableIconColor,
     false,
     true,
     true,
     false,
     &UpgradeInfoBox::availableInfoColor},
    {"Owned",
     {kRootB, kChildC},
     0,
     State::OWNED,
     true,
     &Looks::ownedIconColor,
     false,
     false,
     false,
     true,
     &UpgradeInfoBox::ownedInfoColor},
};
INSTANTIATE_TEST_SUITE_P(States, TreeLookTest, ::testing::ValuesIn(kTreeLookCases),
                         [](const auto& info) { return std::string(info.param.name); });

float TreeLookLuminance(const engine::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The four states differ in the icon's own colour, not only in a small badge: a locked and an
// open upgrade once differed by the locker alone. The icon of a locked upgrade is the dimmest.
TEST(TreeLookTest, TheFourStatesLookDifferentAtAGlance) {
    std::vector<SeenLook> seen;
    for (const LookCase& c : kTreeLookCases) {
        TreeScreenFixture screen;
        for (int id : c.owned) screen.Wallet().AddUnlockedUpgrade(id);
        screen.Wallet().SetUpgradePoints(c.points);
        screen.Focus();
        seen.push_back(SeenLookOf(*screen.Element(kChildC)));
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Starting k after i takes each pair once, six pairs for the four states.
        for (std::size_t k = i + 1; k < seen.size(); ++k) {
            EXPECT_NE(seen[i].icon, seen[k].icon) << kTreeLookCases[i].name << " and " << kTreeLookCases[k].name;
        }
    }
    const float locked = TreeLookLuminance(seen[0].icon);
    // The margin asks for a clear difference: a locked icon at 0.4 would need an open one above
    // 0.7.
    EXPECT_LT(locked + 0.3f, TreeLookLuminance(seen[1].icon)) << "locked is dim beside open";
    EXPECT_LT(locked + 0.3f, TreeLookLuminance(seen[2].icon)) << "locked is dim beside buyable";
    EXPECT_LT(TreeLookLuminance(seen[0].backgroundTint), TreeLookLuminance(seen[1].backgroundTint))
        << "a locked tile is darkened";
}

}  // namespace
