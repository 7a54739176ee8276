/*
 * Exercises the technology tree on small JSON trees built in code, so the expected numbers do not
 * depend on the shipped tree. The builder functions make a file, ReadTree() turns it into
 * settings, and the manager fixture puts those settings beside a player's wallet on one engine.
 * From there a purchase is followed through its results: points spent, upgrades opened, perks
 * changed, modes offered and the price of the next point. The remaining tests use the effects, the
 * cost function, the settings reader and the icon list directly, without the managers.
 */
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/files/SettingsReader.h"
#include "progression/PlayerManager.h"
#include "progression/TechnologyTreeManager.h"
#include "progression/TechnologyTreeSettings.h"
#include "progression/UpgradeEffects.h"
#include "progression/UpgradePointsController.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/ParentValues.h"
#include "simulation/modes/NodeProfileBase.h"
#include "ui/battle/BottomPanelModel.h"

namespace {

using namespace TechnologyTree;
using TreeState = TechnologyTreeManager::UpgradeState;
using nlohmann::json;

// The icon is "Star" because that is the one icon TreeFile() lists, and a tree naming an unlisted
// icon is refused. Id 10 gets the name key "UPGRADE_10_NAME".
json TreeUpgrade(int id, std::vector<int> parents, json effects, int cost = 1) {
    return {{"upgradeId", id},           {"nameKey", "UPGRADE_" + std::to_string(id) + "_NAME"},
            {"iconName", "Star"},        {"requiredUpgradesIds", parents},
            {"upgradePointsCost", cost}, {"effects", effects}};
}

// The nested braces matter: nlohmann::json makes an object of a list whose entries are all pairs
// starting with a string, so icons needs one more level to become a list holding one object. The
// effects list may stay empty; the tree is still taken.
json TreeFile(json generations) {
    return {{"startingModes", {"DEFEND"}},
            {"icons", {{{"name", "Star"}, {"sprite", "Upgrades/Attack"}}}},
            {"effects", json::array()},
            {"generations", generations}};
}

TechnologyTreeSettings ReadTree(const json& file) {
    // The name given to the reader is the one the damage tests look for in the log.
    engine::SettingsReader reader(file, "Tree.json");
    return TechnologyTreeSettings::Read(reader);
}

// The ids do not follow the generations: E has the largest id but is a root, so sorting by id and
// sorting by generation give different results.
constexpr int kTreeRootA = 10;
constexpr int kTreeRootB = 20;
constexpr int kTreeChildC = 30;
constexpr int kTreeGrandchildD = 40;
constexpr int kTreeDearE = 50;

// Roots A and B, C a child of both, D a child of C; E a root that costs two points. A unlocks
// the SPEED mode and raises attack, C raises the charge capacity.
json SmallTreeFile() {
    // Positions matter to the tests that edit this file by index: generations[0] holds B, A and E
    // at 0, 1 and 2. B comes before A, so a reader that kept the file order instead of sorting by
    // id would be noticed.
    return TreeFile({{TreeUpgrade(kTreeRootB, {}, json::array()),
                      TreeUpgrade(kTreeRootA, {},
                                  {{{"type", "UnlockNodeModeUpgradeEffect"}, {"targetMode", "SPEED"}},
                                   {{"type", "ChangeAttackPercentUpgradeEffect"}, {"attackPercentValue", 7.5}}}),
                      TreeUpgrade(kTreeDearE, {}, json::array(), 2)},
                     {TreeUpgrade(kTreeChildC, {kTreeRootA, kTreeRootB},
                                  {{{"type", "ChangeChargeCapacityUpgradeEffect"}, {"capacityValue", 4}}})},
                     {TreeUpgrade(kTreeGrandchildD, {kTreeChildC}, json::array())}});
}

// A player manager and the tree manager on one engine, over the small tree.
class TechnologyTreeManagerTest : public ::testing::Test {
protected:
    // The player manager is added before the tree manager, which works on its wallet. The settings
    // are handed over before any test buys something, so purchases run on the small tree, while
    // the node settings are the shared instance.
    TechnologyTreeManagerTest() : tree_(ReadTree(SmallTreeFile())) {
        engine::Object* managers = engine_.CreateObject("Managers");
        player_ = managers->AddComponent<PlayerManager>();
        manager_ = managers->AddComponent<TechnologyTreeManager>();
        manager_->SetTechnologySettings(&tree_);
        manager_->SetNodeSettings(&NodeContentSettings::Instance());
        manager_->OnBuyUpgrade.Subscribe(
            [this](const UpgradeNode& bought) { boughtIds_.push_back(bought.UpgradeId()); });
    }

    PlayerData::PlayerWallet& Wallet() { return player_->Wallet(); }
    // Dereferences the lookup unchecked, so only ids of the small tree may be passed.
    const UpgradeNode& Upgrade(int id) const { return *tree_.GetUpgradeNodeById(id); }
    TreeState StateOf(int id) const { return manager_->GetUpgradeState(Upgrade(id)); }

