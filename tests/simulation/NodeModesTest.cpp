#include <gtest/gtest.h>

#include "simulation/NodeContentSettings.h"
#include "simulation/modes/NodeAttackModeEffect.h"
#include "simulation/modes/NodeParasiteModeEffect.h"
#include "simulation/modes/NodeSecondChanceModeEffect.h"
#include "simulation/modes/NodeSlowModeEffect.h"
#include "simulation/modes/NodeSpeedModeEffect.h"
#include "simulation/modes/NodeSuicideModeEffect.h"
#include "support/BattleFixture.h"
#include "support/StarMap.h"

namespace {

// The percentage is set before the effect is handed over, because changing the mode applies it at
// once with the factor it has then.
template <class Effect>
std::unique_ptr<NodeModeEffectBase> MakeEffect(float percent) {
    auto effect = std::make_unique<Effect>();
    effect->SetPercentFactor(percent);
    return effect;
}

// A star: the centre of parent 2 with neighbours of 3 (enemy), 2 (ally) and 0 (neutral).
struct RegenStar : StarMap {
    // A period in milliseconds, so a larger number means slower growth.
    float Regen(int node) {
        return battle.Node(node).Values().ValuesModifiers().ChargeRegenerationMsModifier().FinalValue();
    }
};

TEST(NodeModesTest, AttackMakesPacketsTowardOthersHeavierUntilReverted) {
    RegenStar star;
    MapNode& centre = star.battle.Node(star.centre);
    centre.ChangeModeEffect(MakeEffect<NodeAttackModeEffect>(50.0f));
    EXPECT_FLOAT_EQ(centre.Values().ValuesModifiers().AttackChargeValueModifier().FinalValue(), 1.5f);
    centre.Values().SetChargeValue(10);
    // The whole charge of 10 is sent, and the 1.5 factor makes a packet of 15.
    star.battle.map->SendChargeBetweenNodes(centre, star.battle.Node(star.enemy), 1.0f);
    const ConnectionCharge& packet = star.Line(0).ChargesCollection()[0];
    EXPECT_EQ(packet.ChargeValue(), 15);
    EXPECT_TRUE(packet.IsAttackMode());
    // The first packet used up the charge, so it is filled again to send the same 10 to the ally.
    centre.Values().SetChargeValue(10);
    star.battle.map->SendChargeBetweenNodes(centre, star.battle.Node(star.ally), 1.0f);
    EXPECT_EQ(star.Line(1).ChargesCollection()[0].ChargeValue(), 10) << "allies get it unscaled";
    EXPECT_FALSE(star.Line(1).ChargesCollection()[0].IsAttackMode());
    centre.ChangeModeEffect(std::make_unique<NodeModeEffectBase>());
    EXPECT_FLOAT_EQ(centre.Values().ValuesModifiers().AttackChargeValueModifier().FinalValue(), 1.0f);
}

TEST(NodeModesTest, ParasiteSlowsOnlyEnemyNonNeutralNeighbours) {
    RegenStar star;
    auto parasite = std::make_unique<NodeParasiteModeEffect>();
    // This effect takes its strength from a setter of its own, so MakeEffect doesn't fit. 25% on a
    // period of 2000 gives 2500.
    parasite->SetProductivityModifierPercent(25.0f);
    star.battle.Node(star.centre).ChangeModeEffect(std::move(parasite));
    EXPECT_FLOAT_EQ(star.Regen(star.enemy), 2500.0f);
    EXPECT_FLOAT_EQ(star.Regen(star.ally), 2000.0f);
    EXPECT_FLOAT_EQ(star.Regen(star.neutral), 2000.0f);
    star.battle.Node(star.centre).ChangeModeEffect(std::make_unique<NodeModeEffectBase>());
    EXPECT_FLOAT_EQ(star.Regen(star.enemy), 2000.0f);
}

// A line keeps a speed for each owner, so one line can be slow for one side and normal for
// another. From a speed of 5, a slow of 40% gives 3 and a boost of 40% gives 7.
TEST(NodeModesTest, SlowAndSpeedChangeTheSpeedEntriesOfTheRightOwners) {
    RegenStar star;
    MapNode& centre = star.battle.Node(star.centre);
    centre.ChangeModeEffect(MakeEffect<NodeSlowModeEffect>(40.0f));
    EXPECT_FLOAT_EQ(star.Line(0).Values().GetSpeed(3), 3.0f);
    EXPECT_FLOAT_EQ(star.Line(0).Values().GetSpeed(2), 5.0f);
    EXPECT_FLOAT_EQ(star.Line(2).Values().GetSpeed(0), 3.0f) << "a neutral end is another owner";
    EXPECT_FLOAT_EQ(star.Line(1).Values().GetSpeed(2), 5.0f) << "allied lines are untouched";

    // Goes straight from slow to speed with no plain effect between, so the change itself has to
    // undo the slow on side 3's entry.
    centre.ChangeModeEffect(MakeEffect<NodeSpeedModeEffect>(40.0f));
    EXPECT_FLOAT_EQ(star.Line(0).Values().GetSpeed(3), 5.0f) << "the slow is reverted";
    for (int line = 0; line < 3; ++line) EXPECT_FLOAT_EQ(star.Line(line).Values().GetSpeed(2), 7.0f) << line;

    // A packet keeps the speed it was sent with.
    star.battle.map->SendChargeBetweenNodes(centre, star.battle.Node(star.enemy), 0.5f);
    // Ending the mode returns the line's entry to 5, but the packet already under way keeps its 7.
    centre.ChangeModeEffect(std::make_unique<NodeModeEffectBase>());
    EXPECT_FLOAT_EQ(star.Line(0).ChargesCollection()[0].MoveSpeed(), 7.0f);
    EXPECT_FLOAT_EQ(star.Line(0).Values().GetSpeed(2), 5.0f);
}

TEST(NodeModesTest, SecondChanceSpendsItselfOnTheFirstHostilePacket) {
    RegenStar star;
    auto chance = std::make_unique<NodeSecondChanceModeEffect>();
    chance->SetChargeAfterRespawn(5);
    MapNode& centre = star.battle.Node(star.centre);
    centre.Values().SetShieldsValue(2);
    centre.ChangeModeEffect(std::move(chance));
    // The arguments are the size of the packet and its side. A hostile packet of just 1 is enough
    // to use the chance: the charge becomes the 5 set above, while the shields and the owner stay
    // as they were.
    centre.CheckChargeCollide(1, 3);
    EXPECT_EQ(centre.Values().ChargeValue(), 5);
    EXPECT_EQ(centre.Values().CurrentShields(), 2);
    EXPECT_EQ(centre.ParentId(), 2);
    EXPECT_EQ(centre.Values().ProfileModeType(), NodeModeType::NORMAL);
    // The mode is back to NORMAL by now, so nothing steps in and the node changes hands.
    centre.CheckChargeCollide(7, 3);
    EXPECT_EQ(centre.ParentId(), 3) << "the chance is used up";
}

TEST(NodeModesTest, SuicideSharesTheChargeAmongEnemyNodesOnce) {
    struct Case {
        int charge;
        int enemyCharge;
        int wantEnemyCharge;
        int wantEnemyOwner;
    };
    // The charge is split in whole numbers among the three enemy nodes. 10 gives 3 to each and 8
    // drops to 5. 2 gives 0 to each, yet nodes that stand at 0 are still taken and stay at 0.
    const Case cases[] = {{10, 8, 5, 3}, {2, 0, 0, 2}};
    for (const Case& c : cases) {
        BattleFixture battle;
        const int bomber = battle.AddNode(2, 0, 0, c.charge);
        const int enemies[] = {battle.AddNode(3, 4, 0, c.enemyCharge), battle.AddNode(3, 8, 0, c.enemyCharge),
                               battle.AddNode(1, 0, 4, c.enemyCharge)};
        const int neutral = battle.AddNode(0, 4, 4, 0);
        // Only the first enemy has a line to the bomber, so the expected loss on the other two
        // shows that the blast doesn't depend on connections.
        battle.Connect(bomber, enemies[0]);
        battle.StartBattle();
        int uses = 0;
        // Adds 1 for side 2 and 100 for any other side, so a total of 1 proves both a single
        // report and the right owner.
        battle.map->OnSuicideEffectUsed.Subscribe([&](int owner) { uses += owner == 2 ? 1 : 100; });
        auto suicide = std::make_unique<NodeSuicideModeEffect>();
        battle.Node(bomber).ChangeModeEffect(std::move(suicide));
        for (int enemy : enemies) {
            EXPECT_EQ(battle.Node(enemy).Values().ChargeValue(), c.wantEnemyCharge) << c.charge;
            // The third enemy belongs to side 1, so when no node is taken its expected owner is 1
            // and not the 3 of the table.
            EXPECT_EQ(battle.Node(enemy).ParentId(),
                      c.wantEnemyOwner == 3 && enemy == enemies[2] ? 1 : c.wantEnemyOwner);
        }
        EXPECT_EQ(battle.Node(neutral).ParentId(), 0) << "neutral nodes are never hit";
        MapNode& node = battle.Node(bomber);
        // The blast spends the whole charge and then removes its own mode, leaving the plain
        // effect in place.
        EXPECT_EQ(node.Values().ChargeValue(), 0);
        EXPECT_EQ(node.Values().ProfileModeType(), NodeModeType::NORMAL);
        EXPECT_EQ(node.CurrentEffect().TypeName(), NodeModeEffectBase::TYPE_NAME);
        EXPECT_EQ(uses, 1);
        // Refreshing the node's effect (a neighbour changing hands) sets off nothing more.
        node.Values().SetChargeValue(30);
        // In the second case side 2 had taken this node, so it really changes hands here. The
        // direct refresh on the next line covers the first case, where side 3 already held it.
        battle.map->ChangeNodeParent(battle.Node(enemies[0]), battle.Parent(3));
        node.RefreshCurrentEffect();
        EXPECT_EQ(node.Values().ChargeValue(), 30);
        EXPECT_EQ(uses, 1);
    }
}

// The one other node is neutral and doesn't count as a target. Nothing is spent, and the effect
// stays on the node instead of removing itself.
TEST(NodeModesTest, SuicideWithoutEnemyNodesDoesNothing) {
    BattleFixture battle;
    const int bomber = battle.AddNode(2, 0, 0, 10);
    battle.AddNode(0, 4, 0, 3);
    battle.StartBattle();
    battle.Node(bomber).ChangeModeEffect(std::make_unique<NodeSuicideModeEffect>());
    EXPECT_EQ(battle.Node(bomber).Values().ChargeValue(), 10);
    EXPECT_EQ(battle.Node(bomber).CurrentEffect().TypeName(), NodeSuicideModeEffect::TYPE_NAME);
}

TEST(NodeModesTest, BuyingAModeComparesThePriceFirstAndPaysAfterTheSwitch) {
    // The price is read from the settings, so the cases below keep their meaning when it is
    // changed there.
    const NodeProfileBase* attack = NodeContentSettings::Instance().GetNodeProfileByModeType(NodeModeType::ATTACK);
    ASSERT_NE(attack, nullptr);
    const int price = attack->ProfileCost().ChargeCost();
    ASSERT_GT(price, 0);
    struct Case {
        int owner, buyer, charge;
        bool wantBought;
    };
    // One below the price is refused; 5 above it buys the mode and leaves 5. The last case has
    // enough charge but a buyer who doesn't own the node, so it is refused and keeps its charge.
    const Case cases[] = {{1, 1, price - 1, false}, {1, 1, price + 5, true}, {2, 1, price + 5, false}};
    for (const Case& c : cases) {
        BattleFixture battle;
        const int node = battle.AddNode(c.owner, 0, 0, c.charge);
        battle.StartBattle();
        MapNode& target = battle.Node(node);
        EXPECT_EQ(battle.map->TryBuyNodeMode(target, *attack, c.buyer), c.wantBought);
        EXPECT_EQ(target.Values().ProfileModeType(), c.wantBought ? NodeModeType::ATTACK : NodeModeType::DEFAULT);
        EXPECT_EQ(target.Values().ChargeValue(), c.wantBought ? 5 : c.charge);
        if (c.wantBought) {
            EXPECT_GT(target.Values().ValuesModifiers().AttackChargeValueModifier().FinalValue(), 1.0f);
            EXPECT_FALSE(battle.map->TryBuyNodeMode(target, *attack, c.buyer)) << "already in the mode";
        }
    }
}

// The effect set up by hand keeps the id -1 and only its copies get real ones, which differ from
// each other. The copied fields include the one that only the derived type has, so a copy made as
// the base class would lose it.
TEST(NodeModesTest, EveryCopyOfAnEffectGetsItsOwnIdAndTheTemplatesFields) {
    NodeParasiteModeEffect parasite;
    parasite.SetPercentFactor(12.0f);
    parasite.SetProductivityModifierPercent(30.0f);
    auto first = parasite.Copy();
    auto second = parasite.Copy();
    EXPECT_EQ(parasite.Id(), -1);
    EXPECT_NE(first->Id(), second->Id());
    EXPECT_EQ(first->DebugName(), "NodeParasiteModeEffect");
    EXPECT_FLOAT_EQ(first->PercentFactor(), 12.0f);
    // Copy returns a pointer to the base, and the cast is valid because the object copied is of
    // this very type.
    EXPECT_FLOAT_EQ(static_cast<NodeParasiteModeEffect&>(*first).ProductivityModifierPercent(), 30.0f);
    EXPECT_EQ(NodeModeEffectBase().DebugName(), "NONE");
}

}  // namespace
