/*
 * Drives the achievements through the game's own events and wallet calls and checks which unlocks
 * reach the game services. The fixture puts the managers on one object beside a small battle,
 * attaches the achievements last and keeps the services' file in a scratch folder. The cases then
 * raise an event, change a node's charge or fill the wallet, and often check the step just short
 * of the goal before the one that reaches it. Those about nodes and battle time start the battle
 * and call BeginScenario first, while those about the wallet, losses and upgrades do without a
 * battle.
 */
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/GameEventsManager.h"
#include "flow/InGameEvents.h"
#include "flow/TimeManager.h"
#include "progression/AchievementsManager.h"
#include "progression/PlayerManager.h"
#include "progression/TechnologyTreeManager.h"
#include "progression/UpgradeNode.h"
#include "scenarios/ScenarioInfo.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "services/MobileServicesManager.h"
#include "support/BattleFixture.h"
#include "support/ScratchFolder.h"

namespace {

// A catalogue of twenty scenarios (the campaign has fewer), ids 500 + order number.
ScenariosContentSettings TwentyScenariosCatalogue() {
    ScenariosContentSettings catalogue;
    for (int order = 1; order <= 20; ++order) {
        // Order and id run together, so scenario 20 has id 520. BeginScenario, LoseScenario and
        // the wallet cases build their ids by the same rule and have to change along with it.
        ScenarioInfo entry("Scenario" + std::to_string(order), "KEY", 500 + order);
        entry.SetOrderNo(order);
        catalogue.AddScenario(entry);
    }
    return catalogue;
}

// The game's managers around a small battle, the achievements attached as at game start, and
// the game services over a file in a scratch folder.
class AchievementsTest : public ::testing::Test {
protected:
    AchievementsTest() : battle(1) {
        // The override is static state shared by the whole test program, so the destructor has to
        // take it off again for the tests that follow.
        ScenariosContentSettings::SetOverride(TwentyScenariosCatalogue());
        engine::Object* managers = battle.engine.CreateObject("GameManagers");
        player = managers->AddComponent<PlayerManager>();
        tree = managers->AddComponent<TechnologyTreeManager>();
        scenarios = managers->AddComponent<ScenariosManager>();
        events = managers->AddComponent<GameEventsManager>();
        inGame = managers->AddComponent<InGameEvents>();
        clock = managers->AddComponent<TimeManager>();
        services = MobileServicesManager::Instance();
        // The client keeps its record in this test's own folder, so an unlock from one test is not
        // found by the next.
        services->SetServices(std::make_unique<GameServicesController>(
            std::make_unique<LocalGameServicesClient>(folder / "GameServices.json")));
        achievements = battle.engine.CreateObject("Achievements")->AddComponent<AchievementsManager>();
        // Attaching comes last, when the managers created above exist.
        achievements->AttachEvents();
    }
    ~AchievementsTest() override { ScenariosContentSettings::SetOverride(std::nullopt); }

    // Asks the services client and not the achievement object, so a true answer means that the
    // unlock went all the way through.
    bool Unlocked(const char* name) { return services->Services().Client().IsAchievementUnlocked(name); }

    // The battle of a scenario of the catalogue begins: its achievements take the battle.
    void BeginScenario(int orderNo) {
        ScenarioInfo info("Scenario" + std::to_string(orderNo), "KEY", 500 + orderNo);
        info.SetOrderNo(orderNo);
        // The scenario is set before the event is raised, so a handler that asks for the current
        // scenario gets this one.
        scenarios->SetScenarioInfo(info);
        scenarios->OnGameScenarioLoaded.Raise();
    }

    // Raises only the loss, without loading a scenario or starting a battle, so it can be called
    // many times in a row to build a strike.
    void LoseScenario(int orderNo) {
        ScenarioInfo info("Scenario" + std::to_string(orderNo), "KEY", 500 + orderNo);
        info.SetOrderNo(orderNo);
        scenarios->SetScenarioInfo(info);
        events->OnPlayerLooseScenario.Raise();
    }

