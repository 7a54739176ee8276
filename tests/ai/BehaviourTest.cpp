/*
 * Drives one computer parent's behaviour object directly and checks which connection, node or mode
 * it chooses and what that does to the map. A test adds nodes by index, connects them, sets the
 * allowed modes where it needs them, starts the battle, and builds the behaviour last, so that it
 * sees a finished map. The AI manager is not started and the tests run no frames of their own. A
 * sent charge therefore stays in flight, and the tests count such charges to tell whether an
 * action moved anything.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/GraphController.h"
#include "ai/ParentAIBehaviorModul.h"
#include "simulation/MapConnection.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/modes/NodeProfileBase.h"
#include "tests/ai/AITestSupport.h"

namespace {

using namespace AISystem;
using aitest::AIBattle;

// Turns two fixture indices into the map's own connection object, so the tests compare by pointer
// identity with what the behaviour or the front search returns.
MapConnection* ConnectionOf(BattleFixture& b, int first, int second) {
    return b.map->TryGetNodesConnection(b.Node(first), b.Node(second));
}

// Attack step -------------------------------------------------------------------------------

struct OverflowCase {
    // Charge of the lone attacking node. It is also the test name's suffix, so it must differ
    // between cases.
    int senderCharge;
    bool attacks;
};

class AttackOverflowTest : public testing::TestWithParam<OverflowCase> {};

// A target of total 14 with an overflow of 0.5 needs more than 21 charge.
TEST_P(AttackOverflowTest, AttacksOnChargeOnlyAboveTheOverflow) {
    AIBattle ai;
    BattleFixture& b = ai.battle;
    const int target = b.AddNode(1, 0, 0, 10, 4);
    const int sender = b.AddNode(2, 100, 0, GetParam().senderCharge);
    b.Connect(sender, target);
    b.StartBattle();
    auto behaviour = ai.Behaviour(2, [](AIParentSettings& s) { s.SetTargetChargeOverflowPercent(0.5f); });
    // The limit is strict: 14 * 1.5 = 21, so a sender with exactly 21 gets nullptr and one with 22
    // gets the connection.
    EXPECT_EQ(behaviour->GetConnectionForAttack(), GetParam().attacks ? ConnectionOf(b, sender, target) : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, AttackOverflowTest, testing::Values(OverflowCase{21, false}, OverflowCase{22, true}),
                         [](const testing::TestParamInfo<OverflowCase>& info) {
                             return "Sender" + std::to_string(info.param.senderCharge);
                         });

// The sender's 15 beats the target's 14 by one, and zeroing the retake value takes that part out
// of the score. If the score then falls below zero, a search whose best score started at 0 would
// return nullptr here.
TEST(AttackChoiceTest, ANegativeScoreIsChosenWhenTheSenderIsStrongEnough) {
    AIBattle ai;
    BattleFixture& b = ai.battle;
    const int target = b.AddNode(1, 0, 0, 10, 4);
    const int sender = b.AddNode(2, 100, 0, 15);
    b.Connect(sender, target);
    b.StartBattle();
    auto behaviour = ai.Behaviour(2, [](AIParentSettings& s) { s.checkCanRetakeTargetAIConditionValue = 0; });
    EXPECT_EQ(behaviour->GetConnectionForAttack(), ConnectionOf(b, sender, target));
}

// The sender's 7 cannot beat 14, but 7 + 8 = 15 can, so the charge of same-parent neighbours of
// the target has to count towards the attack.
TEST(AttackChoiceTest, TooWeakAloneAttacksWithAnAllyNextToTheTarget) {
    AIBattle ai;
    BattleFixture& b = ai.battle;
    const int target = b.AddNode(1, 0, 0, 10, 4);
    const int first = b.AddNode(2, 100, 0, 7);
    const int ally = b.AddNode(2, 0, 100, 8);
    b.Connect(first, target);
    b.Connect(ally, target);
    b.StartBattle();
    auto behaviour = ai.Behaviour(2);
    // Both connections score the same; the one gathered first (the parent's first node) wins.
    EXPECT_EQ(behaviour->GetConnectionForAttack(), ConnectionOf(b, first, target));

    // The charge changes after the behaviour was built and the same object is asked again, so the
    // choice must read current node values and not ones kept from the first call.
    b.Node(ally).Values().SetChargeValue(7);
    EXPECT_EQ(behaviour->GetConnectionForAttack(), nullptr) << "7 + 7 does not beat 14";
}

// The player is connected first, so gathering order alone would pick it. Getting a neutral node
// shows that the score decides, and getting the first of the two equal neutral nodes shows that a
// later tie does not replace the best.
TEST(AttackChoiceTest, TheHighestScoreGoesFirstAndTiesKeepTheGatheringOrder) {
    AIBattle ai;
    BattleFixture& b = ai.battle;
    const int sender = b.AddNode(2, 0, 0, 30);
    const int player = b.AddNode(1, 100, 0, 5);
    const int firstNeutral = b.AddNode(0, 0, 100, 5);
    const int secondNeutral = b.AddNode(0, 100, 100, 5);
    b.Connect(sender, player);
    b.Connect(sender, firstNeutral);
    b.Connect(sender, secondNeutral);
    b.StartBattle();
    auto behaviour = ai.Behaviour(2);
    EXPECT_EQ(behaviour->GetConnectionForAttack(), ConnectionOf(b, sender, firstNeutral));

    // The step sends the whole charge.
    EXPECT_TRUE(behaviour->TryMakeAttackAction());
    // All 30 leave the sender at once as a single charge, which has not arrived because no frame
    // runs in between.
    EXPECT_EQ(b.Node(sender).Values().ChargeValue(), 0);
    EXPECT_EQ(b.ChargesInFlight(), 1);
}

// The sender's 5 is below 10 + 4 = 14 and no ally borders the target. The step must then report
// false, which lets a caller go on to another kind of action.
TEST(AttackChoiceTest, NoBeatableTargetMeansNoAttack) {
    AIBattle ai;
    BattleFixture& b = ai.battle;
    b.Connect(b.AddNode(2, 0, 0, 5), b.AddNode(1, 100, 0, 10, 4));
    b.StartBattle();
    auto behaviour = ai.Behaviour(2);
    EXPECT_FALSE(behaviour->TryMakeAttackAction());
    EXPECT_EQ(b.ChargesInFlight(), 0);
}

// Defence step and front search ---------------------------------------------------------------

// interior (30) - front (5) - player (10)
struct FrontLine {
    // Starts the battle itself, so a test must build its behaviour after this object. The members
    // are fixture indices, set in the constructor body, and are resolved through the fixture's
    // Node when used.
    explicit FrontLine(AIBattle& ai) {
        BattleFixture& b = ai.battle;
        interior = b.AddNode(2, 0, 0, 30);
        front = b.AddNode(2, 100, 0, 5);
        player = b.AddNode(1, 200, 0, 10);
        b.Connect(interior, front);
        b.Connect(front, player);
        b.StartBattle();
    }
    int interior, front, player;
};

// The front node touches the player and is no candidate, which leaves the interior node as the one
// that can give its charge away. Its 30 goes out as one charge towards the front.
TEST(DefenceTest, AQuietNodeSendsItsWholeChargeToTheFront) {
    AIBattle ai;
    FrontLine line(ai);
    BattleFixture& b = ai.battle;
    auto behaviour = ai.Behaviour(2);
    EXPECT_EQ(behaviour->GetNodeCandidateToDefense(behaviour->GetParentMapNodes()), &b.Node(line.interior));
    behaviour->TryMakeDefenceAction();
    EXPECT_EQ(b.Node(line.interior).Values().ChargeValue(), 0);
    EXPECT_EQ(b.ChargesInFlight(), 1);
}

// The interior node's one neighbour is the front node, so filling that leaves nowhere to send
// charge. The front search must fail and the defence step must send nothing.
TEST(DefenceTest, NothingMovesWhenTheCandidateAndItsNeighboursAreFull) {
    AIBattle ai;
    FrontLine line(ai);
    BattleFixture& b = ai.battle;
    for (int node : {line.interior, line.front}) {
        b.Node(node).Values().SetChargeValue(b.Node(node).Values().GetChargeMaxValue());
    }
    // Receives the first connection of the path when the search succeeds; the return value tells
    // whether there is one.
    MapConnection* first = nullptr;
    EXPECT_FALSE(GraphController::TryGetFirstConnectionToFrontNode(b.Node(line.interior), first));
    auto behaviour = ai.Behaviour(2);
    behaviour->TryMakeDefenceAction();
    EXPECT_EQ(b.ChargesInFlight(), 0);
}

// One node touches the player and the other touches parent 3, so both are on a front. The defence
// step has to cope with a null candidate and leave the charges where they are.
TEST(DefenceTest, AParentWithEveryNodeOnAFrontHasNoCandidate) {
    AIBattle ai;
    BattleFixture& b = ai.battle;
    const int a = b.AddNode(2, 0, 0, 30);
    const int c = b.AddNode(2, 100, 0, 30);
    b.Connect(a, c);
    b.Connect(a, b.AddNode(1, 0, 100));
    b.Connect(c, b.AddNode(3, 100, 100));
    b.StartBattle();
    auto behaviour = ai.Behaviour(2);
    EXPECT_EQ(behaviour->GetNodeCandidateToDefense(behaviour->GetParentMapNodes()), nullptr);
    behaviour->TryMakeDefenceAction();
    EXPECT_EQ(b.ChargesInFlight(), 0);
}

// The front lies three hops away, yet the result is the connection to the first hop, because
// charge moves one connection at a time. The dead end is connected before the hop, so a search
// that took the first same-parent neighbour would go wrong.
TEST(FrontSearchTest, FindsTheFirstHopOfAPathDeepInside) {
    AIBattle ai;
    BattleFixture& b = ai.battle;
    // start - full dead end, start - hop - inner - front - player
    const int start = b.AddNode(2, 0, 0, 20);
    const int deadEnd = b.AddNode(2, 0, 100, 0);
    const int hop = b.AddNode(2, 100, 0, 0);
    const int inner = b.AddNode(2, 200, 0, 0);
    const int front = b.AddNode(2, 300, 0, 0);
    b.Connect(start, deadEnd);
    b.Connect(start, hop);
    b.Connect(hop, inner);
    b.Connect(inner, front);
    b.Connect(front, b.AddNode(1, 400, 0));
    b.StartBattle();
    // Filled after the battle starts, using the node's own maximum, so the dead end has no room
    // left whatever that maximum is.
    b.Node(deadEnd).Values().SetChargeValue(b.Node(deadEnd).Values().GetChargeMaxValue());

    MapConnection* first = nullptr;
    EXPECT_TRUE(GraphController::TryGetFirstConnectionToFrontNode(b.Node(start), first));
    EXPECT_EQ(first, ConnectionOf(b, start, hop));
}

// The two nodes link only to each other. The search must end with false and not walk back and
// forth between them.
TEST(FrontSearchTest, AnIsolatedGroupHasNoFront) {
    AIBattle ai;
    BattleFixture& b = ai.battle;
    const int start = b.AddNode(2, 0, 0, 20);
    b.Connect(start, b.AddNode(2, 100, 0, 0));
    b.StartBattle();
    MapConnection* first = nullptr;
    EXPECT_FALSE(GraphController::TryGetFirstConnectionToFrontNode(b.Node(start), first));
}

// Node modes -----------------------------------------------------------------------------------

int AttackPrice() {
    // Reads the price from the loaded node profiles, so the expectations follow a change of the
    // setting.
    return MapManager::GetNodeContentSettings()
        .GetNodeProfileByModeType(NodeModeType::ATTACK)
        ->ProfileCost()
        .ChargeCost();
}

// A hub of parent 2 with three same-parent leaves (ATTACK rates it 60, the leaves 30); the
// parent may use ATTACK.
struct ModeHub {
    // Leaf i stands at x = 100 * (i + 1), clear of the hub at the origin, and its index is stored
    // in the same order as its charge. The allowed modes are set before the battle starts and
    // before a test builds its behaviour.
    ModeHub(AIBattle& ai, int hubCharge, std::vector<int> leafCharges) {
        BattleFixture& b = ai.battle;
        hub = b.AddNode(2, 0, 0, hubCharge);
        for (std::size_t i = 0; i < leafCharges.size(); ++i) {
            leaves.push_back(b.AddNode(2, 100.0f * (i + 1), 0, leafCharges[i]));
            b.Connect(hub, leaves.back());
        }
        b.Parent(2).ModifiersValues().AvailableModes() = {NodeModeType::NORMAL, NodeModeType::ATTACK};
        b.StartBattle();
    }
    int hub;
    std::vector<int> leaves;
};

// The hub's rating of 60 passes the threshold and the leaves' 30 does not. Once the hub has the
// mode, the next call must also clear the old mark, or a later step would act on a stale node.
TEST(ModePurchaseTest, MarksTheBestNodeAboveTheThreshold) {
    AIBattle ai;
    ModeHub map(ai, 5, {5, 5, 5});
    BattleFixture& b = ai.battle;
    auto behaviour = ai.Behaviour(2);
    ASSERT_EQ(behaviour->NodeModeConditions().size(), 1u) << "NORMAL has no rating";
    EXPECT_TRUE(behaviour->TryMarkNode(behaviour->GetParentMapNodes()));
    EXPECT_EQ(behaviour->MarkedNode(), &b.Node(map.hub));
    EXPECT_EQ(behaviour->MarkedType(), NodeModeType::ATTACK);

    // Already in that mode: nothing else rates above the threshold.
    b.Node(map.hub).Values().SetProfileModeType(NodeModeType::ATTACK);
    EXPECT_FALSE(behaviour->TryMarkNode(behaviour->GetParentMapNodes()));
    EXPECT_EQ(behaviour->MarkedNode(), nullptr);
    EXPECT_EQ(behaviour->MarkedType(), NodeModeType::NORMAL);
}

// The hub holds 40, the amount that suffices for the purchase in the next test, so the setting
// alone is what stops it here.
TEST(ModePurchaseTest, AnAuthorCanKeepASideFromBuyingModes) {
    AIBattle ai;
    ModeHub map(ai, 40, {5, 5, 5});
    auto behaviour = ai.Behaviour(2, [](AIParentSettings& s) { s.SetCanBuyNodeModes(false); });
    EXPECT_FALSE(behaviour->TryMakeModeAction());
    EXPECT_EQ(ai.battle.Node(map.hub).Values().ProfileModeType(), MapManager::GetNodeContentSettings().DefaultType());
}

TEST(ModePurchaseTest, ANodeThatCanPayBuysTheMarkedMode) {
    AIBattle ai;
    ModeHub map(ai, 40, {5, 5, 5});
    BattleFixture& b = ai.battle;
    auto behaviour = ai.Behaviour(2);
    EXPECT_TRUE(behaviour->TryMakeModeAction());
    EXPECT_EQ(b.Node(map.hub).Values().ProfileModeType(), NodeModeType::ATTACK);
    // The price comes out of the hub's own charge, and buying sends no charge along a connection.
    EXPECT_LE(b.Node(map.hub).Values().ChargeValue(), 40 - AttackPrice());
    EXPECT_EQ(b.ChargesInFlight(), 0);
}

// The hub's 2 plus the first leaf's full price is enough, and so is 2 + (price - 1) = price + 1
// from the third. The third wins as the later match and the first keeps its charge. The other two
// give 3 and 5, which the test needs to fall short of the price.
TEST(ModePurchaseTest, ANodeThatCannotPayYetIsFedByTheLastNeighbourThatMakesItPay) {
    AIBattle ai;
    const int price = AttackPrice();
    ModeHub map(ai, 2, {price, 1, price - 1, 3});
    BattleFixture& b = ai.battle;
    auto behaviour = ai.Behaviour(2);
    ASSERT_TRUE(behaviour->TryMarkNode(behaviour->GetParentMapNodes()));
    EXPECT_EQ(behaviour->GetConnectionToMarkedNode(), ConnectionOf(b, map.hub, map.leaves[2]));

    // Feeding the marked node counts as a successful mode action even though the mode is not
    // bought yet.
    EXPECT_TRUE(behaviour->TryMakeModeAction());
    EXPECT_EQ(b.Node(map.leaves[2]).Values().ChargeValue(), 0);
    EXPECT_EQ(b.Node(map.leaves[0]).Values().ChargeValue(), price);
    EXPECT_EQ(b.ChargesInFlight(), 1);
    EXPECT_NE(b.Node(map.hub).Values().ProfileModeType(), NodeModeType::ATTACK);
}

// Each refresh is expected to carry out one kind of action, so three calls in a row show the
// priority. The empty neutral node offers an easy attack while the hub could already pay for its
// mode.
TEST(DecisionOrderTest, AttackFirstThenModesThenDefence) {
    AIBattle ai;
    BattleFixture& b = ai.battle;
    const int hub = b.AddNode(2, 0, 0, 40);
    std::vector<int> leaves;
    for (int i = 0; i < 3; ++i) {
        leaves.push_back(b.AddNode(2, 100.0f * (i + 1), 0, 30));
        b.Connect(hub, leaves.back());
    }
    const int neutral = b.AddNode(0, 100, 100, 0, 0);
    b.Connect(leaves[0], neutral);
    b.Parent(2).ModifiersValues().AvailableModes() = {NodeModeType::ATTACK};
    b.StartBattle();
    auto behaviour = ai.Behaviour(2);

    behaviour->RefreshModul();
    EXPECT_EQ(b.Node(leaves[0]).Values().ChargeValue(), 0) << "the attack goes first";
    EXPECT_NE(b.Node(hub).Values().ProfileModeType(), NodeModeType::ATTACK);

    // Raises the neutral total to 45 + 4 = 49. Its one neighbour has just spent its charge, so no
    // attack is possible and the next refresh falls through to the purchase.
    b.Node(neutral).Values().SetChargeValue(45);
    b.Node(neutral).Values().SetShieldsValue(4);
    behaviour->RefreshModul();
    EXPECT_EQ(b.Node(hub).Values().ProfileModeType(), NodeModeType::ATTACK) << "then the purchase";
    // The first attack's charge may still be in flight, so the last check compares with this count
    // and not with zero.
    const int chargesBefore = b.ChargesInFlight();

    behaviour->RefreshModul();
    EXPECT_EQ(b.ChargesInFlight(), chargesBefore + 1) << "then charge moves towards the front";
}

}  // namespace
