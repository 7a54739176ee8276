#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "common/Constants.h"
#include "common/NodeModeType.h"
#include "engine/core/Debug.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/modes/NodeProfileBase.h"
#include "support/BattleFixture.h"
#include "support/DefectiveMap.h"
#include "support/StarMap.h"

namespace {

const NodeProfileBase* ProfileOf(NodeModeType mode) {
    return MapManager::GetNodeContentSettings().GetNodeProfileByModeType(mode);
}

// Everything a mode and the perks can change on the map, as text, so that two moments of a
// battle compare in one line and a difference shows where it is.
std::string Fingerprint(const BattleFixture& battle) {
    std::string text;
    for (const auto& node : battle.map->MapNodesCollection()) {
        const NodeValues& values = node->Values();
        const NodeValues::Modifiers& mods = values.ValuesModifiers();
        const NodeModeValues* mode = values.CurrentModeValues();
        text += fmt::format(
            "node {} side {} mode {} effect {} charge {}/{} shields {}/{} growth {} {} attack {}\n", node->NodeId(),
            node->ParentId(), static_cast<int>(values.ProfileModeType()), node->CurrentEffect().TypeName(),
            values.ChargeValue(), values.GetChargeMaxValue(), values.CurrentShields(), values.GetShieldsMaxValue(),
            mods.ChargeRegenerationMsModifier().FinalValue() + (mode != nullptr ? mode->ChargeDelayMs() : 0.0f),
            mods.ShieldsRegenerationMsModifier().FinalValue() +
                (mode != nullptr ? mode->ShieldsRegenerationDelayMs() : 0.0f),
            mods.AttackChargeValueModifier().FinalValue());
    }
    for (const auto& connection : battle.map->MapConnectionsCollection()) {
        text += fmt::format("line {} speeds", connection->ID());
        for (int side = 0; side <= 3; ++side) text += fmt::format(" {}", connection->Values().GetSpeed(side));
        text += "\n";
    }
    return text;
}

using Star = StarMap;

// A mode acts on the map after a save and a load exactly as it did before: on the node, its
// connections and its neighbours.
TEST(BattleRebuildTest, EveryModeActsAfterALoadAsBeforeTheSave) {
    for (NodeModeType mode : kAllNodeModeTypes) {
        SCOPED_TRACE(std::string(ToString(mode)));
        const NodeProfileBase* profile = ProfileOf(mode);
        if (profile == nullptr) continue;
        Star star;
        star.battle.Node(star.centre).SetNodeModeProfile(profile);
        const std::string before = Fingerprint(star.battle);
        star.battle.StartBattle();
        ASSERT_TRUE(star.battle.mapLoaded) << star.battle.readFailure;
        EXPECT_EQ(Fingerprint(star.battle), before);
    }
}

TEST(BattleRebuildTest, ModeEffectsOnNeighboursAndLinesAreBackAfterALoad) {
    struct Case {
        NodeModeType mode;
        float ownSpeed, enemySpeed, enemyGrowthMs;
    };
    const Case cases[] = {
        {NodeModeType::SPEED, 7.0f, 5.0f, 2000.0f},
        {NodeModeType::SLOWNING, 5.0f, 3.0f, 2000.0f},
        {NodeModeType::PARASITE, 5.0f, 5.0f, 2500.0f},
        {NodeModeType::NORMAL, 5.0f, 5.0f, 2000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.mode)));
        Star star;
        star.battle.Node(star.centre).SetNodeModeProfile(ProfileOf(c.mode));
        star.battle.StartBattle();
        EXPECT_FLOAT_EQ(star.Line(0).Values().GetSpeed(2), c.ownSpeed);
        EXPECT_FLOAT_EQ(star.Line(0).Values().GetSpeed(3), c.enemySpeed);
        EXPECT_FLOAT_EQ(
            star.battle.Node(star.enemy).Values().ValuesModifiers().ChargeRegenerationMsModifier().FinalValue(),
            c.enemyGrowthMs);
    }
}