    // Declared before the battle and so destroyed after it: the folder is still there while the
    // engine is taken down.
    ScratchFolder folder;
    BattleFixture battle;
    // The pointers from here on are borrowed: they are filled in the constructor, and the fixture
    // deletes none of them.
    PlayerManager* player = nullptr;
    TechnologyTreeManager* tree = nullptr;
    ScenariosManager* scenarios = nullptr;
    GameEventsManager* events = nullptr;
    InGameEvents* inGame = nullptr;
    TimeManager* clock = nullptr;
    MobileServicesManager* services = nullptr;
    AchievementsManager* achievements = nullptr;
};

// Other cases reach into the collection by position, entry 1 for light speed and entry 10 for the
// big bang, so a changed order breaks them as well as this one.
TEST_F(AchievementsTest, TheCollectionHoldsTheThirteenNamesInOrder) {
    const auto& names = AchievementsManager::AchievementNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(achievements->AchivementsCollection[i]->Name(), names[i]) << i;
    }
}

TEST_F(AchievementsTest, ANodeOfThePlayerAtFiftyChargeUnlocksRedSupernova) {
    const int own = battle.AddNode(1, 0, 0, 10);
    battle.AddNode(2, 5, 0, 10);
    battle.StartBattle();
    BeginScenario(3);
    // 49 and 50 are the two sides of the limit, which itself counts as reached. Setting the value
    // is enough, as no frame has to run.
    battle.Node(own).Values().SetChargeValue(49);
    EXPECT_FALSE(Unlocked("ACHIV_RED_SUPERNOVA"));
    battle.Node(own).Values().SetChargeValue(50);
    EXPECT_TRUE(Unlocked("ACHIV_RED_SUPERNOVA"));
}

TEST_F(AchievementsTest, AComputerNodeAtFiftyAndAnUnloadedBattleUnlockNothing) {
    const int own = battle.AddNode(1, 0, 0, 10);
    const int enemy = battle.AddNode(2, 5, 0, 10);
    battle.StartBattle();
    BeginScenario(3);
    // 60 is past the limit, so the owner is the only reason why nothing unlocks.
    battle.Node(enemy).Values().SetChargeValue(60);
    EXPECT_FALSE(Unlocked("ACHIV_RED_SUPERNOVA"));
    // Leaving the battle lets it go before the map's content is unloaded.
    achievements->UnloadContent();
    // This is the player's own node and past the limit. It would unlock if the achievements still
    // listened to the battle.
    battle.Node(own).Values().SetChargeValue(60);
    EXPECT_FALSE(Unlocked("ACHIV_RED_SUPERNOVA"));
}

TEST_F(AchievementsTest, FifteenMinutesOfBattleExactlyUnlockTimeUp) {
    battle.AddNode(1, 0, 0, 10);
    battle.StartBattle();
    BeginScenario(2);
    // Fifteen minutes are 15 * 60 * 1000 = 900000 ms. Floats of this size lie 0.0625 apart, so
    // 899999.9f is stored as 899999.875 and is still below the limit.
    clock->OnGameTimeUpdate.Raise(899999.9f);
    EXPECT_FALSE(Unlocked("ACHIV_TIMES_UP"));
    clock->OnGameTimeUpdate.Raise(900000.0f);
    EXPECT_TRUE(Unlocked("ACHIV_TIMES_UP"));
}

TEST_F(AchievementsTest, OnlyThePlayersSuicideNodeUnlocksBigBang) {
    battle.AddNode(1, 0, 0, 10);
    battle.StartBattle();
    BeginScenario(2);
    // The event carries the id of the side whose node was used: 2 is the computer, 1 the player.
    inGame->OnKamikazeEffectUsed.Raise(2);
    EXPECT_FALSE(Unlocked("ACHIV_BIG_BANG"));
    inGame->OnKamikazeEffectUsed.Raise(1);
    EXPECT_TRUE(Unlocked("ACHIV_BIG_BANG"));
}

