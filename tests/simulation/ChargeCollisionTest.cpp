/*
 * Checks when a packet sent along a connection ends: at its target, against a hostile packet on
 * the same line, or during a load when its target is not one it could reach. The battle tests
 * build a small map in a BattleFixture, start it, send a share of a node's charge and then step
 * time, either in seconds through RefreshConnections or through Frames, where 60 frames make one
 * second. Expected positions follow from the usual packet speed of 5 map units per second. The
 * settings test needs no battle and reads the collision distances straight from JSON.
 */
#include <type_traits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/files/SettingsAssets.h"
#include "engine/files/SettingsReader.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/ValuesSystem/ModifiersUtils.h"
#include "support/BattleFixture.h"

namespace {

using FernDock::Scripts::ValuesSystem::ModifiersUtils;

// Giving ConnectionCharge a std::string member or a virtual function, for example, stops the build
// here.
static_assert(std::is_trivially_copyable_v<ConnectionCharge>, "a packet is a plain value in its connection's list");

// The shipped node settings with other collision distances.
NodeContentSettings SettingsWith(ChargeCollisionRules rules) {
    // The reader is empty when the settings asset cannot be had; default-built settings then take
    // its place, and the rules passed in are applied either way.
    std::optional<engine::SettingsReader> reader =
        engine::SettingsAssets::Default().Reader(NodeContentSettings::kAssetName);
    NodeContentSettings settings = reader ? NodeContentSettings::Read(*reader) : NodeContentSettings{};
    settings.SetChargeCollisions(rules);
    return settings;
}

TEST(ChargeCollisionTest, APacketArrivesWhenItComesWithinTheArrivalDistanceOfItsTarget) {
    struct Case {
        float arrivalDistance;
        bool arrivedAtSevenAndAHalf;  // 2.5 from the target
    };
    // All three cases fly the same path and stop 2.5 short of the target. The 2.5 case shows that
    // the limit itself counts as arrived, while 0.6 leaves the packet flying.
    for (const Case& c : {Case{3.0f, true}, Case{2.5f, true}, Case{0.6f, false}}) {
        BattleFixture battle;
        const int a = battle.AddNode(2, 0, 0, 40);
        const int b = battle.AddNode(2, 10, 0, 10);
        battle.Connect(a, b);
        battle.StartBattle();
        const NodeContentSettings settings = SettingsWith({c.arrivalDistance, 0.2f});
        battle.map->SetNodeContentSettings(&settings);
        battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(b), 0.5f);
        // The remaining 3.5 is more than the largest distance tried, 3.0, so no case may have
        // arrived yet.
        battle.map->RefreshConnections(1.3f);  // 6.5 along, 3.5 short of the target
        ASSERT_EQ(battle.ChargesInFlight(), 1) << c.arrivalDistance;
        battle.map->RefreshConnections(0.2f);
        EXPECT_EQ(battle.ChargesInFlight(), c.arrivedAtSevenAndAHalf ? 0 : 1) << c.arrivalDistance;
        // Half of 40 makes a packet of 20. The target is on the sender's side, so an arrival adds
        // to it: 10 + 20 = 30.
        EXPECT_EQ(battle.Node(b).Values().ChargeValue(), c.arrivedAtSevenAndAHalf ? 30 : 10) << c.arrivalDistance;
        EXPECT_EQ(battle.Parent(2).ActiveCharges(), c.arrivedAtSevenAndAHalf ? 0 : 1) << c.arrivalDistance;
        // The settings object is declared after the battle and so destroyed before it; clearing
        // the pointer keeps the map from holding a dead address during teardown.
        battle.map->SetNodeContentSettings(nullptr);
    }
}

// A packet that left first is overtaken on the same line by a faster one sent after it.
TEST(ChargeCollisionTest, AFastPacketCatchingASlowOneMeetsItOnlyWhenTheyAreHostile) {
    struct Case {
        int slowSide;
        int wantInFlight;
        int wantValue;  // of the first packet in the list
    };
    // Against side 3 the fast packet's 4 is spent on the slow one's 10, which flies on with 6.
    // When both are side 2, nothing is spent and the first packet keeps its 10.
    for (const Case& c : {Case{3, 1, 6}, Case{2, 2, 10}}) {
        BattleFixture battle;
        const int home = battle.AddNode(c.slowSide, 0, 0, 50);
        const int far = battle.AddNode(0, 40, 0, 10);
        battle.Connect(home, far);
        battle.StartBattle();
        battle.Node(home).Values().SetChargeValue(10);
        battle.map->SendChargeBetweenNodes(battle.Node(home), battle.Node(far), 1.0f);
        battle.Frames(30);  // 2.5 ahead
        // Has to come before the speed modifier: speed entries follow the owners of the line's
        // ends, and while side 3 holds this node side 2 owns neither end.
        if (c.slowSide != 2) battle.map->ChangeNodeParent(battle.Node(home), battle.Parent(2));
        MapConnection& line = battle.map->MapConnectionsCollection()[0];
        // Raises side 2's speed here from 5 to 10 for the next packet. Against a side 3 packet
        // still flying at 5 it gains 5 units per second, so a lead of 2.5 is gone in 0.5 seconds,
        // about 5 units along the 40.
        line.Values().Speed().GetValueForTarget(2)->AddModsModifier(ModifiersUtils::GetFloatPercentModifier(100.0f, 5));
        battle.Node(home).Values().SetChargeValue(4);
        battle.map->SendChargeBetweenNodes(battle.Node(home), battle.Node(far), 1.0f);
        ASSERT_FLOAT_EQ(line.ChargesCollection()[1].MoveSpeed(), 10.0f);
        battle.Frames(60);  // caught up after half a second, far from the end of the line
        ASSERT_EQ(battle.ChargesInFlight(), c.wantInFlight) << c.slowSide;
        EXPECT_EQ(line.ChargesCollection()[0].ChargeValue(), c.wantValue) << c.slowSide;
        EXPECT_EQ(line.ChargesCollection()[0].SenderParentId(), c.slowSide);
        EXPECT_EQ(battle.Parent(2).ActiveCharges(), c.slowSide == 2 ? 2 : 0);
    }
}

