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
    ASSERT_EQ(screen.StateOf(kChildC), State::LOCKED);

    screen.Hold(kRootA, Constants::BUY_UPGRADE_WAIT_TIME_S + 0.1f);
    screen.Frames(10);
    EXPECT_EQ(screen.boughtIds, std::vector<int>{kRootA});
    EXPECT_TRUE(screen.Wallet().HasPlayerUpgrade(kRootA));
    EXPECT_EQ(screen.Wallet().UpgradePointsAmmount(), c.points - 1);
    EXPECT_EQ(screen.StateOf(kRootA), State::OWNED);
    EXPECT_EQ(screen.StateOf(kRootB), c.others);
    EXPECT_EQ(screen.StateOf(kChildC), c.others);
    EXPECT_EQ(screen.StateOf(kLateE), c.others);
    EXPECT_EQ(screen.StateOf(kGrandchildD), State::LOCKED);
    EXPECT_EQ(screen.panel->infoBox->bottomInfoText->GetText(), "Owned");
    // The lines out of A are lit, the others not.
    for (const auto& line : screen.panel->SpawnedLinesCollection) {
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
    EXPECT_EQ(box.ShownUpgrade(), screen.Element(kRootA)->CurrentUpgradeNode());
    EXPECT_EQ(box.titleText->GetText(), "Upgrade A");
    EXPECT_EQ(box.detailedDescriptionText->GetText(), "Attack +7.5%\nCapacity +4");
    uitest::RunSeconds(screen.Engine(), 1.5f);
    EXPECT_TRUE(box.IsHolding());
    EXPECT_NEAR(box.BuyProgress(), 0.5f, 0.02f);
    EXPECT_NEAR(box.buyProgressSlider->FillAmount(), 0.5f, 0.02f);
    EXPECT_TRUE(box.buyProgressRoot->ActiveSelf());
    EXPECT_FALSE(box.bottomInfoText->GetObject().ActiveSelf());

    uitest::RunSeconds(screen.Engine(), 1.3f);
    screen.ui.Up(at);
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
    EXPECT_NEAR(box.BuyProgress(), 0.0f, 0.02f);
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
    uitest::RunSeconds(screen.Engine(), 3.0f);
    screen.ui.Up({at.x - 100.0f, at.y});
    EXPECT_TRUE(screen.boughtIds.empty());
    EXPECT_FALSE(screen.panel->infoBox->IsHolding());
}

TEST(TreeHoldTest, PressingALockedUpgradeOnlyShowsIt) {
    TreeScreenFixture screen;
    screen.Wallet().SetUpgradePoints(3);
    screen.Focus();
    screen.Hold(kChildC, Constants::BUY_UPGRADE_WAIT_TIME_S + 0.5f);
    const UpgradesGUI::UpgradeInfoBox& box = *screen.panel->infoBox;
    EXPECT_EQ(box.ShownUpgrade(), screen.Element(kChildC)->CurrentUpgradeNode());
    EXPECT_EQ(box.bottomInfoText->GetText(), "Locked");
    EXPECT_EQ(box.detailedDescriptionText->GetText(), "");
    EXPECT_TRUE(screen.boughtIds.empty());
    EXPECT_EQ(screen.Wallet().UpgradePointsAmmount(), 3);
}

struct LookCase {
    const char* name;
    std::vector<int> owned;
    int points;
    State state;
    bool lightBackground;
    engine::Color icon;
    bool locker;
    bool glow;
    engine::Color UpgradesGUI::UpgradeInfoBox::*bottomColor;
};

class TreeLookTest : public ::testing::TestWithParam<LookCase> {};

// C's look in each of its four states.
TEST_P(TreeLookTest, EachStateHasItsLook) {
    const LookCase& c = GetParam();
    TreeScreenFixture screen;
    for (int id : c.owned) screen.Wallet().AddUnlockedUpgrade(id);
    screen.Wallet().SetUpgradePoints(c.points);
    screen.Focus();
    const UpgradesGUI::UpgradeVisualizationElement& element = *screen.Element(kChildC);
    EXPECT_EQ(element.BehaviorState()->Kind(), c.state);
    EXPECT_EQ(element.backgroundImage->Sprite(),
              c.lightBackground ? element.whiteBackgroundSprite : element.blackBacgroundSprite);
    EXPECT_NE(element.whiteBackgroundSprite, element.blackBacgroundSprite);
    EXPECT_EQ(element.iconImage->GetColor(), c.icon);
    EXPECT_EQ(element.iconImage->Sprite(), "Upgrades/Attack");
    const UpgradesGUI::UpgradeInfoBox& colours = *screen.panel->infoBox;
    EXPECT_NE(colours.lockedInfoColor, colours.availableInfoColor);
    EXPECT_NE(colours.unlockedInfoColor, colours.ownedInfoColor);
    EXPECT_EQ(element.lockedIcon->ActiveSelf(), c.locker);
    EXPECT_EQ(element.availableGlow->GetObject().ActiveSelf(), c.glow);
    // The info box's bottom line has the state's own colour.
    screen.Hold(kChildC, 0.1f);
    const UpgradesGUI::UpgradeInfoBox& box = *screen.panel->infoBox;
    EXPECT_EQ(box.bottomInfoText->GetColor(), box.*c.bottomColor);
}

using UpgradesGUI::UpgradeInfoBox;
INSTANTIATE_TEST_SUITE_P(
    States, TreeLookTest,
    ::testing::Values(
        LookCase{
            "Locked", {}, 1, State::LOCKED, false, Constants::RED_COLOR, true, false, &UpgradeInfoBox::lockedInfoColor},
        LookCase{"Unlocked",
                 {kRootB},
                 0,
                 State::UNLOCKED,
                 false,
                 Constants::RED_COLOR,
                 false,
                 false,
                 &UpgradeInfoBox::unlockedInfoColor},
        LookCase{"Available",
                 {kRootB},
                 1,
                 State::AVAILABLE,
                 false,
                 engine::Color::White(),
                 false,
                 true,
                 &UpgradeInfoBox::availableInfoColor},
        LookCase{"Owned",
                 {kRootB, kChildC},
                 0,
                 State::OWNED,
                 true,
                 engine::Color::Black(),
                 false,
                 false,
                 &UpgradeInfoBox::ownedInfoColor}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