TEST_F(AchievementsTest, TheSixthLossInARowOfOneScenarioUnlocksFallingStar) {
    // Five losses must not be enough; the next call makes the sixth.
    for (int loss = 1; loss <= 5; ++loss) LoseScenario(7);
    EXPECT_FALSE(Unlocked("ACHIV_FALLING_STAR"));
    LoseScenario(7);
    EXPECT_TRUE(Unlocked("ACHIV_FALLING_STAR"));
}

TEST_F(AchievementsTest, ALossOfAnotherScenarioStartsTheStrikeAgain) {
    // The strike goes 5, then 1 for scenario 8, then 5 again. Scenario 7 is lost ten times in all
    // but never six times in a row.
    for (int loss = 1; loss <= 5; ++loss) LoseScenario(7);
    LoseScenario(8);
    for (int loss = 1; loss <= 5; ++loss) LoseScenario(7);
    EXPECT_FALSE(Unlocked("ACHIV_FALLING_STAR"));
}

// The winning capture of scenario 20 takes the player's last missing node; its node notice
// comes after the computer side is out, and still counts.
TEST_F(AchievementsTest, ScenarioTwentyWonByTheCaptureOfItsLastNodeUnlocksStarrySky) {
    const int own = battle.AddNode(1, 0, 0, 10);
    const int enemy = battle.AddNode(2, 4, 0, 1);
    battle.Connect(own, enemy);
    battle.StartBattle();
    BeginScenario(20);
    EXPECT_FALSE(Unlocked("ACHIV_STARRY_SKY"));
    battle.map->SendChargeBetweenNodes(battle.Node(own), battle.Node(enemy), 1.0f);
    // The charge needs frames to travel, so the capture is waited for. If it never comes, the
    // check below would mean nothing, hence the ASSERT.
    ASSERT_TRUE(battle.FramesUntil([&] { return battle.Node(enemy).ParentId() == 1; }));
    EXPECT_TRUE(Unlocked("ACHIV_STARRY_SKY"));
}

TEST_F(AchievementsTest, EveryNodeTakenInAnotherScenarioUnlocksNoStarrySky) {
    const int own = battle.AddNode(1, 0, 0, 10);
    const int enemy = battle.AddNode(2, 4, 0, 1);
    battle.Connect(own, enemy);
    battle.StartBattle();
    // The set-up and the capture are those of the case above; only the order number differs, 19
    // instead of 20.
    BeginScenario(19);
    battle.map->SendChargeBetweenNodes(battle.Node(own), battle.Node(enemy), 1.0f);
    ASSERT_TRUE(battle.FramesUntil([&] { return battle.Node(enemy).ParentId() == 1; }));
    EXPECT_FALSE(Unlocked("ACHIV_STARRY_SKY"));
}

TEST_F(AchievementsTest, TheProgressAchievementsUnlockAtTheirCounts) {
    PlayerData::PlayerWallet& wallet = player->Wallet();
    // Four finished scenarios are one short of the goal. They also bring 4 * 3 = 12 stars, which
    // count towards the next achievement.
    for (int id = 1; id <= 4; ++id) wallet.AddFinishedLvl(500 + id, 1000.0f, RewardType::THREE_STARS);
    EXPECT_FALSE(Unlocked("ACHIV_BEGINNING"));
    wallet.AddFinishedLvl(505, 1000.0f, RewardType::THREE_STARS);
    EXPECT_TRUE(Unlocked("ACHIV_BEGINNING"));
    // 15 stars: two more three-star wins bring 21.
    wallet.AddFinishedLvl(506, 1000.0f, RewardType::ONE_STAR);
    EXPECT_FALSE(Unlocked("ACHIV_ASTRONOMER"));
    wallet.AddFinishedLvl(507, 1000.0f, RewardType::THREE_STARS);
    EXPECT_FALSE(Unlocked("ACHIV_ASTRONOMER"));
    // From 16 stars after id 506, the two three-star wins bring 19 and then 22. The achievement is
    // still locked at 19 and open at 22.
    wallet.AddFinishedLvl(508, 1000.0f, RewardType::THREE_STARS);
    EXPECT_TRUE(Unlocked("ACHIV_ASTRONOMER"));
    EXPECT_FALSE(Unlocked("ACHIV_MASTER"));
    // Ids 501 to 508 are done, and these twelve complete the catalogue of twenty. One star each is
    // enough, since this goal counts scenarios and not stars.
    for (int id = 509; id <= 520; ++id) wallet.AddFinishedLvl(id, 1000.0f, RewardType::ONE_STAR);
    EXPECT_TRUE(Unlocked("ACHIV_MASTER"));

    wallet.SetKPointsAmmountAllTheTime(9999.0f);
    // Adding zero runs the check with the total still at 9999. The next call brings it to 10000,
    // which is the limit and counts.
    wallet.AddKPoints(0);
    EXPECT_FALSE(Unlocked("ACHIV_SUCCES"));
    wallet.AddKPoints(1);
    EXPECT_TRUE(Unlocked("ACHIV_SUCCES"));
}