    // Declared before engine_ and therefore destroyed after it, because the manager living in the
    // engine was given a pointer to this tree.
    TechnologyTreeSettings tree_;
    engine::Engine engine_;
    PlayerManager* player_ = nullptr;
    TechnologyTreeManager* manager_ = nullptr;
    // Ids announced by OnBuyUpgrade, in the order of the purchases.
    std::vector<int> boughtIds_;
};

TEST_F(TechnologyTreeManagerTest, TheSmallTreeIsTaken) {
    EXPECT_TRUE(tree_.Problems().empty());
    ASSERT_EQ(tree_.TechnlogyUpgradesDefinitions().size(), 5u);
    // The file lists only parents. The links to the children are derived while reading, so C shows
    // up under both A and B.
    EXPECT_EQ(Upgrade(kTreeChildC).UnlockedUpgradesIds(), std::vector<int>{kTreeGrandchildD});
    EXPECT_EQ(Upgrade(kTreeRootA).UnlockedUpgradesIds(), std::vector<int>{kTreeChildC});
    EXPECT_EQ(Upgrade(kTreeRootB).UnlockedUpgradesIds(), std::vector<int>{kTreeChildC});
}

// One starting wallet and the states it should give to C and D.
struct OpeningCase {
    const char* name;
    std::vector<int> owned;
    int points;
    TreeState childC;
    TreeState grandchildD;
};

// WithParamInterface is added beside the fixture because TechnologyTreeManagerTest already derives
// from ::testing::Test; TestWithParam would bring in a second copy of that base.
class TreeOpeningTest : public TechnologyTreeManagerTest, public ::testing::WithParamInterface<OpeningCase> {};

// One owned parent is enough: C opens with A or with B.
TEST_P(TreeOpeningTest, AChildOfTwoRootsOpensWithEitherParent) {
    const OpeningCase& c = GetParam();
    // Written straight into the wallet, so owning these upgrades costs no points and does not go
    // through TryBuyUpgrade.
    for (int id : c.owned) Wallet().AddUnlockedUpgrade(id);
    Wallet().SetUpgradePoints(c.points);
    EXPECT_EQ(StateOf(kTreeChildC), c.childC);
    EXPECT_EQ(StateOf(kTreeGrandchildD), c.grandchildD);
    // A root has no parent to wait for and so is never LOCKED. Ownership is looked at first, then
    // the points decide between AVAILABLE and UNLOCKED.
    EXPECT_EQ(StateOf(kTreeRootA), Wallet().HasPlayerUpgrade(kTreeRootA) ? TreeState::OWNED
                                   : c.points > 0                        ? TreeState::AVAILABLE
                                                                         : TreeState::UNLOCKED);
}

// OnlyA and OnlyB show that either parent opens C. BothRoots shows that D still waits for C
// itself, as grandparents do not count. OnlyBNoPoints separates UNLOCKED, open but not affordable,
// from AVAILABLE. AAndC moves the opening one step down to D.
INSTANTIATE_TEST_SUITE_P(
    Owned, TreeOpeningTest,
    ::testing::Values(OpeningCase{"NothingNoPoints", {}, 0, TreeState::LOCKED, TreeState::LOCKED},
                      OpeningCase{"NothingWithAPoint", {}, 1, TreeState::LOCKED, TreeState::LOCKED},
                      OpeningCase{"OnlyA", {kTreeRootA}, 1, TreeState::AVAILABLE, TreeState::LOCKED},
                      OpeningCase{"OnlyB", {kTreeRootB}, 1, TreeState::AVAILABLE, TreeState::LOCKED},
                      OpeningCase{"OnlyBNoPoints", {kTreeRootB}, 0, TreeState::UNLOCKED, TreeState::LOCKED},
                      OpeningCase{"BothRoots", {kTreeRootA, kTreeRootB}, 1, TreeState::AVAILABLE, TreeState::LOCKED},
                      OpeningCase{"AAndC", {kTreeRootA, kTreeChildC}, 1, TreeState::OWNED, TreeState::AVAILABLE}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

// Two points pay for A and then C at one point each, and the states are compared after each
// purchase.
TEST_F(TechnologyTreeManagerTest, BuyingAnUpgradeOpensItsChildrenAndSpendsThePoint) {
    Wallet().SetUpgradePoints(2);
    ASSERT_EQ(StateOf(kTreeChildC), TreeState::LOCKED);
    ASSERT_TRUE(manager_->TryBuyUpgrade(Upgrade(kTreeRootA)));
    EXPECT_EQ(StateOf(kTreeRootA), TreeState::OWNED);
    EXPECT_EQ(StateOf(kTreeChildC), TreeState::AVAILABLE);
    // One point is left after buying A, so the other root can still be paid for.
    EXPECT_EQ(StateOf(kTreeRootB), TreeState::AVAILABLE);
    EXPECT_EQ(StateOf(kTreeGrandchildD), TreeState::LOCKED);

    ASSERT_TRUE(manager_->TryBuyUpgrade(Upgrade(kTreeChildC)));
    EXPECT_EQ(Wallet().UpgradePointsAmmount(), 0);
    // Out of points: every open upgrade drops back to unlocked.
    EXPECT_EQ(StateOf(kTreeGrandchildD), TreeState::UNLOCKED);
    EXPECT_EQ(StateOf(kTreeRootB), TreeState::UNLOCKED);
    // The wallet lists the ids in the order they were bought.
    EXPECT_EQ(Wallet().UnlockedUpgradesIds(), (std::vector<int>{kTreeRootA, kTreeChildC}));
}

// One attempted purchase. When it is refused, pointsAfter equals points.
struct PurchaseCase {
    const char* name;
    int points;
    std::vector<int> owned;
    int target;
    bool bought;
    int pointsAfter;
};

class TreePurchaseTest : public TechnologyTreeManagerTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(TreePurchaseTest, BuysOnlyAnOpenUnownedUpgradeThePlayerCanPayFor) {
    const PurchaseCase& c = GetParam();
    for (int id : c.owned) Wallet().AddUnlockedUpgrade(id);
    Wallet().SetUpgradePoints(c.points);
    // Read after the wallet is prepared, so the check below measures only what this purchase adds,
    // whatever the perk started from.
    const float attackBefore = player_->PlayerParentValues().AttackMultiplierPerksValue().PercentValue();
    int pointEvents = 0;
    // Subscribed after SetUpgradePoints, so the setup itself is not counted as an event.
    Wallet().OnUpgradePointsChanged.Subscribe([&pointEvents](int) { ++pointEvents; });

    EXPECT_EQ(manager_->TryBuyUpgrade(Upgrade(c.target)), c.bought);
    EXPECT_EQ(Wallet().UpgradePointsAmmount(), c.pointsAfter);
    // A refused purchase must not be announced; a successful one is announced once, with its own
    // id.
    EXPECT_EQ(boughtIds_, c.bought ? std::vector<int>{c.target} : std::vector<int>{});
    // Paying is a single change of the points even for E, which costs two.
    EXPECT_EQ(pointEvents, c.bought ? 1 : 0);
    const float attackAfter = player_->PlayerParentValues().AttackMultiplierPerksValue().PercentValue();
    // Only A among the targets carries the attack effect, 7.5 percent. Buying E succeeds as well
    // but must leave the attack unchanged.
    EXPECT_FLOAT_EQ(attackAfter - attackBefore, c.bought && c.target == kTreeRootA ? 7.5f : 0.0f);
    // Relies on owned being either empty or holding the target itself. A case that owns only a
    // parent of its target and is refused would need another condition here.
    EXPECT_TRUE(Wallet().HasPlayerUpgrade(c.target) == (c.bought || !c.owned.empty()));
}

// TwoPointsForTwo starts with 3 points, so the remaining 1 shows that the price of E is taken and
// not the whole balance. OnePointForTwo fails on the price alone, AlreadyBought on ownership
// alone, and Locked on the missing parent although its 2 points would pay for D.
INSTANTIATE_TEST_SUITE_P(Wallets, TreePurchaseTest,
                         ::testing::Values(PurchaseCase{"OnePoint", 1, {}, kTreeRootA, true, 0},
                                           PurchaseCase{"NoPoint", 0, {}, kTreeRootA, false, 0},
                                           PurchaseCase{"OnePointForTwo", 1, {}, kTreeDearE, false, 1},
                                           PurchaseCase{"TwoPointsForTwo", 3, {}, kTreeDearE, true, 1},
                                           PurchaseCase{"AlreadyBought", 2, {kTreeRootA}, kTreeRootA, false, 2},
                                           PurchaseCase{"Locked", 2, {}, kTreeGrandchildD, false, 2}),
                         [](const ::testing::TestParamInfo<PurchaseCase>& info) {
                             return std::string(info.param.name);
                         });

// Follows one unlock from the purchase to the wallet and on to the panel in the battle screen. The
// panel is given no pointer to the player here, so it has to find the managers by itself.
TEST_F(TechnologyTreeManagerTest, TheModeUnlockReachesTheWalletAndTheModePanel) {
    engine::Object* hud = engine_.CreateObject("Hud");
    auto* panel = hud->AddComponent<BottomPanelModel>();
    // Asks the panel anew at each call, so the lists before and after the purchase can be
    // compared.
    auto offeredModes = [panel] {
        std::vector<NodeModeType> modes;
        for (const NodeProfileBase* profile : panel->GetAvailableUpgradesProfile())
            modes.push_back(profile->ModeType());
        return modes;
    };
    ASSERT_EQ(offeredModes(), std::vector<NodeModeType>{NodeModeType::DEFEND});
    int unlockEvents = 0;
    // Subscribed before the purchase. A has two effects, but only the mode unlock may raise this
    // event.
    Wallet().OnUnlockMode.Subscribe([&unlockEvents] { ++unlockEvents; });
    Wallet().SetUpgradePoints(1);

    ASSERT_TRUE(manager_->TryBuyUpgrade(Upgrade(kTreeRootA)));
    EXPECT_EQ(unlockEvents, 1);
    // The result is checked before it is dereferenced in the next line.
    ASSERT_TRUE(Wallet().UnlockedModes());
    // The wallet holds only the bought mode. DEFEND, a starting mode of the tree, appears in the
    // panel's list without being stored here.
    EXPECT_EQ(*Wallet().UnlockedModes(), std::vector<NodeModeType>{NodeModeType::SPEED});
    EXPECT_EQ(offeredModes(), (std::vector<NodeModeType>{NodeModeType::DEFEND, NodeModeType::SPEED}));
}

// The price depends on how many points the player has ever had, so buying an upgrade cannot make
// the next point cheaper.
TEST_F(TechnologyTreeManagerTest, TheNextPointCostsByThePointsHeldAndSpent) {
    EXPECT_EQ(manager_->GetNextUPCost(), 100);
    Wallet().AddUpgradePoints(1);
    EXPECT_EQ(manager_->GetNextUPCost(), 259);
    ASSERT_TRUE(manager_->TryBuyUpgrade(Upgrade(kTreeRootA)));
    // Buying A moves its point from held to spent. The total stays 1, so the price stays that of
    // the second point, 259.
    EXPECT_EQ(manager_->GetNextUPCost(), 259);
    // E's two points count twice.
    Wallet().AddUpgradePoints(2);
    ASSERT_TRUE(manager_->TryBuyUpgrade(Upgrade(kTreeDearE)));
    // With A and E bought, 1 + 2 = 3 points are spent and none is held, so this is the price of
    // the fourth point, 434, as in the price table further down.
    EXPECT_EQ(manager_->GetNextUPCost(), 434);
}

// Every part of the six perk values, absolute then percentage part of each.
std::vector<float> AllPerkParts(const ParentValues& v) {
    // PerkPart holds indexes into this list, so the order here and the values there have to change
    // together. The capacities are cast because the list holds floats.
    return {static_cast<float>(v.ChargeCapacityPerksValue().NormalValue()),
            static_cast<float>(v.ChargeCapacityPerksValue().PercentValue()),
            v.ChargeRegenMsPerksValue().NormalValue(),
            v.ChargeRegenMsPerksValue().PercentValue(),
            static_cast<float>(v.ShieldsCapacityPerksValue().NormalValue()),
            static_cast<float>(v.ShieldsCapacityPerksValue().PercentValue()),
            v.ShieldsRegenMsPerksValue().NormalValue(),
            v.ShieldsRegenMsPerksValue().PercentValue(),
            v.ConnectionSpeedPerksValue().NormalValue(),
            v.ConnectionSpeedPerksValue().PercentValue(),
            v.AttackMultiplierPerksValue().NormalValue(),
            v.AttackMultiplierPerksValue().PercentValue()};
}

// The index is twice the position of the perk in AllPerkParts(), plus one for the percentage part.
// Speed is the fifth perk, position 4, so its percentage is 2 * 4 + 1 = 9. Only the parts used by
// the cases below are named.
enum PerkPart : std::size_t {
    kChargeCapacityAbsolute = 0,
    kChargeGrowthPercent = 3,
    kShieldsCapacityAbsolute = 4,
    kShieldsGrowthPercent = 7,
    kSpeedPercent = 9,
    kAttackPercent = 11,
};

// change is what a single application does to the part; valueText is what the player reads, and
// its sign can differ from that of change.
struct PerkCase {
    const char* name;
    json effect;
    PerkPart part;
    float change;
    const char* valueText;
};

class TreePerkEffectTest : public ::testing::TestWithParam<PerkCase> {};

// Applied twice, so the change adds to what is there; no other part moves.
TEST_P(TreePerkEffectTest, ChangesOnePartOfOnePerk) {
    const PerkCase& c = GetParam();
    std::string problem;
    // FromJson returns null for an effect it cannot build and explains it in problem, which the
    // assertion below prints.
    const std::unique_ptr<UpgradeEffectBase> effect = UpgradeEffectBase::FromJson(c.effect, problem);
    ASSERT_NE(effect, nullptr) << problem;
    EXPECT_EQ(effect->TypeName(), c.effect["type"].get<std::string>());
    // Writing the effect back must give the same fields. The JSON comparison goes by value, so a
    // whole number and an equal decimal match.
    EXPECT_EQ(effect->ToJson(), c.effect);
    // These kinds show a number and need no text lookup, so null is passed.
    EXPECT_EQ(effect->GetValueText(nullptr), c.valueText);

    ParentValues perks;
    PlayerData::PlayerWallet wallet;
    UpgradeTarget target{perks, wallet};
    // Starts from the default perks instead of zeros, so the test holds whatever values a fresh
    // ParentValues has.
    std::vector<float> expected = AllPerkParts(perks);
    // For the attack case this adds 2 * 12.5 = 25 to the percentage part.
    expected[c.part] += 2.0f * c.change;
    effect->Apply(target);
    effect->Apply(target);
    // Exact comparison of all twelve parts, with no tolerance. The changes in the table can all be
    // represented exactly in binary.
    EXPECT_EQ(AllPerkParts(perks), expected);
    // A perk effect gets the wallet in its target as well, but must not unlock a mode.
    EXPECT_TRUE(wallet.UnlockedModes()->empty());
}

// ChargeGrowth shows that text and change can have opposite signs: the player reads "+10" while
// the part falls by 10. Zero is written "0", without a plus. The percent sign is not part of the
// value text; it belongs to the format, as in "Attack {0}%".
INSTANTIATE_TEST_SUITE_P(
    Kinds, TreePerkEffectTest,
    ::testing::Values(PerkCase{"Attack",
                               {{"type", "ChangeAttackPercentUpgradeEffect"}, {"attackPercentValue", 12.5}},
                               kAttackPercent,
                               12.5f,
                               "+12.5"},
                      PerkCase{"ChargeCapacity",
                               {{"type", "ChangeChargeCapacityUpgradeEffect"}, {"capacityValue", 6}},
                               kChargeCapacityAbsolute,
                               6.0f,
                               "+6"},
                      // A positive factor shortens the growth period: the percentage part goes down.
                      PerkCase{"ChargeGrowth",
                               {{"type", "ChangeChargeRegenerationPercentUpgradeEffect"}, {"percentFactor", 10.0}},
                               kChargeGrowthPercent,
                               -10.0f,
                               "+10"},
                      PerkCase{"ShieldsCapacity",
                               {{"type", "ChangeShieldsCapacityUpgradeEffect"}, {"capacityValue", -5}},
                               kShieldsCapacityAbsolute,
                               -5.0f,
                               "-5"},
                      PerkCase{"ShieldsGrowth",
                               {{"type", "ChangeShieldsRegenerationPercentUpgradeEffect"}, {"percentFactor", 0.0}},
                               kShieldsGrowthPercent,
                               0.0f,
                               "0"},
                      PerkCase{"Speed",
                               {{"type", "ChangeSpeedPercentUpgradeEffect"}, {"speedPercentValue", 3.25}},
                               kSpeedPercent,
                               3.25f,
                               "+3.25"}),
    [](const ::testing::TestParamInfo<PerkCase>& info) { return std::string(info.param.name); });

// The formats are added in the opposite order to the node's effects, so the expected lines prove
// that the node's own order decides.
TEST(TreeEffectTextTest, LinesFollowTheKindsFormatsInOrder) {
    EffectsSettings formats;
    formats.Add(EffectInfo("UnlockNodeModeUpgradeEffect", "FMT_UNLOCK"));
    formats.Add(EffectInfo("ChangeAttackPercentUpgradeEffect", "FMT_ATTACK"));
    // std::less<> lets find() take the string_view key directly, without building a string.
    const std::map<std::string, std::string, std::less<>> texts = {
        {"FMT_ATTACK", "Attack {0}%"}, {"FMT_UNLOCK", "Unlocks {0}"}, {"EN_NODE_MODE_PARASITE", "Parasite"}};
    // An unknown key comes back with a question mark in front, so a missing text is visible in the
    // result instead of vanishing.
    const TextLookup lookup = [&texts](std::string_view key) {
        const auto found = texts.find(key);
        return found != texts.end() ? found->second : std::string("?") + std::string(key);
    };
    UpgradeNode node(7);
    // A node without effects gives an empty text.
    EXPECT_EQ(node.GetEffectsInfo(formats, lookup), "");
    node.AddEffect(std::make_unique<ChangeAttackPercentUpgradeEffect>(-5.0f));
    node.AddEffect(std::make_unique<UnlockNodeModeUpgradeEffect>(NodeModeType::PARASITE));
    // The value -5.0 becomes "-5" and replaces {0} in the attack format. The mode is translated
    // first, from EN_NODE_MODE_PARASITE to "Parasite", and then put into its own format. The
    // newline stands only between lines, not after the last one.
    EXPECT_EQ(node.GetEffectsInfo(formats, lookup), "Attack -5%\nUnlocks Parasite");
    // A kind without a format gets the empty key.
    node.AddEffect(std::make_unique<ChangeSpeedPercentUpgradeEffect>(1.0f));
    // The lookup answers the empty key with "?" alone. The effect still takes up a line, so the
    // others keep their places.
    EXPECT_EQ(node.GetEffectsInfo(formats, lookup), "Attack -5%\nUnlocks Parasite\n?");
    EXPECT_EQ(formats.GetEffectKeyByTypeName("ChangeSpeedPercentUpgradeEffect"), "");
    EXPECT_EQ(formats.GetEffectKeyByTypeName("ChangeAttackPercentUpgradeEffect"), "FMT_ATTACK");
}

// The key ends in SCHANCE while the enumerator is SECOND_CHANCE, so it cannot be derived from the
// enumerator's name.
TEST(TreeEffectTextTest, AModeUnlockNamesItsModeByTheModesNameKey) {
    const UnlockNodeModeUpgradeEffect unlock(NodeModeType::SECOND_CHANCE);
    // Without a lookup the key itself is returned.
    EXPECT_EQ(unlock.GetValueText(nullptr), "EN_NODE_MODE_SCHANCE");
    // An unlock has no amount, so its numeric value is 0.
    EXPECT_FLOAT_EQ(unlock.GetValue(), 0.0f);
    // NORMAL has no name key of its own and gets this fixed text, which is not an empty string.
    EXPECT_EQ(UnlockNodeModeUpgradeEffect::ModeNameKey(NodeModeType::NORMAL), "EMPTY KEY!");
}

// pointNumber counts from 1: it is the number of the point about to be bought, not of the points
// already had.
struct PriceCase {
    int pointNumber;
    int price;
};

class TreePointPriceTest : public ::testing::TestWithParam<PriceCase> {};

// Calls the cost function directly with the controller's base value, without a wallet, so only the
// curve is tested.
TEST_P(TreePointPriceTest, GrowsWithTheLogarithmOfThePointsHad) {
    EXPECT_EQ(UPCostLogFunction().GetNextUPCost(GetParam().pointNumber, UpgradePointsController::BASE_UP_VALUE),
              GetParam().price);
}

// Prices are whole numbers and rise by ever smaller steps: 159, 101, 74 and 59 between the first
// five points. The manager test above expects entries 1, 2 and 4 of this table, so a changed curve
// or base value has to be updated in both places.
INSTANTIATE_TEST_SUITE_P(Base145, TreePointPriceTest,
                         ::testing::Values(PriceCase{1, 100}, PriceCase{2, 259}, PriceCase{3, 360}, PriceCase{4, 434},
                                           PriceCase{5, 493}, PriceCase{6, 541}, PriceCase{7, 583}, PriceCase{8, 620},
                                           PriceCase{9, 652}, PriceCase{10, 681}, PriceCase{15, 794}),
                         [](const ::testing::TestParamInfo<PriceCase>& info) {
                             return "Point" + std::to_string(info.param.pointNumber);
                         });

// Replaces the cost function to see which arguments the controller works out, apart from the real
// price curve.
TEST(TreePointPriceTest, AnotherCostFunctionIsAskedWithThePointNumberAndTheBase) {
    struct Recording : IUPCostFunction {
        // Points to a vector owned by the test, because the function object is moved into the
        // controller and can no longer be reached through the test's own pointer. mutable is not
        // needed to append through the pointer in a const method, only to redirect it.
        mutable std::vector<std::pair<int, float>>* calls = nullptr;
        int GetNextUPCost(int currentUP, float baseValue) const override {
            calls->emplace_back(currentUP, baseValue);
            // A result that depends on the argument shows that the controller passes the price
            // back unchanged.
            return currentUP * 3;
        }
    };
    std::vector<std::pair<int, float>> calls;
    auto function = std::make_unique<Recording>();
    function->calls = &calls;
    UpgradePointsController controller;
    controller.SetCostFunction(std::move(function));
    PlayerData::PlayerWallet wallet;
    wallet.AddUpgradePoints(2);
    wallet.AddUnlockedUpgrade(5);
    // Two held points, one for the owned upgrade and one for the next point make 4, and 4 * 3 =
    // 12.
    EXPECT_EQ(controller.GetNextUpCost(wallet), 12);
    EXPECT_EQ(calls, (std::vector<std::pair<int, float>>{{4, 14.5f}}));
}

// Covers what reading must keep or derive: the sorted order, the roots, the concrete effect
// classes, the optional fields and the generations.
TEST(TreeSettingsReadTest, KeepsEachEffectsKindSortedByIdWithTheRootIds) {
    json file = SmallTreeFile();
    // Ids in file order 20, 10, 50 | 30 | 40, and one negative id among the roots.
    file["generations"][0].push_back(TreeUpgrade(-900, {}, json::array()));
    // Index 2 is E. The upgrade with the negative id was appended behind it, so the index still
    // holds.
    file["generations"][0][2]["currentType"] = "SPECIAL";
    file["generations"][0][2]["editorPosition"] = {1.5, -2.0, 0.0};
    const TechnologyTreeSettings tree = ReadTree(file);
    ASSERT_TRUE(tree.Problems().empty());

    std::vector<int> ids;
    for (const UpgradeNode& node : tree.TechnlogyUpgradesDefinitions()) ids.push_back(node.UpgradeId());
    // Sorted as signed numbers, so -900 comes first, and E with id 50 comes last although it
    // stands in the first generation of the file.
    EXPECT_EQ(ids, (std::vector<int>{-900, kTreeRootA, kTreeRootB, kTreeChildC, kTreeGrandchildD, kTreeDearE}));
    EXPECT_EQ(tree.RootIds(), (std::vector<int>{-900, kTreeRootA, kTreeRootB, kTreeDearE}));
    // Both ways of asking for the roots must agree.
    EXPECT_EQ(tree.RootIds(), tree.GetRootUpgradesIds());

    const UpgradeNode* a = tree.GetUpgradeNodeById(kTreeRootA);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->Effects().size(), 2u);
    // The cast succeeds only if the reader built the concrete class. The effects keep the order of
    // the file, which is why the index can be fixed.
    const auto* unlock = dynamic_cast<const UnlockNodeModeUpgradeEffect*>(a->Effects()[0].get());
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->TargetMode(), NodeModeType::SPEED);
    const auto* attack = dynamic_cast<const ChangeAttackPercentUpgradeEffect*>(a->Effects()[1].get());
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->AttackPercentValue(), 7.5f);
    const auto* capacity = dynamic_cast<const ChangeChargeCapacityUpgradeEffect*>(
        tree.GetUpgradeNodeById(kTreeChildC)->Effects()[0].get());
    ASSERT_NE(capacity, nullptr);
    EXPECT_EQ(capacity->CapacityValue(), 4);