// A suicide bought while no enemy held a node waits; the load does not set it off.
TEST(BattleRebuildTest, AWaitingSuicideStillWaitsAfterALoad) {
    BattleFixture battle;
    const int bomb = battle.AddNode(2, 0, 0, 40);
    const int near = battle.AddNode(0, 4, 0, 10);
    const int far = battle.AddNode(0, 20, 0, 10);
    battle.Connect(bomb, near);
    battle.StartBattle();
    battle.Node(bomb).SetNodeModeProfile(ProfileOf(NodeModeType::SUICIDE));
    ASSERT_EQ(battle.Node(bomb).Values().ProfileModeType(), NodeModeType::SUICIDE);
    // An enemy appears away from the bomb: nothing tells the bomb.
    battle.map->ChangeNodeParent(battle.Node(far), battle.Parent(3));
    const std::string before = Fingerprint(battle);
    battle.StartBattle();
    EXPECT_EQ(Fingerprint(battle), before);
    EXPECT_EQ(battle.Node(bomb).Values().ProfileModeType(), NodeModeType::SUICIDE);
}

// Limits with perks: a node holding more than the base limits keeps what it holds.
TEST(BattleRebuildTest, ChargeAndShieldsAboveTheBaseLimitsSurviveALoad) {
    BattleFixture battle;
    battle.Parent(2).ModifiersValues().ChargeCapacityPerksValue().SetNormalValue(20);
    battle.Parent(2).ModifiersValues().ShieldsCapacityPerksValue().SetNormalValue(4);
    const int a = battle.AddNode(2, 0, 0);
    const int b = battle.AddNode(3, 8, 0);
    battle.Connect(a, b);
    battle.StartBattle();
    battle.Node(a).Values().SetChargeValue(65);
    battle.Node(a).Values().SetShieldsValue(7);
    battle.StartBattle();
    EXPECT_EQ(battle.Node(a).Values().ChargeValue(), 65);
    EXPECT_EQ(battle.Node(a).Values().CurrentShields(), 7);
    EXPECT_EQ(battle.Node(a).Values().GetChargeMaxValue(), 70);
}

// Sides with perks, a node in every mode, packets in flight, some of them from nodes that have
// changed hands since they left.
struct BusyBattle {
    BattleFixture battle;
    std::vector<int> nodes;

    explicit BusyBattle(int framesBeforeSave) {
        for (int side : {1, 2, 3}) {
            ParentValues& perks = battle.Parent(side).ModifiersValues();
            perks.ChargeCapacityPerksValue().SetNormalValue(5 * side);
            perks.ChargeCapacityPerksValue().SetPercentValue(10);
            perks.ShieldsCapacityPerksValue().SetNormalValue(side + 1);
            perks.ChargeRegenMsPerksValue().SetPercentValue(-7.5f * static_cast<float>(side));
            perks.ShieldsRegenMsPerksValue().SetNormalValue(-100.0f);
            perks.AttackMultiplierPerksValue().SetPercentValue(12.5f);
            perks.ConnectionSpeedPerksValue().SetNormalValue(0.25f * static_cast<float>(side));
        }
        const int sides[] = {1, 2, 3, 0};
        int i = 0;
        for (NodeModeType mode : kAllNodeModeTypes) {
            static_cast<void>(mode);
            const float x = static_cast<float>(i % 4) * 7.0f;
            const float y = static_cast<float>(i / 4) * 7.0f;
            nodes.push_back(battle.AddNode(sides[i % 4], x, y, 20));
            ++i;
        }
        for (std::size_t k = 0; k + 1 < nodes.size(); ++k) battle.Connect(nodes[k], nodes[k + 1]);
        for (std::size_t k = 0; k + 4 < nodes.size(); k += 2) battle.Connect(nodes[k], nodes[k + 4]);
        battle.StartBattle();

        i = 0;
        for (NodeModeType mode : kAllNodeModeTypes) {
            MapNode& node = battle.Node(nodes[static_cast<std::size_t>(i++)]);
            // Past the base limits where the perks allow it.
            node.Values().SetChargeValue(64 + i);
            node.Values().SetShieldsValue(4 + i);
            if (const NodeProfileBase* profile = ProfileOf(mode)) node.SetNodeModeProfile(profile);
        }
        for (std::size_t k = 0; k + 1 < nodes.size(); ++k) {
            battle.map->SendChargeBetweenNodes(battle.Node(nodes[k]), battle.Node(nodes[k + 1]), 0.3f);
            battle.map->SendChargeBetweenNodes(battle.Node(nodes[k + 1]), battle.Node(nodes[k]), 0.2f);
        }
        battle.Frames(framesBeforeSave);
        // Senders change hands while their packets fly.
        battle.map->ChangeNodeParent(battle.Node(nodes[1]), battle.Parent(3));
        battle.map->ChangeNodeParent(battle.Node(nodes[6]), battle.Parent(1));
    }
};