TEST_F(AchievementsTest, TheWalletOfALoadOrResetIsFollowed) {
    auto loaded = std::make_shared<PlayerData::PlayerWallet>();
    player->SetWallet(loaded);
    // The wins go straight to the new wallet object, so they are noticed only if the achievements
    // moved over to it when it was set.
    for (int id = 1; id <= 5; ++id) loaded->AddFinishedLvl(500 + id, 1000.0f, RewardType::ONE_STAR);
    EXPECT_TRUE(Unlocked("ACHIV_BEGINNING"));
    // The reset swaps the wallet once more, so Wallet() has to be asked again below; the loaded
    // pointer still refers to the earlier one.
    player->ResetGameData();
    player->Wallet().SetKPointsAmmountAllTheTime(20000.0f);
    player->Wallet().AddKPoints(1);
    EXPECT_TRUE(Unlocked("ACHIV_SUCCES"));
}

TEST_F(AchievementsTest, AnUnlockRecordedOnceCostsNothingMore) {
    LocalGameServicesClient& client = services->Services().Client();
    int notices = 0;
    // The handler holds a reference to a local counter, while the client belongs to services
    // reached through a shared instance. It must be unsubscribed before this function returns.
    client.OnAchievementUnlocked.Subscribe(this, [&notices](const std::string&) { ++notices; });
    inGame->OnKamikazeEffectUsed.Raise(1);
    battle.AddNode(1, 0, 0, 10);
    battle.StartBattle();
    BeginScenario(2);
    // Together with the raise before the battle, these make three uses by the player, of which one
    // may give a notice.
    inGame->OnKamikazeEffectUsed.Raise(1);
    inGame->OnKamikazeEffectUsed.Raise(1);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(achievements->AchivementsCollection[10]->IsUnlocked);
    // The checks above are EXPECTs, which let the test go on after a failure, so this line is
    // still reached.
    client.OnAchievementUnlocked.Unsubscribe(this);
}

TEST_F(AchievementsTest, LightSpeedUnlocksOnceThePlayerHoldsEverySpeedEffect) {
    // The cast is unchecked and relies on entry 1 being the light speed achievement; with another
    // type there, using the pointer would be undefined behaviour.
    auto* lightSpeed = static_cast<Achievements::LightSpeedAchievement*>(achievements->AchivementsCollection[1].get());
    // Points into the list that GetAllUpgrades returns, so that list has to stay in place until
    // the last purchase below.
    std::vector<const TechnologyTree::UpgradeNode*> speedUpgrades;
    for (const TechnologyTree::UpgradeNode& upgrade : tree->GetAllUpgrades()) {
        for (const auto& effect : upgrade.Effects()) {
            if (effect->TypeName() == TechnologyTree::ChangeSpeedPercentUpgradeEffect::kTypeName) {
                speedUpgrades.push_back(&upgrade);
                // An upgrade with several speed effects is listed once, so it is also bought once.
                break;
            }
        }
    }
    ASSERT_FALSE(speedUpgrades.empty()) << "the shipped tree has speed upgrades";
    EXPECT_EQ(lightSpeed->CurrentPlayerSpeedUpgrades, 0);
    // Buys all but the last one. With a single speed upgrade the loop does nothing, and the line
    // after the check makes the only purchase.
    for (std::size_t i = 0; i + 1 < speedUpgrades.size(); ++i) tree->OnBuyUpgrade.Raise(*speedUpgrades[i]);
    EXPECT_FALSE(Unlocked("ACHIV_LIGHT_SPEED"));
    tree->OnBuyUpgrade.Raise(*speedUpgrades.back());
    EXPECT_TRUE(Unlocked("ACHIV_LIGHT_SPEED"));
}