// Saved packets edited by hand: the battle reads them as they are, never crashes and never
// keeps a packet that could not end.
TEST(ChargeCollisionTest, RestoredPacketsThatCouldNeverArriveAreDroppedAndAStoppedOneStaysPut) {
    BattleFixture battle;
    const int a = battle.AddNode(2, 0, 0, 40);
    const int b = battle.AddNode(3, 10, 0, 10);
    const int c = battle.AddNode(3, 0, 10, 10);
    battle.Connect(a, b);
    battle.Connect(a, c);
    battle.StartBattle();
    for (int i = 0; i < 3; ++i) battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(b), 0.1f);
    ASSERT_EQ(battle.ChargesInFlight(), 3);
    battle.Frames(30);
    ASSERT_EQ(battle.ChargesInFlight(), 3);
    nlohmann::json parentsSaved = battle.parents->CreateMemento().ToJson();
    nlohmann::json mapSaved = battle.map->CreateMemento().ToJson();
    nlohmann::json& packets = mapSaved["mapConnectionsSave"][0]["chargesCollection"];
    ASSERT_EQ(packets.size(), 3u);
    packets[0]["direction"] = {0.0f, 0.0f};                              // stopped half-way
    packets[1]["targetNodeId"] = battle.Node(c).NodeId();                // a node of another line
    packets[2]["targetNodeId"] = packets[2]["senderNodeId"].get<int>();  // its own sender
    // Must be in place before the reload, because the warnings counted below are written while the
    // packets are being restored.
    engine::LogCapture log;
    battle.ReloadFrom(parentsSaved, mapSaved);
    ASSERT_TRUE(battle.mapLoaded) << battle.readFailure;
    ASSERT_EQ(battle.ChargesInFlight(), 1);
    // The two dropped packets must not be counted for their side either, or side 2 would seem to
    // have packets in flight for good.
    EXPECT_EQ(battle.Parent(2).ActiveCharges(), 1);
    EXPECT_EQ(log.Count("dropped: its target"), 2);
    // Bound only after the reload, so that it refers to the restored packet. The position is
    // copied, so the later comparison is with the old place.
    const ConnectionCharge& stopped = battle.map->MapConnectionsCollection()[0].ChargesCollection()[0];
    const engine::Vector2 where = stopped.MapPosition();
    // Ten seconds, five times what a packet at 5 units per second needs for the whole line of 10.
    battle.Frames(600);
    EXPECT_EQ(stopped.MapPosition(), where);
    EXPECT_EQ(battle.ChargesInFlight(), 1);
    EXPECT_EQ(battle.Node(b).ParentId(), 3);
}

TEST(ChargeCollisionTest, TheDistancesAreReadFromTheNodeSettingsAndBadOnesFallBack) {
    struct Case {
        nlohmann::json fields;
        float arrival, meeting;
        int warnings;
    };
    // Missing fields give 0.6 and 0.2 silently. A negative number or a string gives the default
    // with one warning, while a meeting distance of exactly 0 is valid and is kept.
    const Case cases[] = {
        {{{"chargeArrivalDistance", 1.5}, {"chargeMeetingDistance", 0.25}}, 1.5f, 0.25f, 0},
        {nlohmann::json::object(), 0.6f, 0.2f, 0},
        {{{"chargeArrivalDistance", -1}, {"chargeMeetingDistance", 0.0}}, 0.6f, 0.0f, 1},
        {{{"chargeArrivalDistance", "near"}}, 0.6f, 0.2f, 1},
    };
    for (const Case& c : cases) {
        nlohmann::json document = c.fields;
        document["defaultType"] = "NORMAL";
        document["nodeModeProfiles"] = nlohmann::json::array();
        engine::LogCapture log;
        engine::SettingsReader reader(document, "NodeContentSettings");
        const NodeContentSettings settings = NodeContentSettings::Read(reader);
        EXPECT_FLOAT_EQ(settings.ChargeCollisions().arrivalDistance, c.arrival) << c.fields.dump();
        EXPECT_FLOAT_EQ(settings.ChargeCollisions().meetingDistance, c.meeting) << c.fields.dump();
        EXPECT_EQ(log.Count("chargeArrivalDistance") + log.Count("chargeMeetingDistance"), c.warnings)
            << c.fields.dump();
    }
}

TEST(ChargeCollisionTest, AHeadlessBattleMakesNoEngineObjects) {
    BattleFixture battle;
    // Counted after the fixture is built, so only objects made by the nodes, the line, the packet
    // or the capture could change the number.
    const int before = battle.engine.GetObjects().LiveCount();
    const int a = battle.AddNode(2, 0, 0, 40);
    const int b = battle.AddNode(3, 3, 0, 5);
    battle.Connect(a, b);
    battle.StartBattle();
    battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(b), 0.5f);
    ASSERT_TRUE(battle.FramesUntil([&] { return battle.ChargesInFlight() == 0; }));
    EXPECT_EQ(battle.Node(b).ParentId(), 2) << "20 against 5 and a little growth takes it";
    EXPECT_EQ(battle.engine.GetObjects().LiveCount(), before);
    EXPECT_EQ(battle.engine.GetOverlaps().ShapeCount(), 0);
}

}  // namespace
