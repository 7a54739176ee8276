/*
 * Scores single AI conditions, and then lists of them, against tiny maps built for the purpose.
 * Each table row pairs a condition factory with a map builder and the expected answer; the
 * parameterized test builds the map, starts the battle, adjusts the target's charge if the row
 * asks for it and only then questions the condition. The later tests put conditions into a list
 * and check how the helper adds up their weights, and how a scoring scope holds on to a value
 * taken from the map while it is open.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/conditions/AIConditionsHelper.h"
#include "ai/conditions/CheckCanReatakeWithAllyAICondition.h"
#include "ai/conditions/CheckCanRetakeTargetAICondition.h"
#include "ai/conditions/CheckNeighbourNeutralAICondition.h"
#include "ai/conditions/CheckNeighbourOccupatedAICondition.h"
#include "ai/conditions/CheckNeighbourParentIsSmallerAICondition.h"
#include "ai/conditions/CheckNodeIncreaseAttackPotentialAICondition.h"
#include "ai/conditions/CheckNodeWithBiggestChargeAICondition.h"
#include "ai/conditions/CheckNudeIsFullAICondition.h"
#include "tests/support/BattleFixture.h"

namespace {

using namespace AISystem;

// The nodes a condition is asked about; owned is -1 for none. The acting parent is 2.
struct Situation {
    // The indexes come from AddNode and are turned into node pointers only after the battle has
    // started.
    int target = -1;
    int owned = -1;
    // When set, the target's charge is put this far below its limit once the battle started.
    int belowLimit = -1;
};

// A row stores functions instead of finished objects, because the table is built before any battle
// exists and each test needs its own condition and map.
struct ConditionCase {
    std::string name;
    std::function<std::unique_ptr<AICondition>()> condition;
    std::function<Situation(BattleFixture&)> build;
    bool holds;
};

template <class Condition>
std::function<std::unique_ptr<AICondition>()> Make() {
    // The weight 7 is what Evaluate must return when the condition holds; the test compares with
    // the same number.
    return [] { return std::make_unique<Condition>(7); };
}

// An own node with `ownedCharge` next to a player target of charge 10 and shields 4 (total 14),
// with an own ally of `allyCharge` next to the target too (none when negative).
Situation RetakeMap(BattleFixture& b, int ownedCharge, int allyCharge, int allyParent = 2) {
    // The total to beat is 10 + 4 = 14, and equality is not enough. Alone, an owned charge of 14
    // fails and 15 passes; with an ally, 7 + 7 = 14 fails and 7 + 8 = 15 passes.
    const int target = b.AddNode(1, 0, 0, 10, 4);
    const int owned = b.AddNode(2, 100, 0, ownedCharge);
    b.Connect(owned, target);
    // Passing 3 as the ally's parent puts a node of another side next to the target. Its charge of
    // 40 would easily beat 14, so the expected false shows that it is not counted.
    if (allyCharge >= 0) b.Connect(b.AddNode(allyParent, 0, 100, allyCharge), target);
    return {target, owned};
}

const std::vector<ConditionCase>& Cases() {
    // Static, so the rows are built once, on the first call, and the returned reference stays
    // valid.
    static const std::vector<ConditionCase> cases = {
        {"NeutralTargetIsNeutral", Make<CheckNeighbourNeutralAICondition>(),
         [](BattleFixture& b) {
             // Braces evaluate from left to right, so the target is always added before the owned
             // node.
             return Situation{b.AddNode(0, 0, 0), b.AddNode(2, 1, 0)};
         },
         true},
        {"PlayerTargetIsNotNeutral", Make<CheckNeighbourNeutralAICondition>(),
         [](BattleFixture& b) {
             return Situation{b.AddNode(1, 0, 0), b.AddNode(2, 1, 0)};
         },
         false},
        {"PlayerTargetIsOccupied", Make<CheckNeighbourOccupatedAICondition>(),
         [](BattleFixture& b) {
             return Situation{b.AddNode(1, 0, 0), b.AddNode(2, 1, 0)};
         },
         true},
        {"NeutralTargetIsNotOccupied", Make<CheckNeighbourOccupatedAICondition>(),
         [](BattleFixture& b) {
             return Situation{b.AddNode(0, 0, 0), b.AddNode(2, 1, 0)};
         },
         false},
        {"OwnTargetIsNotOccupied", Make<CheckNeighbourOccupatedAICondition>(),
         [](BattleFixture& b) {
             return Situation{b.AddNode(2, 0, 0), b.AddNode(2, 1, 0)};
         },
         false},
        {"TargetParentWithFewerNodesIsSmaller", Make<CheckNeighbourParentIsSmallerAICondition>(),
         [](BattleFixture& b) {
             // An extra node for the acting parent: it now has two against the player's one.
             // Without it the count is one to one, which the next row expects to fail.
             b.AddNode(2, 5, 5);
             return Situation{b.AddNode(1, 0, 0), b.AddNode(2, 1, 0)};
         },
         true},
        {"TargetParentWithAsManyNodesIsNotSmaller", Make<CheckNeighbourParentIsSmallerAICondition>(),
         [](BattleFixture& b) {
             return Situation{b.AddNode(1, 0, 0), b.AddNode(2, 1, 0)};
         },
         false},
        {"RetakeNeedsMoreThanTheTotal", Make<CheckCanRetakeTargetAICondition>(),
         [](BattleFixture& b) { return RetakeMap(b, 14, -1); }, false},
        {"RetakeWithOneAboveTheTotal", Make<CheckCanRetakeTargetAICondition>(),
         [](BattleFixture& b) { return RetakeMap(b, 15, -1); }, true},
        {"AllyAndOwnedEqualToTheTotalDoNotRetake", Make<CheckCanReatakeWithAllyAICondition>(),
         [](BattleFixture& b) { return RetakeMap(b, 7, 7); }, false},
        {"AllyAndOwnedAboveTheTotalRetake", Make<CheckCanReatakeWithAllyAICondition>(),
         [](BattleFixture& b) { return RetakeMap(b, 7, 8); }, true},
        {"AnotherParentsNodeIsNoAlly", Make<CheckCanReatakeWithAllyAICondition>(),
         [](BattleFixture& b) { return RetakeMap(b, 7, 40, 3); }, false},
        {"TheOwnedNodeIsNotItsOwnAlly", Make<CheckCanReatakeWithAllyAICondition>(),
         [](BattleFixture& b) { return RetakeMap(b, 20, -1); }, false},
        {"FullAtExactlyTheLimit", Make<CheckNudeIsFullAICondition>(),
         [](BattleFixture& b) {
             // The third value is belowLimit. Zero is a real request, putting the charge exactly
             // at the limit, while the default -1 leaves the charge alone.
             return Situation{b.AddNode(2, 0, 0), -1, 0};
         },
         true},
        {"NotFullOneBelowTheLimit", Make<CheckNudeIsFullAICondition>(),
         [](BattleFixture& b) {
             return Situation{b.AddNode(2, 0, 0), -1, 1};
         },
         false},
        {"EmptyTargetIsBiggestWithoutInteriorNodes", Make<CheckNodeWithBiggestChargeAICondition>(),
         [](BattleFixture& b) {
             // Both nodes of parent 2 touch the player's node, so neither is interior and the 30
             // is no rival. With nothing to compare against, even a charge of 0 counts as the
             // biggest.
             const int empty = b.AddNode(2, 0, 0, 0);
             const int player = b.AddNode(1, 1, 0);
             b.Connect(empty, player);
             b.Connect(b.AddNode(2, 2, 0, 30), player);
             return Situation{empty, -1};
         },
         true},
        {"InteriorNodeWithMoreChargeIsBigger", Make<CheckNodeWithBiggestChargeAICondition>(),
         [](BattleFixture& b) {
             // The two nodes touch only each other, which makes both interior, and 20 is less than
             // 30.
             const int big = b.AddNode(2, 0, 0, 30);
             const int small = b.AddNode(2, 1, 0, 20);
             b.Connect(big, small);
             return Situation{small, -1};
         },
         false},
        {"FrontNodesDoNotCountAsBiggest", Make<CheckNodeWithBiggestChargeAICondition>(),
         [](BattleFixture& b) {
             // The node with 40 touches the player and is left out of the comparison; the target
             // with 20 has no enemy beside it and wins.
             const int front = b.AddNode(2, 0, 0, 40);
             b.Connect(front, b.AddNode(1, 1, 0));
             return Situation{b.AddNode(2, 5, 0, 20), -1};
         },
         true},
        {"ChargeAddedToANeighbourBeatsItsEnemy", Make<CheckNodeIncreaseAttackPotentialAICondition>(),
         [](BattleFixture& b) {
             // Target and neighbour together have 10 + 10 = 20, one more than the enemy's 15 + 4 =
             // 19.
             const int target = b.AddNode(2, 0, 0, 10);
             const int neighbour = b.AddNode(2, 1, 0, 10);
             b.Connect(target, neighbour);
             b.Connect(neighbour, b.AddNode(1, 2, 0, 15, 4));
             return Situation{target, -1};
         },
         true},
        {"ChargeAddedIsNotEnoughForTheEnemy", Make<CheckNodeIncreaseAttackPotentialAICondition>(),
         [](BattleFixture& b) {
             const int target = b.AddNode(2, 0, 0, 10);
             const int neighbour = b.AddNode(2, 1, 0, 10);
             b.Connect(target, neighbour);
             // One more charge than in the row above brings the enemy to 16 + 4 = 20, and a tie
             // with 10 + 10 does not count as beating it.
             b.Connect(neighbour, b.AddNode(1, 2, 0, 16, 4));
             return Situation{target, -1};
         },
         false},
    };
    return cases;
}

class TargetConditionTest : public testing::TestWithParam<ConditionCase> {};

TEST_P(TargetConditionTest, HoldsAsTheTableSays) {
    const ConditionCase& c = GetParam();
    BattleFixture battle;
    const Situation situation = c.build(battle);
    battle.StartBattle();
    // Tests for zero or more because 0 is a valid distance from the limit.
    if (situation.belowLimit >= 0) {
        NodeValues& values = battle.Node(situation.target).Values();
        values.SetChargeValue(values.GetChargeMaxValue() - situation.belowLimit);
    }
    // Rows about a single node have no owned node, and their conditions must work with null.
    const MapNode* owned = situation.owned >= 0 ? &battle.Node(situation.owned) : nullptr;
    const auto condition = c.condition();
    EXPECT_EQ(condition->CheckCondition(&battle.Node(situation.target), owned, battle.Parent(2)), c.holds);
    // Evaluate turns the yes or no of CheckCondition into a number: the weight given at
    // construction, or 0.
    EXPECT_EQ(condition->Evaluate(&battle.Node(situation.target), owned, battle.Parent(2)), c.holds ? 7 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TargetConditionTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ConditionCase>& info) { return info.param.name; });

TEST(AIConditionsHelperTest, SumsTheWeightsOfTheConditionsThatHold) {
    BattleFixture battle;
    const int target = battle.AddNode(1, 0, 0, 10, 4);
    // A charge of 22 beats the target's 10 + 4 = 14, so the retake condition added further down
    // holds.
    const int owned = battle.AddNode(2, 1, 0, 22);
    battle.Connect(owned, target);
    battle.StartBattle();

    // An empty list is valid and scores 0.
    AIConditionList none;
    EXPECT_EQ(AIConditionsHelper::CheckConditions(&battle.Node(target), &battle.Node(owned), battle.Parent(2), none),
              0);

    // The target belongs to the player, so the neutral condition adds nothing and the occupied one
    // adds -25. The sum stays negative instead of being raised to 0.
    AIConditionList onlyNegative;
    onlyNegative.push_back(std::make_unique<CheckNeighbourNeutralAICondition>(50));
    onlyNegative.push_back(std::make_unique<CheckNeighbourOccupatedAICondition>(-25));
    EXPECT_EQ(
        AIConditionsHelper::CheckConditions(&battle.Node(target), &battle.Node(owned), battle.Parent(2), onlyNegative),
        -25);

    // Now two conditions hold: -25 + 100 = 75.
    onlyNegative.push_back(std::make_unique<CheckCanRetakeTargetAICondition>(100));
    EXPECT_EQ(
        AIConditionsHelper::CheckConditions(&battle.Node(target), &battle.Node(owned), battle.Parent(2), onlyNegative),
        75);
}

// Within a scoring scope the largest interior charge is taken once; the scope's end lets the
// condition see the map again.
TEST(AIConditionsHelperTest, AScoringScopeKeepsTheDecisionsLargestInteriorCharge) {
    BattleFixture battle;
    const int big = battle.AddNode(2, 0, 0, 30);
    const int small = battle.AddNode(2, 1, 0, 20);
    battle.Connect(big, small);
    battle.StartBattle();
    AIConditionList list;
    list.push_back(std::make_unique<CheckNodeWithBiggestChargeAICondition>(25));
    {
        // Opened for one list and one parent; the calls inside must use the same two for the kept
        // value to apply.
        AIConditionsHelper::ScoringScope scope(list, battle.Parent(2));
        EXPECT_EQ(AIConditionsHelper::CheckConditions(&battle.Node(small), nullptr, battle.Parent(2), list), 0);
        EXPECT_EQ(AIConditionsHelper::CheckConditions(&battle.Node(big), nullptr, battle.Parent(2), list), 25);
    }
    // Changed after the scope has closed. The big node drops from 30 to 5, so the small one with
    // 20 is now the largest; a kept value of 30 would still give 0 here.
    battle.Node(big).Values().SetChargeValue(5);
    EXPECT_EQ(AIConditionsHelper::CheckConditions(&battle.Node(small), nullptr, battle.Parent(2), list), 25);
}

}  // namespace
