/*
 * Checks a connection as a whole: how packets on it meet, which side's speed they fly at, how many
 * each side has in flight, and which nodes its ends are. Tests lay out nodes and lines in a
 * BattleFixture, call StartBattle, and then send packets whose charge is a share of the sender's.
 * StartBattle takes the map through a save and a load, so connections have to be looked up again
 * after it, and values set before it also test what is read back. Speeds start from a base of 5
 * map units per second, to which perks and mods are added.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"

#include "simulation/ValuesSystem/ModifiersUtils.h"
#include "simulation/modes/NodeSpeedModeEffect.h"
#include "support/BattleFixture.h"

namespace {

using FernDock::Scripts::ValuesSystem::ModifiersUtils;

// Two nodes 8 apart on one line; packets sent from both ends meet in the middle.
struct Duel {
    BattleFixture battle;
    int left, right;
    MapConnection* line;

    // Leaves a started battle with both nodes at 50 and no packet sent; the parent ids decide
    // whether the two ends are hostile.
    Duel(int leftParent, int rightParent) {
        left = battle.AddNode(leftParent, 0, 0, 50);
        right = battle.AddNode(rightParent, 8, 0, 50);
        line = &battle.Connect(left, right);
        battle.StartBattle();
        // The connection returned by Connect belongs to the map as it was before the load, so the
        // pointer is taken again from the restored collection.
        line = &battle.map->MapConnectionsCollection()[0];
    }
    // Overwrites the sender's charge and sends all of it, so the packet carries exactly the given
    // amount whatever the node held or had grown to.
    void Send(int from, int to, int amount) {
        MapNode& sender = battle.Node(from);
        sender.Values().SetChargeValue(amount);
        battle.map->SendChargeBetweenNodes(sender, battle.Node(to), 1.0f);
    }
};

TEST(ConnectionTest, HostilePacketsMeetAndTheLargerIdSettlesIt) {
    struct Case {
        int leftCharge, rightCharge;
        int wantLeft;   // packets left in flight
        int wantValue;  // charge of the survivor, if any
    };
    // The larger charge survives with the difference, from whichever end it came: 10 against 7
    // leaves 3. Equal charges, 5 against 5, remove both packets.
    const Case cases[] = {{10, 7, 1, 3}, {7, 10, 1, 3}, {5, 5, 0, 0}};
    for (const Case& c : cases) {
        Duel duel(2, 3);
        duel.Send(duel.left, duel.right, c.leftCharge);
        duel.Send(duel.right, duel.left, c.rightCharge);
        EXPECT_EQ(duel.battle.Parent(2).ActiveCharges(), 1);
        EXPECT_EQ(duel.battle.Parent(3).ActiveCharges(), 1);
        // A tie picks side 2 here, but that case expects no survivor and never reads the value.
        const int bigger = c.leftCharge >= c.rightCharge ? 2 : 3;
        // Frames until the packets have met (before the survivor reaches the far node).
        duel.battle.FramesUntil([&] { return duel.battle.ChargesInFlight() < 2; });
        ASSERT_EQ(duel.battle.ChargesInFlight(), c.wantLeft);
        if (c.wantLeft == 1) {
            const ConnectionCharge& survivor = duel.line->ChargesCollection()[0];
            EXPECT_EQ(survivor.ChargeValue(), c.wantValue);
            EXPECT_EQ(survivor.SenderParentId(), bigger);
            EXPECT_EQ(duel.battle.Parent(bigger).ActiveCharges(), 1);
            // With sides 2 and 3 only, subtracting from 5 gives the other one: 5 - 2 = 3 and 5 - 3
            // = 2.
            EXPECT_EQ(duel.battle.Parent(5 - bigger).ActiveCharges(), 0);
        } else {
            EXPECT_EQ(duel.battle.Parent(2).ActiveCharges(), 0);
            EXPECT_EQ(duel.battle.Parent(3).ActiveCharges(), 0);
        }
    }
}

TEST(ConnectionTest, PacketsOfOneParentPassThroughEachOther) {
    Duel duel(2, 2);
    duel.Send(duel.left, duel.right, 10);
    duel.Send(duel.right, duel.left, 7);
    duel.battle.Frames(40);  // past the middle, not yet at the ends
    ASSERT_EQ(duel.battle.ChargesInFlight(), 2);
    EXPECT_EQ(duel.line->ChargesCollection()[0].ChargeValue(), 10);
    EXPECT_EQ(duel.line->ChargesCollection()[1].ChargeValue(), 7);
}

TEST(ConnectionTest, PacketsOnCrossingConnectionsAndNodesOnTheWayAreIgnored) {
    BattleFixture battle;
    const int west = battle.AddNode(2, 0, 0, 50);
    const int east = battle.AddNode(3, 8, 0, 10);
    const int south = battle.AddNode(3, 4, -4, 50);
    const int north = battle.AddNode(2, 4, 4, 10);
    const int onTheWay = battle.AddNode(0, 2, 0, 10);  // the west-east line passes over it
    battle.Connect(west, east);
    battle.Connect(south, north);
    battle.StartBattle();
    // Both packets start 4 units from the crossing point at the same speed, so these hostile
    // packets are there at the same moment. Each carries 10, a fifth of 50; had they met, they
    // would have cancelled out and neither target would change hands.
    battle.map->SendChargeBetweenNodes(battle.Node(west), battle.Node(east), 0.2f);
    battle.map->SendChargeBetweenNodes(battle.Node(south), battle.Node(north), 0.2f);
    ASSERT_TRUE(battle.FramesUntil([&] { return battle.ChargesInFlight() == 0; }));
    EXPECT_EQ(battle.Node(onTheWay).Values().ChargeValue(), 10);
    EXPECT_EQ(battle.Node(onTheWay).ParentId(), 0);
    // Both 10-packets arrived whole: 10 against 10 takes each target with 0 left.
    EXPECT_EQ(battle.Node(east).ParentId(), 2);
    EXPECT_EQ(battle.Node(north).ParentId(), 3);
}

TEST(ConnectionTest, APacketSentOntoItsOwnTargetPositionNeverMoves) {
    BattleFixture battle;
    const int a = battle.AddNode(2, 1, 1, 20);
    const int b = battle.AddNode(3, 1, 1, 10);
    battle.Connect(a, b);
    battle.StartBattle();
    // The same spot: the packet overlaps its target at once and arrives on the first step.
    battle.Node(b).Values().SetChargeValue(50);
    battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(b), 0.5f);
    const ConnectionCharge& charge = battle.map->MapConnectionsCollection()[0].ChargesCollection()[0];
    // Sender and target share one point, so there is no direction to normalise; it has to be zero,
    // not a division by a zero length.
    EXPECT_EQ(charge.Direction(), engine::Vector2::Zero());
    battle.map->RefreshConnections(10.0f);
    EXPECT_EQ(charge.MapPosition(), (engine::Vector2{1, 1}));
}

TEST(ConnectionTest, SpeedEntriesFollowOwnersAndKeepModsAndPerksOnReRegistration) {
    BattleFixture battle;
    const int a = battle.AddNode(2, 0, 0, 20);
    const int b = battle.AddNode(3, 8, 0, 10);
    battle.Connect(a, b);
    // Set before the battle starts, so the perks also have to survive the save and load before
    // they reach the line's speed entry.
    battle.Parent(3).ModifiersValues().ConnectionSpeedPerksValue().SetNormalValue(1.0f);
    battle.Parent(3).ModifiersValues().ConnectionSpeedPerksValue().SetPercentValue(20.0f);
    battle.StartBattle();
    ConnectionValues& values = battle.map->MapConnectionsCollection()[0].Values();
    EXPECT_FLOAT_EQ(values.GetSpeed(2), 5.0f);
    // The percentage is taken from the base, not from the base plus the flat perk: 5 + 1 + 20% of
    // 5 = 7, where 20% of 6 would give 7.2.
    EXPECT_FLOAT_EQ(values.GetSpeed(3), 5.0f + 1.0f + 1.0f);

    values.Speed().GetValueForTarget(2)->AddModsModifier(ModifiersUtils::GetFloatPercentModifier(50.0f, 77));
    NodeParent& two = battle.Parent(2);
    // Registering a side that already has an entry must keep its mods: 5 plus 50% stays 7.5 and
    // does not fall back to 5.
    values.RegisterParent(two);
    EXPECT_FLOAT_EQ(values.GetSpeed(2), 7.5f);
    // If each registration added the perks again, the speed would climb past 7 by 2 every time.
    for (int i = 0; i < 3; ++i) values.RegisterParent(battle.Parent(3));
    EXPECT_FLOAT_EQ(values.GetSpeed(3), 7.0f) << "perks are held once";

    // A takeover drops the old owner's entry and registers the new owners afresh.
    battle.map->ChangeNodeParent(battle.Node(b), battle.Parent(2));
    // Side 3 now owns neither end, so the lookup gives null; code that asks for a side's entry
    // must allow for that.
    EXPECT_EQ(values.Speed().GetValueForTarget(3), nullptr);
    EXPECT_FLOAT_EQ(values.GetSpeed(2), 7.5f);
}

TEST(ConnectionTest, RestoredPacketsCountOnceForTheSideThatSentThem) {
    BattleFixture battle;
    const int a = battle.AddNode(2, 0, 0, 40);
    const int b = battle.AddNode(3, 8, 0, 10);
    const int c = battle.AddNode(3, 0, 8, 10);
    battle.Connect(a, b);
    battle.Connect(a, c);
    battle.StartBattle();
    battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(b), 0.25f);
    battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(c), 0.25f);
    battle.Frames(10);
    ASSERT_EQ(battle.Parent(2).ActiveCharges(), 2);
    // The sender changes hands before the save: its packets still count for the side that sent
    // them, the one whose count goes down when they end.
    battle.map->ChangeNodeParent(battle.Node(a), battle.Parent(1));
    // Starting again serves as the save and load. The counts are rebuilt from the packets, so they
    // must come to 2, not 4, and must go to the side stored in the packet, not to the sender
    // node's new owner.
    battle.StartBattle();
    ASSERT_TRUE(battle.mapLoaded) << battle.readFailure;
    EXPECT_EQ(battle.ChargesInFlight(), 2);
    EXPECT_EQ(battle.Parent(2).ActiveCharges(), 2);
    EXPECT_EQ(battle.Parent(1).ActiveCharges(), 0);
    const ConnectionCharge& restored = battle.map->MapConnectionsCollection()[0].ChargesCollection()[0];
    EXPECT_EQ(restored.SenderParentId(), 2) << "the packet keeps the side that sent it";
    ASSERT_TRUE(battle.FramesUntil([&] { return battle.ChargesInFlight() == 0; }));
    // Going through all sides shows a packet that was added to one side's count and taken from
    // another's, which would leave one of them off zero.
    for (int side : battle.parents->GetParentsIds()) EXPECT_EQ(battle.Parent(side).ActiveCharges(), 0) << side;
}

TEST(ConnectionTest, QueriesAboutEnds) {
    BattleFixture battle;
    const int a = battle.AddNode(2, 0, 0);
    const int b = battle.AddNode(0, 8, 0);
    // No StartBattle follows, so this reference stays good for the whole test.
    MapConnection& line = battle.Connect(a, b);
    EXPECT_EQ(line.GetNodeOppositeTo(battle.Node(a).NodeId()), &battle.Node(b));
    EXPECT_EQ(line.GetNodeOppositeTo(battle.Node(b).NodeId()), &battle.Node(a));
    EXPECT_EQ(line.GetNodeOwnedByParent(2), &battle.Node(a));
    EXPECT_EQ(line.GetNodeOwnedByParent(0), &battle.Node(b));
    // The ids are given in the opposite order to Connect, since a line has no first or last end
    // for this question.
    EXPECT_TRUE(line.IsConnectionBetweenNodes(battle.Node(b).NodeId(), battle.Node(a).NodeId()));
    EXPECT_FALSE(line.IsConnectBewtweenSameParent());
    // Comes last because it takes the connection's id off both end nodes.
    line.RemoveConnectionFromNodes();
    EXPECT_TRUE(battle.Node(a).ConnectionsIds().empty());
    EXPECT_TRUE(battle.Node(b).ConnectionsIds().empty());
}

// Whatever mods and perks add up to, a packet flies at 0.5 to 50 map units per second: at 0 or
// below it never arrived. A side's speed perk read from a file is held to that range, with a
// warning naming the field.
TEST(ConnectionTest, SpeedsStayWithinTheBoundsAndSpeedPerksReadFromFilesAreHeldToThem) {
    struct Case {
        float modPercent;  // a mode's mod on side 2's entry
        float perkNormal;  // side 2's perk, as saved
        float perkPercent;
        float speed;
        int warnings;
    };
    // Each perk field is held to its own limits on load, and the sum is held to 0.5 to 50
    // afterwards. A flat 100 becomes 45 and -200 percent becomes -90, so 5 + 45 - 4.5 = 45.5 with
    // two warnings. In the last case 45 is allowed, but 5 + 45 + 2 = 52 is cut to 50 without a
    // warning.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 5.0f, 0},       {-100.0f, 0.0f, 0.0f, 0.5f, 0},  {-40.0f, 0.0f, -90.0f, 0.5f, 0},
        {0.0f, 0.0f, 900.0f, 50.0f, 0},    {0.0f, 0.0f, 5000.0f, 50.0f, 1}, {0.0f, -1000.0f, 0.0f, 0.5f, 1},
        {0.0f, 100.0f, -200.0f, 45.5f, 2}, {40.0f, 45.0f, 0.0f, 50.0f, 0},
    };
    for (const Case& c : cases) {
        BattleFixture battle;
        const int a = battle.AddNode(2, 0, 0, 20);
        const int b = battle.AddNode(3, 8, 0, 10);
        battle.Connect(a, b);
        battle.Parent(2).ModifiersValues().ConnectionSpeedPerksValue().SetNormalValue(c.perkNormal);
        battle.Parent(2).ModifiersValues().ConnectionSpeedPerksValue().SetPercentValue(c.perkPercent);
        // Created before StartBattle because the perks are read back, and warned about, during its
        // load.
        engine::LogCapture log;
        battle.StartBattle();
        EXPECT_EQ(log.Count("connectionSpeedPerksValue"), c.warnings) << c.perkNormal << " " << c.perkPercent;
        ConnectionValues& values = battle.map->MapConnectionsCollection()[0].Values();
        // Added after the load, so a mod gives no warning; only the limit on the final speed holds
        // it, as with -100 percent, which would otherwise give 0.
        values.Speed().GetValueForTarget(2)->AddModsModifier(ModifiersUtils::GetFloatPercentModifier(c.modPercent, 9));
        EXPECT_FLOAT_EQ(values.GetSpeed(2), c.speed) << c.modPercent << " " << c.perkNormal << " " << c.perkPercent;
        battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(b), 0.5f);
        // The packet must take the limited speed when it is sent, not the raw sum.
        EXPECT_FLOAT_EQ(battle.map->MapConnectionsCollection()[0].ChargesCollection()[0].MoveSpeed(), c.speed);
    }
}

}  // namespace