TEST(BattleRebuildTest, SavingRightAfterALoadWritesTheSameFiles) {
    for (int frames : {0, 3, 20}) {
        SCOPED_TRACE(fmt::format("{} frames before the save", frames));
        BusyBattle busy(frames);
        BattleFixture& battle = busy.battle;
        ASSERT_GT(battle.ChargesInFlight(), 0);
        const std::string parentsSaved = battle.parents->CreateMemento().ToJson().dump();
        const std::string mapSaved = battle.map->CreateMemento().ToJson().dump();
        battle.ReloadFrom(nlohmann::json::parse(parentsSaved), nlohmann::json::parse(mapSaved));
        ASSERT_TRUE(battle.mapLoaded && battle.parentsLoaded) << battle.readFailure;
        EXPECT_EQ(battle.parents->CreateMemento().ToJson().dump(), parentsSaved);
        EXPECT_EQ(battle.map->CreateMemento().ToJson().dump(), mapSaved);
    }
}

// A restored packet counts for the side that sent it, whoever holds its sender node now, so
// every side's count goes back to zero once the packets have ended.
TEST(BattleRebuildTest, EverySidesActiveChargesEndAtZeroAfterALoad) {
    BusyBattle busy(5);
    BattleFixture& battle = busy.battle;
    battle.StartBattle();
    ASSERT_GT(battle.ChargesInFlight(), 0);
    ASSERT_TRUE(battle.FramesUntil([&] { return battle.ChargesInFlight() == 0; }, 3000));
    for (int side : battle.parents->GetParentsIds()) {
        EXPECT_EQ(battle.Parent(side).ActiveCharges(), 0) << "side " << side;
    }
}

// What the validator refuses about the map is dropped on load, each with its line, and what is
// left refers only to what is there.
TEST(BattleRebuildTest, AMapWithBrokenConnectionsLoadsWithoutThem) {
    BattleFixture battle;
    defectivemap::BuildSmallMap(battle);
    const defectivemap::Damaged damaged = defectivemap::Damage(battle);
    engine::LogCapture capture;
    battle.ReloadFrom(damaged.parents, damaged.map);
    ASSERT_TRUE(battle.mapLoaded) << battle.readFailure;
    for (const std::string& line : damaged.expectedLogLines) EXPECT_TRUE(capture.Contains(line)) << line;

    std::vector<std::pair<int, int>> pairs;
    for (const auto& connection : battle.map->MapConnectionsCollection()) {
        const MapNode* first = connection->FirstNodeReference();
        const MapNode* second = connection->SecondNodeReference();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        const std::pair<int, int> pair = std::minmax(first->NodeId(), second->NodeId());
        for (const auto& seen : pairs) EXPECT_NE(seen, pair) << "two connections join the same nodes";
        pairs.push_back(pair);
    }
    EXPECT_EQ(static_cast<int>(pairs.size()), damaged.connectionsLeft);
    EXPECT_EQ(battle.NodeCount(), 5);
    for (const auto& node : battle.map->MapNodesCollection()) {
        ASSERT_EQ(node->ConnectionsReference().size(), node->ConnectionsIds().size()) << node->NodeId();
        for (const MapConnection* connection : node->ConnectionsReference()) {
            ASSERT_NE(connection, nullptr) << node->NodeId();
            EXPECT_TRUE(connection->IsContainsNodeId(node->NodeId()));
        }
        for (const MapNode* neighbour : node->GetNeighborsNodes()) EXPECT_NE(neighbour, nullptr);
    }
    // The battle on what is left runs.
    battle.map->SendChargeBetweenNodes(battle.Node(0), battle.Node(1), 0.5f);
    battle.Frames(300);
}

}  // namespace