// A tree changed under a saved wallet can leave the player with more speed effects than the
// tree counts; the count at least the tree's still unlocks.
TEST_F(AchievementsTest, LightSpeedUnlocksPastTheTreesCount) {
    auto* lightSpeed = static_cast<Achievements::LightSpeedAchievement*>(achievements->AchivementsCollection[1].get());
    // The numbers are set by hand to 3 held of 2 known, where a test for equality would miss the
    // unlock. No event has been raised, so Check is called directly.
    lightSpeed->SpeedUpgradesCount = 2;
    lightSpeed->CurrentPlayerSpeedUpgrades = 3;
    lightSpeed->Check();
    EXPECT_TRUE(Unlocked("ACHIV_LIGHT_SPEED"));
}

TEST_F(AchievementsTest, LightSpeedCountsTheLoadedWalletsUpgrades) {
    auto* lightSpeed = static_cast<Achievements::LightSpeedAchievement*>(achievements->AchivementsCollection[1].get());
    auto loaded = std::make_shared<PlayerData::PlayerWallet>();
    int held = 0;
    for (const TechnologyTree::UpgradeNode& upgrade : tree->GetAllUpgrades()) {
        for (const auto& effect : upgrade.Effects()) {
            if (effect->TypeName() == TechnologyTree::ChangeSpeedPercentUpgradeEffect::kTypeName) {
                // The upgrade enters the wallet before the player has that wallet, so no purchase
                // is announced. The count can only come from reading the wallet when it is set.
                loaded->AddUnlockedUpgrade(upgrade.ID());
                ++held;
                break;
            }
        }
        // The inner break leaves only the effects of one upgrade; this one ends the walk through
        // the tree after the first match.
        if (held == 1) break;
    }
    ASSERT_EQ(held, 1);
    player->SetWallet(loaded);
    // At least one, since the search above stops at an upgrade's first speed effect and does not
    // look for more.
    EXPECT_GE(lightSpeed->CurrentPlayerSpeedUpgrades, 1);
}

// The shipped tree unlocks fewer modes than there are; holding every one it unlocks is enough.
TEST_F(AchievementsTest, EveryModeTheTreeUnlocksUnlocksGiant) {
    std::vector<NodeModeType> modes;
    for (const TechnologyTree::UpgradeNode& upgrade : tree->GetAllUpgrades()) {
        for (const auto& effect : upgrade.Effects()) {
            if (const auto* unlock = dynamic_cast<const TechnologyTree::UnlockNodeModeUpgradeEffect*>(effect.get())) {
                // Two upgrades may unlock the same mode, so each mode is listed once.
                if (std::find(modes.begin(), modes.end(), unlock->TargetMode()) == modes.end()) {
                    modes.push_back(unlock->TargetMode());
                }
            }
        }
    }
    // With two or more different modes, the first and the last are not the same, which the steps
    // below rely on.
    ASSERT_GE(modes.size(), 2u);
    ASSERT_LT(modes.size(), std::size(kAllNodeModeTypes)) << "the tree unlocks fewer modes than there are";
    PlayerData::PlayerWallet& wallet = player->Wallet();
    for (std::size_t i = 0; i + 1 < modes.size(); ++i) wallet.AddUnlockedMode(modes[i]);
    // Brings the number of calls up to the number of modes while the last mode is still missing.
    // With three modes A, B and C the calls are A, B, A: three unlocks but two different modes.
    wallet.AddUnlockedMode(modes.front());
    EXPECT_FALSE(Unlocked("ACHIV_TO_GIANT")) << "a mode unlocked twice counts once";
    wallet.AddUnlockedMode(modes.back());
    EXPECT_TRUE(Unlocked("ACHIV_TO_GIANT"));
}

}  // namespace
