/*
 * Checks the shop side of the tree screen: buying an upgrade point with K-points, the advert
 * reward, and the texts and colours that follow the wallet. Most tests fill the wallet, call Focus
 * to build the screen, then click a button at its centre or change the wallet directly. Texts and
 * colours are read straight after a change with no frame run in between, while the states of the
 * upgrades need frames to catch up. The advert provider is set on the MobileServicesManager
 * singleton, so a test that depends on adverts installs its own.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/Constants.h"
#include "content/LanguageManager.h"
#include "engine/widgets/Text.h"
#include "screens/treescreen/TreeScreenFixture.h"
#include "ui/framework/SizeButton.h"

namespace {

using namespace treescreen;

// One row of the purchase table: the K-points at the start and what the wallet and the price label
// must show after a single click on the buy button.
struct PointPurchaseCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // no spaces or punctuation.
    const char* name;
    int kPoints;
    bool bought;
    int kPointsAfter;
    int pointsAfter;
    // The price shown after the click and whether the rest pays for it.
    const char* priceAfter;
    // Measured against the new price, not the one just paid: 500 - 100 leaves 400, which covers
    // 259, while 100 - 100 leaves 0, which does not.
    bool affordableAfter;
};

class TreePointPurchaseTest : public ::testing::TestWithParam<PointPurchaseCase> {};

// The first point costs 100 K-points, the second 259.
TEST_P(TreePointPurchaseTest, TheBuyButtonTradesThePriceForOnePoint) {
    const PointPurchaseCase& c = GetParam();
    TreeScreenFixture screen;
    screen.Wallet().SetKPoints(c.kPoints);
    screen.Focus();
    EXPECT_EQ(screen.view->upgradePointsPriceText->GetText(), "Price: 100 K");
    // Having exactly the price counts as affordable: 100 gives white, 99 gives red.
    EXPECT_EQ(screen.view->upgradePointsPriceText->GetColor(),
              c.kPoints >= 100 ? engine::Color::White() : Constants::RED_COLOR);

    screen.ui.Click(screen.CenterOf(*screen.view->buyUpgradePointButton));
    EXPECT_EQ(screen.Wallet().KPointsAmmount(), c.kPointsAfter);
    EXPECT_EQ(screen.Wallet().UpgradePointsAmmount(), c.pointsAfter);
    EXPECT_EQ(screen.view->availableUpgradesInfoText->GetText(), "Upgrade points: " + std::to_string(c.pointsAfter));
    EXPECT_EQ(screen.view->upgradePointsPriceText->GetText(), c.priceAfter);
    EXPECT_EQ(screen.view->upgradePointsPriceText->GetColor(),
              c.affordableAfter ? engine::Color::White() : Constants::RED_COLOR);
    // A bought point makes the roots available, one element a frame.
    screen.Frames(10);
    // The small tree has five upgrades, so the ten frames above are enough to refresh them all at
    // one a frame. Without a point a root stays UNLOCKED, since it has no parents to wait for but
    // cannot be paid for.
    EXPECT_EQ(screen.StateOf(kRootA), c.bought ? TechnologyTreeManager::UpgradeState::AVAILABLE
                                               : TechnologyTreeManager::UpgradeState::UNLOCKED);
}

// The rows sit around the first price: 100 just pays for it, 99 just fails and must leave wallet
// and price untouched, and 500 leaves enough for the second point.
INSTANTIATE_TEST_SUITE_P(KPoints, TreePointPurchaseTest,
                         ::testing::Values(PointPurchaseCase{"Exactly", 100, true, 0, 1, "Price: 259 K", false},
                                           PointPurchaseCase{"Plenty", 500, true, 400, 1, "Price: 259 K", true},
                                           PointPurchaseCase{"TooFew", 99, false, 99, 0, "Price: 100 K", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TreeShopTest, KPointsFromElsewhereRecolourThePriceAndRewriteTheHeader) {
    TreeScreenFixture screen;
    screen.Wallet().SetKPoints(40);
    screen.Focus();
    EXPECT_EQ(screen.header->currentKPointsText->GetText(), "K-points: 40");
    EXPECT_EQ(screen.view->upgradePointsPriceText->GetColor(), Constants::RED_COLOR);
    // 40 + 60 reaches the price of 100 exactly, so the colour must turn from red to white without
    // another Focus.
    screen.Wallet().AddKPoints(60);
    EXPECT_EQ(screen.header->currentKPointsText->GetText(), "K-points: 100");
    EXPECT_EQ(screen.view->upgradePointsPriceText->GetColor(), engine::Color::White());
    // A point that was not bought here raises the price as well, and the 100 K-points that were
    // enough a moment ago no longer cover 259.
    screen.Wallet().SetUpgradePoints(1);
    EXPECT_EQ(screen.view->availableUpgradesInfoText->GetText(), "Upgrade points: 1");
    EXPECT_EQ(screen.view->upgradePointsPriceText->GetText(), "Price: 259 K");
    EXPECT_EQ(screen.view->upgradePointsPriceText->GetColor(), Constants::RED_COLOR);
}

TEST(TreeShopTest, AWatchedAdvertPaysTheRewardAndNoAdvertPaysNothing) {
    TreeScreenFixture screen;
    screen.Wallet().SetKPoints(7);
    // The manager takes ownership of the provider. This one calls onSkipped at once, so the click
    // takes the path without a reward.
    MobileServicesManager::Instance()->SetAdvertProvider(std::make_unique<NotReadyAdverts>());
    screen.Focus();
    const engine::Vector2 advert = screen.CenterOf(*screen.view->adsButton);

    // No advert is ready now: nothing is paid and the player is told.
    screen.ui.Click(advert);
    EXPECT_EQ(screen.Wallet().KPointsAmmount(), 7);
    EXPECT_TRUE(screen.view->adsInfoText->GetObject().ActiveSelf());
    uitest::RunSeconds(screen.Engine(), MainMenuTechnologyTreeView::kAdvertNoteS + 0.1f);
    EXPECT_FALSE(screen.view->adsInfoText->GetObject().ActiveSelf());

    // Swapped while the screen is open and without a new Focus, so the second click has to reach
    // the provider that is current now.
    MobileServicesManager::Instance()->SetAdvertProvider(std::make_unique<CompletingAdverts>());
    screen.ui.Click(advert);
    // The reward is 500 on top of the 7 already there. The all-time total shows 500, because the 7
    // came from SetKPoints and not from earning.
    EXPECT_EQ(screen.Wallet().KPointsAmmount(), 507);
    EXPECT_EQ(screen.Wallet().KPointsAmmountAllTheTime(), 500.0f);
    EXPECT_EQ(screen.header->currentKPointsText->GetText(), "K-points: 507");
    EXPECT_FALSE(screen.view->adsInfoText->GetObject().ActiveSelf());
}

TEST(TreeShopTest, AChangeOfLanguageRewritesTheShopAndTheHeader) {
    TreeScreenFixture screen;
    screen.Wallet().SetKPoints(40);
    screen.Focus();
    ASSERT_EQ(screen.view->upgradePointsPriceText->GetText(), "Price: 100 K");
    LanguageManager::Instance()->SetLanguage(Language::PL);
    EXPECT_EQ(screen.header->currentKPointsText->GetText(), "Punkty K: 40");
    EXPECT_EQ(screen.view->availableUpgradesInfoText->GetText(), "Punkty: 0");
    EXPECT_EQ(screen.view->upgradePointsPriceText->GetText(), "Cena: 100 K");
}

TEST(TreeShopTest, AHiddenScreenNoLongerFollowsTheWallet) {
    TreeScreenFixture screen;
    screen.Focus();
    // The wallet was empty at Focus, so the zeroes checked below are the texts from before the
    // screen was hidden; a listener left subscribed would write 900 and 4.
    screen.screen->SetActive(false);
    screen.controller->UnFocusScreen();
    screen.Wallet().SetKPoints(900);
    screen.Wallet().SetUpgradePoints(4);
    EXPECT_EQ(screen.header->currentKPointsText->GetText(), "K-points: 0");
    EXPECT_EQ(screen.view->availableUpgradesInfoText->GetText(), "Upgrade points: 0");
}

TEST(TreeShopTest, WithoutAPlayerTheScreenShowsZeroesAndSellsNothing) {
    // With Player::ABSENT the fixture's player pointer stays null, so Wallet() must not be called
    // in this test. The tree is the shipped one because the small one is handed over through the
    // player's TechnologyTreeManager.
    TreeScreenFixture screen(TreeScreenFixture::Tree::SHIPPED, TreeScreenFixture::Player::ABSENT);
    screen.Focus();
    EXPECT_EQ(screen.header->currentKPointsText->GetText(), "K-points: 0");
    EXPECT_EQ(screen.view->availableUpgradesInfoText->GetText(), "Upgrade points: 0");
    EXPECT_EQ(screen.view->upgradePointsPriceText->GetText(), "Price: 0 K");
    screen.ui.Click(screen.CenterOf(*screen.view->buyUpgradePointButton));
    EXPECT_EQ(screen.view->availableUpgradesInfoText->GetText(), "Upgrade points: 0");
    // Stops an empty collection from letting the loop below pass without checking anything.
    ASSERT_FALSE(screen.panel->SpawnedUpgradesCollection.empty());
    for (const auto& [id, element] : screen.panel->SpawnedUpgradesCollection) {
        EXPECT_EQ(element->BehaviorState()->Kind(), TechnologyTreeManager::UpgradeState::LOCKED) << id;
    }
}

}  // namespace

namespace {

using namespace treescreen;

TEST(TreeShopTest, APlatformWithoutAdvertsShowsNoAdvertButton) {
    TreeScreenFixture screen;
    // A null provider stands for a platform without adverts. The button object still exists and is
    // only inactive, so a later Focus can show it again.
    MobileServicesManager::Instance()->SetAdvertProvider(nullptr);
    screen.Focus();
    ASSERT_NE(screen.view->adsButton, nullptr);
    EXPECT_FALSE(screen.view->adsButton->GetObject().ActiveSelf());
    MobileServicesManager::Instance()->SetAdvertProvider(std::make_unique<NotReadyAdverts>());
    screen.Focus();
    EXPECT_TRUE(screen.view->adsButton->GetObject().ActiveSelf()) << "an advert may be ready later";
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: x ranges 0 to
// 10 and 10 to 20 fail at 10 < 10.
bool TreeNoteRectsOverlap(const engine::UIRect& a, const engine::UIRect& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

class TreeAdvertNotePlaceTest : public ::testing::TestWithParam<TreeScreenFixture::Tree> {};

// The note that no advert could be shown covers no upgrade of the tree and stays on the screen,
// on the small tree and on the shipped one, before and after the tree is scrolled.
TEST_P(TreeAdvertNotePlaceTest, TheNoAdvertNoteCoversNoUpgrade) {
    TreeScreenFixture screen(GetParam());
    MobileServicesManager::Instance()->SetAdvertProvider(std::make_unique<NotReadyAdverts>());
    screen.Focus();
    screen.ui.Click(screen.CenterOf(*screen.view->adsButton));
    ASSERT_TRUE(screen.view->adsInfoText->GetObject().ActiveInHierarchy());
    // Read once, before the content is moved, so the same screen rectangle is compared at each
    // scroll position.
    const engine::UIRect note = screen.view->adsInfoText->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_GE(note.xMin, 0.0f);
    EXPECT_GE(note.yMin, 0.0f);
    EXPECT_LE(note.xMax, engine::RectTransform::kReferenceSize.x);
    EXPECT_LE(note.yMax, engine::RectTransform::kReferenceSize.y);
    for (const float scroll : {0.0f, 400.0f, -400.0f}) {
        screen.panel->technologyTreeContent->SetAnchoredPosition({0.0f, scroll});
        const auto elements = screen.screen->GetComponentsInChildren<UpgradesGUI::UpgradeVisualizationElement>();
        ASSERT_FALSE(elements.empty());
        for (const UpgradesGUI::UpgradeVisualizationElement* element : elements) {
            const engine::UIRect upgrade = element->GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_FALSE(TreeNoteRectsOverlap(note, upgrade))
                << "the note covers upgrade " << element->GetObject().Name() << " at scroll " << scroll;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, TreeAdvertNotePlaceTest,
                         ::testing::Values(TreeScreenFixture::Tree::SMALL, TreeScreenFixture::Tree::SHIPPED),
                         [](const auto& info) {
                             return std::string(info.param == TreeScreenFixture::Tree::SMALL ? "Small" : "Shipped");
                         });

}  // namespace
