/*
 * Checks the ratings that guide which mode a computer side buys for a node. One table rates a hub
 * by its neighbours and current mode, and another tests whether a node could retake more than one
 * enemy node. The last tests cover the lookup of a condition by mode and the rule for affording
 * one. The tests call the conditions directly on a small map, without the AI manager or a
 * behaviour object.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/conditions/AINodeModeCondition.h"
#include "ai/conditions/AINodeModeConditionsHelper.h"
#include "ai/conditions/AINodeModeConditions_Structure.h"
#include "tests/support/BattleFixture.h"

namespace {

using namespace AISystem;

// A node of parent 2 with the given numbers of same-parent and player neighbours.
int Hub(BattleFixture& b, int allies, int enemies) {
    // Allies are placed along x and enemies along y, 10 apart from the hub outwards, so no two
    // nodes share a position. The caller still has to start the battle.
    const int hub = b.AddNode(2, 0, 0, 20);
    for (int i = 0; i < allies; ++i) b.Connect(hub, b.AddNode(2, 10.0f * (i + 1), 0));
    for (int i = 0; i < enemies; ++i) b.Connect(hub, b.AddNode(1, 0, 10.0f * (i + 1)));
    return hub;
}

// One row of the rating table: the hub's neighbours, the mode it is in, the mode being rated and
// the exact rating expected. The name becomes part of the test name, so it must be unique and hold
// only letters, digits or underscores.
struct PotentialCase {
    std::string name;
    int allies;
    int enemies;
    NodeModeType currentMode;
    NodeModeType rated;
    int potential;
};

class ModePotentialTest : public testing::TestWithParam<PotentialCase> {};

TEST_P(ModePotentialTest, RatesTheNodeAsTheTableSays) {
    const PotentialCase& c = GetParam();
    BattleFixture battle;
    const int hub = Hub(battle, c.allies, c.enemies);
    battle.StartBattle();
    // Set after the battle starts, so that the start cannot replace the mode the row asks for.
    battle.Node(hub).Values().SetProfileModeType(c.currentMode);
    const AINodeModeCondition* condition = AINodeModeConditionsHelper::GetAINodeModeCondition(c.rated);
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->ModeType(), c.rated);
    EXPECT_EQ(condition->GetNodePotential(battle.Node(hub), battle.Parent(2)), c.potential);
}

// Some rows are meant to be read in pairs. With four allies SECOND_CHANCE rates 85 from NORMAL but
// 60 from DEFEND, so already having a mode costs 25. PARASITE goes from 0 with two enemies to 50
// with three, which marks where many begins.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModePotentialTest,
    testing::Values(
        PotentialCase{"FourAlliesAttack", 4, 0, NodeModeType::NORMAL, NodeModeType::ATTACK, 60},
        PotentialCase{"FourAlliesDefend", 4, 0, NodeModeType::NORMAL, NodeModeType::DEFEND, 25},
        PotentialCase{"FourAlliesSecondChance", 4, 0, NodeModeType::NORMAL, NodeModeType::SECOND_CHANCE, 85},
        PotentialCase{"FourAlliesSecondChanceInDefend", 4, 0, NodeModeType::DEFEND, NodeModeType::SECOND_CHANCE, 60},
        PotentialCase{"TwoEnemiesAreNotMany", 0, 2, NodeModeType::NORMAL, NodeModeType::PARASITE, 0},
        PotentialCase{"ThreeEnemiesAreMany", 0, 3, NodeModeType::NORMAL, NodeModeType::PARASITE, 50},
        PotentialCase{"ThreeEnemiesAndThreeAlliesDefend", 3, 3, NodeModeType::NORMAL, NodeModeType::DEFEND, 75},
        PotentialCase{"SlowOnAFrontAlreadyInAMode", 0, 3, NodeModeType::SPEED, NodeModeType::SLOWNING, 5},
        PotentialCase{"SpeedInDefaultModeHasNoMode", 3, 3, NodeModeType::DEFAULT, NodeModeType::SPEED, 60},
        PotentialCase{"NoConnectionsReproduce", 0, 0, NodeModeType::NORMAL, NodeModeType::REPRODUCTION, 55}),
    [](const testing::TestParamInfo<PotentialCase>& info) { return info.param.name; });

// The totals are the charges of the enemy nodes; their number sets how many ways the owned node's
// charge is split.
struct RetakeCase {
    std::string name;
    std::vector<int> enemyTotals;
    bool holds;
};

class RetakeMoreThanOneTest : public testing::TestWithParam<RetakeCase> {};

// With 20 charge and three enemies the share is a little over 6, so totals of 6 are beaten and 7
// is not: {6, 6, 7} gives two beaten nodes and holds, {6, 7, 7} gives one and does not.
TEST_P(RetakeMoreThanOneTest, SharesTheChargeOverEveryEnemyNode) {
    const RetakeCase& c = GetParam();
    BattleFixture battle;
    const int owned = battle.AddNode(2, 0, 0, 20);
    for (std::size_t i = 0; i < c.enemyTotals.size(); ++i) {
        // Player and the other computer side both count; neutral nodes do not.
        battle.AddNode(i % 2 == 0 ? 1 : 3, 10.0f * (i + 1), 0, c.enemyTotals[i]);
    }
    // This empty neutral node would spoil the results if it counted. For {1} the split would be 20
    // / 2 = 10, which beats both 1 and 0, and the condition would wrongly hold.
    battle.AddNode(0, 0, 50, 0);
    battle.StartBattle();
    const AINodeModeConditions_Structure::CheckCanRetakeMoreThanOneNodeAICondition condition(60);
    // The first argument is null, so the check has to work from the node and its parent alone. The
    // row without enemies must give false and not divide by zero.
    EXPECT_EQ(condition.CheckCondition(nullptr, &battle.Node(owned), battle.Parent(2)), c.holds);
}

INSTANTIATE_TEST_SUITE_P(Cases, RetakeMoreThanOneTest,
                         testing::Values(RetakeCase{"TwoOfThreeBeaten", {6, 6, 7}, true},
                                         RetakeCase{"OneOfThreeBeaten", {6, 7, 7}, false},
                                         RetakeCase{"OrderDoesNotMatter", {7, 6, 6}, true},
                                         RetakeCase{"NoEnemyNodes", {}, false},
                                         RetakeCase{"OneEnemyIsNotMoreThanOne", {1}, false}),
                         [](const testing::TestParamInfo<RetakeCase>& info) { return info.param.name; });

// The two ordinary modes have no condition and the lookup returns null for them, so callers must
// test the result before using it.
TEST(ModeConditionsRegistryTest, HasARatingForEverySpecialModeOnly) {
    EXPECT_EQ(AINodeModeConditionsHelper::GetAINodeModeCondition(NodeModeType::NORMAL), nullptr);
    EXPECT_EQ(AINodeModeConditionsHelper::GetAINodeModeCondition(NodeModeType::DEFAULT), nullptr);
    for (NodeModeType mode :
         {NodeModeType::ATTACK, NodeModeType::DEFEND, NodeModeType::PARASITE, NodeModeType::SECOND_CHANCE,
          NodeModeType::SLOWNING, NodeModeType::SPEED, NodeModeType::SUICIDE, NodeModeType::REPRODUCTION}) {
        const AINodeModeCondition* condition = AINodeModeConditionsHelper::GetAINodeModeCondition(mode);
        ASSERT_NE(condition, nullptr) << ToString(mode);
        EXPECT_EQ(condition->ModeType(), mode);
        // Asking twice must give the same pointer, so callers share one condition object per mode
        // and do not own it.
        EXPECT_EQ(condition, AINodeModeConditionsHelper::GetAINodeModeCondition(mode)) << "shared instance";
    }
}

TEST(ModeConditionsRegistryTest, CanBuyModeWithHalfAgainTheCharge) {
    BattleFixture battle;
    const int node = battle.AddNode(2, 0, 0, 10);
    const AINodeModeCondition& attack = *AINodeModeConditionsHelper::GetAINodeModeCondition(NodeModeType::ATTACK);
    EXPECT_TRUE(attack.CanBuyMode(battle.Node(node), 15));
    EXPECT_FALSE(attack.CanBuyMode(battle.Node(node), 16));
}

}  // namespace