    const UpgradeNode* e = tree.GetUpgradeNodeById(kTreeDearE);
    EXPECT_EQ(e->CurrentType(), UpgradeType::SPECIAL);
    EXPECT_FLOAT_EQ(e->EditorPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(e->EditorPosition().y, -2.0f);
    EXPECT_EQ(e->UpgradePointsCost(), 2);
    // The generation is the zero-based position of the list that holds the upgrade, so the third
    // list gives 2.
    EXPECT_EQ(tree.GetUpgradeNodeById(kTreeGrandchildD)->Generation(), 2);
    EXPECT_EQ(tree.GetUpgradeNodeById(-900)->Generation(), 0);
    // Both missing ids lie inside the range of the sorted list, -1 between -900 and 10 and 45
    // between 40 and 50, so the search has to end between two neighbours.
    EXPECT_EQ(tree.GetUpgradeNodeById(-1), nullptr);
    EXPECT_EQ(tree.GetUpgradeNodeById(45), nullptr);
    // The unknown id 3 is left out of the result and does not leave a null entry: three ids asked
    // for, two nodes returned.
    EXPECT_EQ(tree.GetUpgradesNodesByIds({kTreeGrandchildD, 3, -900}).size(), 2u);
    EXPECT_EQ(tree.StartingModes(), std::vector<NodeModeType>{NodeModeType::DEFEND});
}

// Links are stored on both sides, so removing a node has to clean up its parents and its children
// as well as the list of roots.
TEST(TreeSettingsReadTest, RemovingAnUpgradeUnlinksItFromParentsAndChildren) {
    TechnologyTreeSettings tree = ReadTree(SmallTreeFile());
    tree.RemoveTechnologyUpgrade(kTreeChildC);
    EXPECT_EQ(tree.GetUpgradeNodeById(kTreeChildC), nullptr);
    EXPECT_TRUE(tree.GetUpgradeNodeById(kTreeRootA)->UnlockedUpgradesIds().empty());
    EXPECT_TRUE(tree.GetUpgradeNodeById(kTreeGrandchildD)->RequiredUpgradesIds().empty());
    // D has lost its only parent and becomes a root, placed by its id between 20 and 50.
    EXPECT_EQ(tree.RootIds(), (std::vector<int>{kTreeRootA, kTreeRootB, kTreeGrandchildD, kTreeDearE}));
    tree.AddTechnologyUpgrade(UpgradeNode(-3));
    // An added node without parents is a root at once, and its id of -3 sorts it before 10.
    EXPECT_EQ(tree.RootIds().front(), -3);
}

// problem is a piece of the expected message, not its full text.
struct DamagedTreeCase {
    const char* name;
    json file;
    const char* problem;
};

// Generations that do not exist yet are added as empty lists. The small tree has 0 to 2, so asking
// for 3 appends one list first and the upgrade then stands alone in it.
json WithUpgradeInGeneration(std::size_t generation, json upgrade) {
    json file = SmallTreeFile();
    while (file["generations"].size() <= generation) file["generations"].push_back(json::array());
    file["generations"][generation].push_back(std::move(upgrade));
    return file;
}

// Takes a JSON pointer such as "/generations/0/1/iconName". Writing through it replaces an
// existing field or creates a missing last one, which is how an unknown field gets into an
// upgrade.
json WithSmallTreeChange(const char* pointer, json value) {
    json file = SmallTreeFile();
    file[json::json_pointer(pointer)] = std::move(value);
    return file;
}

class TreeDamagedSettingsTest : public ::testing::TestWithParam<DamagedTreeCase> {};

// One damaged entry must empty the whole tree: the undamaged upgrades of the small tree are gone
// too, and the log names the file and says that the tree is refused.
TEST_P(TreeDamagedSettingsTest, IsReportedAndRefusedAsAWhole) {
    const DamagedTreeCase& c = GetParam();
    // Has to exist before the tree is read, since the messages are written during the read.
    engine::LogCapture log;
    const TechnologyTreeSettings tree = ReadTree(c.file);
    EXPECT_TRUE(tree.TechnlogyUpgradesDefinitions().empty());
    EXPECT_TRUE(tree.RootIds().empty());
    ASSERT_FALSE(tree.Problems().empty());
    bool named = false;
    // One damage may lead to several problems, so the expected one can stand anywhere in the list.
    for (const std::string& problem : tree.Problems()) named = named || problem.find(c.problem) != std::string::npos;
    EXPECT_TRUE(named) << tree.Problems().front();
    EXPECT_TRUE(log.Contains(c.problem));
    EXPECT_TRUE(log.Contains("Tree.json"));
    EXPECT_TRUE(log.Contains("the technology tree is refused"));
}

// In Cycle, A is made to need D, so 10 needs 40, 40 needs 30 and 30 needs 10; B is outside the
// loop and is not named. WrongGeneration puts 60 into generation 3 although its parent A stands in
// 0, which puts it in 1. SecondAppearance repeats id 30 in generation 3 while C is in 1.
// EffectValueOfTheWrongShape gives 2.5 where a capacity has to be a whole number.
INSTANTIATE_TEST_SUITE_P(
    Damage, TreeDamagedSettingsTest,
    ::testing::Values(
        DamagedTreeCase{"UnknownEffectType",
                        WithUpgradeInGeneration(1, TreeUpgrade(60, {kTreeRootA}, {{{"type", "TeleportEffect"}}})),
                        "unknown effect type \"TeleportEffect\""},
        DamagedTreeCase{"EffectWithoutType",
                        WithUpgradeInGeneration(1, TreeUpgrade(60, {kTreeRootA}, {{{"capacityValue", 3}}})),
                        "needs its kind as the text field \"type\""},
        DamagedTreeCase{"EffectValueOfTheWrongShape",
                        WithUpgradeInGeneration(1, TreeUpgrade(60, {kTreeRootA},
                                                               {{{"type", "ChangeChargeCapacityUpgradeEffect"},
                                                                 {"capacityValue", 2.5}}})),
                        "needs a valid \"capacityValue\""},
        DamagedTreeCase{"UnknownMode",
                        WithUpgradeInGeneration(1, TreeUpgrade(60, {kTreeRootA},
                                                               {{{"type", "UnlockNodeModeUpgradeEffect"},
                                                                 {"targetMode", "FLYING"}}})),
                        "needs a valid \"targetMode\""},
        DamagedTreeCase{"MissingParent", WithUpgradeInGeneration(1, TreeUpgrade(60, {99}, json::array())),
                        "needs upgrade 99, which is not in the tree"},
        DamagedTreeCase{"Cycle", WithSmallTreeChange("/generations/0/1/requiredUpgradesIds", {kTreeGrandchildD}),
                        "upgrades 10, 30, 40 lead back to themselves"},
        DamagedTreeCase{"OwnParent", WithSmallTreeChange("/generations/2/0/requiredUpgradesIds", {kTreeGrandchildD}),
                        "upgrades 40 lead back to themselves"},
        DamagedTreeCase{"SecondAppearance",
                        WithUpgradeInGeneration(3, TreeUpgrade(kTreeChildC, {kTreeGrandchildD}, json::array())),
                        "upgrade 30 appears a second time (generations 1 and 3)"},
        DamagedTreeCase{"SecondAppearanceInOneGeneration",
                        WithUpgradeInGeneration(0, TreeUpgrade(kTreeRootB, {}, json::array())),
                        "upgrade 20 appears a second time (generations 0 and 0)"},
        DamagedTreeCase{"WrongGeneration", WithUpgradeInGeneration(3, TreeUpgrade(60, {kTreeRootA}, json::array())),
                        "upgrade 60 stands in generation 3, its parents put it in generation 1"},
        DamagedTreeCase{"UnlistedIcon", WithSmallTreeChange("/generations/1/0/iconName", "Moon"),
                        "names the icon \"Moon\", which is not listed"},
        DamagedTreeCase{"GenerationNotAList", WithSmallTreeChange("/generations/1", "C"),
                        "generations[1] should be a list of upgrades"},
        DamagedTreeCase{"UpgradeWithoutId", WithUpgradeInGeneration(1, json{{"nameKey", "X"}}),
                        "needs its \"upgradeId\""},
        DamagedTreeCase{"UnknownUpgradeField", WithSmallTreeChange("/generations/0/0/colour", "red"),
                        "upgrade 20 has damaged fields"},
        DamagedTreeCase{"UnknownStartingMode", WithSmallTreeChange("/startingModes", {"DEFEND", "HOVER"}),
                        "starting mode \"HOVER\" is not a node mode"}),
    [](const ::testing::TestParamInfo<DamagedTreeCase>& info) { return std::string(info.param.name); });

// A number in place of the list of generations is reported as a problem like other damage, and the
// read still returns an empty tree.
TEST(TreeDamagedSettingsTest, AFileThatIsNotATreeReadsAsEmpty) {
    engine::LogCapture log;
    const TechnologyTreeSettings tree = ReadTree(json{{"generations", 3}});
    EXPECT_TRUE(tree.TechnlogyUpgradesDefinitions().empty());
    EXPECT_FALSE(tree.Problems().empty());
    EXPECT_TRUE(log.Contains("field \"generations\" should be a list"));
}

// A null sprite marks a name that must not be found.
struct IconLookupCase {
    const char* wanted;
    const char* sprite;
};

class TreeIconLookupTest : public ::testing::TestWithParam<IconLookupCase> {};

// Added out of order; the lookup halves the sorted list.
TEST_P(TreeIconLookupTest, FindsListedNamesAndLogsTheOthers) {
    IconsSettings icons;
    for (const char* name : {"Moon", "Comet", "Sun", "Asteroid", "Nebula", "Pulsar", "Quasar"}) {
        icons.Add({name, std::string("Upgrades/") + name});
    }
    // The names come back sorted although they were added in another order, which the halving
    // search depends on.
    EXPECT_EQ(icons.GetAllIconsNames(),
              (std::vector<std::string>{"Asteroid", "Comet", "Moon", "Nebula", "Pulsar", "Quasar", "Sun"}));
    // Started after the icons are added, so only the lookup can write to it.
    engine::LogCapture log;
    const IconsSettings::IconImage* icon = icons.GetIconByName(GetParam().wanted);
    if (GetParam().sprite != nullptr) {
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->sprite, GetParam().sprite);
        // A successful lookup has to stay silent.
        EXPECT_TRUE(log.Lines().empty());
    } else {
        EXPECT_EQ(icon, nullptr);
        // Exactly one message for each failed lookup, naming the icon that was asked for.
        EXPECT_EQ(log.Count(std::string("Can't find icon for name: ") + GetParam().wanted), 1);
    }
}

