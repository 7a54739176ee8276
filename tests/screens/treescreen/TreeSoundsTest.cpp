/*
 * Holds upgrades for different lengths of time and checks which sound is heard, with one upgrade
 * point in the wallet so that a purchase can succeed.
 */
#include <gtest/gtest.h>

#include "common/Constants.h"
#include "screens/treescreen/TreeScreenFixture.h"
#include "support/AudioTables.h"

namespace {

using namespace treescreen;

TEST(TreeSoundsTest, APressClicksAndOnlyABoughtUpgradeSoundsItsPurchase) {
    TreeScreenFixture screen;
    test_support::ListeningAudio sound(screen.Engine());
    screen.Wallet().SetUpgradePoints(1);
    screen.Focus();

    // C stays locked while its parents A and B are not owned, so even a full hold buys nothing.
    screen.Hold(kChildC, Constants::BUY_UPGRADE_WAIT_TIME_S + 0.1f);
    screen.Frames(5);
    EXPECT_EQ(sound.Playing(), "UPGRADE_CLICK") << "a locked upgrade is only shown";

    screen.Hold(kRootA, 0.2f);
    screen.Frames(5);
    EXPECT_EQ(sound.Playing(), "UPGRADE_CLICK") << "let go too early";

    screen.Hold(kRootA, Constants::BUY_UPGRADE_WAIT_TIME_S + 0.1f);
    screen.Frames(5);
    ASSERT_TRUE(screen.Wallet().HasPlayerUpgrade(kRootA));
    EXPECT_EQ(sound.Playing(), "UPGRADE_BUY");
}

}  // namespace