// Among the seven sorted names Nebula is the middle one, and Asteroid and Sun are the two ends.
// The misses fall before the first name (Aardvark and the empty name), between Comet and Moon
// (Mars) and after the last (Zenith). "moon" fails because upper and lower case differ.
INSTANTIATE_TEST_SUITE_P(
    Names, TreeIconLookupTest,
    ::testing::Values(IconLookupCase{"Asteroid", "Upgrades/Asteroid"}, IconLookupCase{"Moon", "Upgrades/Moon"},
                      IconLookupCase{"Nebula", "Upgrades/Nebula"}, IconLookupCase{"Sun", "Upgrades/Sun"},
                      IconLookupCase{"Quasar", "Upgrades/Quasar"}, IconLookupCase{"Aardvark", nullptr},
                      IconLookupCase{"Mars", nullptr}, IconLookupCase{"Zenith", nullptr},
                      IconLookupCase{"moon", nullptr}, IconLookupCase{"", nullptr}),
    [](const ::testing::TestParamInfo<IconLookupCase>& info) {
        // GoogleTest does not accept an empty test name, so the empty wanted name is written as
        // "Empty". The prefix shows in the test list which result is expected.
        const std::string name = info.param.wanted;
        return (info.param.sprite != nullptr ? "Hit" : "Miss") + (name.empty() ? "Empty" : name);
    });

// With nothing to halve, the search must end at once, and the miss is logged just as it is for a
// filled list.
TEST(TreeIconLookupTest, AnEmptyListFindsNothing) {
    engine::LogCapture log;
    EXPECT_EQ(IconsSettings().GetIconByName("Star"), nullptr);
    EXPECT_TRUE(log.Contains("Can't find icon for name: Star"));
}

}  // namespace
