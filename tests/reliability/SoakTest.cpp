/*
 * Plays full AI-against-AI battles and inspects the whole map after each frame. SoakCases pairs
 * every scenario with a few seeds, and gtest turns each pair into one test. The test hands the
 * runner a callback that calls BattleInvariants::Check, which walks nodes, sides and connections
 * and keeps the first broken rule as text. Nothing is asserted during the battle; the verdict is
 * read from that text and the frame count once Run returns.
 */
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "scenarios/ScenariosContentSettings.h"
#include "simulation/MapManager.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsManager.h"
#include "tools/sim/SimArguments.h"
#include "tools/sim/SimBattleResult.h"
#include "tools/sim/SimGameRunner.h"

namespace {

// How many seeds each official scenario is played with; CORVANE_SOAK_SEEDS asks for more.
int SoakSeeds() {
    const char* text = std::getenv("CORVANE_SOAK_SEEDS");
    // atoi gives 0 for text that is not a number, so an unset, non-numeric, zero or negative
    // setting ends up as 2 seeds.
    const int seeds = text != nullptr ? std::atoi(text) : 0;
    return seeds > 0 ? seeds : 2;
}

// What must hold after every frame of a battle: who owns what, values within their bounds,
// each side's count of packets in flight, and no id that points at nothing.
class BattleInvariants {
public:
    void Check() {
        // Counted before the early return, so Frames() covers the whole battle even after a
        // violation, and the first frame is reported as 1.
        ++frames_;
        // Broken state tends to persist, so after the first violation the walk is skipped and the
        // message keeps the frame where the trouble began.
        if (!violation_.empty()) return;
        const MapManager* map = MapManager::Instance();
        const ParentsManager* parents = ParentsManager::Instance();
        if (map == nullptr || parents == nullptr) return Fail("the map or the parents manager is gone");
        for (const auto& node : map->MapNodesCollection()) CheckNode(*node, *map, *parents);
        for (const auto& parent : parents->ParentsCollection()) CheckParent(*parent, *map);
        for (const auto& connection : map->MapConnectionsCollection()) CheckConnection(*connection, *map);
    }

    const std::string& Violation() const { return violation_; }
    long Frames() const { return frames_; }

private:
    void Fail(std::string what) {
        // The first message wins, so checks may carry on after a failure without hiding its cause.
        if (violation_.empty()) violation_ = fmt::format("frame {}: {}", frames_, what);
    }

    void CheckNode(const MapNode& node, const MapManager& map, const ParentsManager& parents) {
        const NodeParent* owner = parents.GetParentByID(node.ParentId());
        if (owner == nullptr)
            return Fail(fmt::format("node {} belongs to side {}, which is gone", node.NodeId(), node.ParentId()));
        // Counts listings over all sides: 0 means no side lists the node, and 2 may be one side
        // listing it twice or two sides sharing it. In the shared case the message about the wrong
        // side comes first and is the one kept.
        int listed = 0;
        for (const auto& parent : parents.ParentsCollection()) {
            for (int id : parent->NodesIdCollection()) {
                if (id != node.NodeId()) continue;
                ++listed;
                if (parent->ID() != node.ParentId()) {
                    Fail(fmt::format("node {} of side {} is listed by side {}", node.NodeId(), node.ParentId(),
                                     parent->ID()));
                }
            }
        }
        if (listed != 1) Fail(fmt::format("node {} is listed {} times", node.NodeId(), listed));
        const NodeValues& values = node.Values();
        // Both limits are inclusive: a node at 0 or exactly at its maximum passes.
        if (values.ChargeValue() < 0 || values.ChargeValue() > values.GetChargeMaxValue() ||
            values.CurrentShields() < 0 || values.CurrentShields() > values.GetShieldsMaxValue()) {
            Fail(fmt::format("node {} holds {}/{} charge and {}/{} shields", node.NodeId(), values.ChargeValue(),
                             values.GetChargeMaxValue(), values.CurrentShields(), values.GetShieldsMaxValue()));
        }
        for (int id : node.ConnectionsIds()) {
            const MapConnection* connection = map.GetConnectionByID(id);
            if (connection == nullptr || !connection->IsContainsNodeId(node.NodeId())) {
                Fail(fmt::format("node {} names connection {}, which does not end at it", node.NodeId(), id));
            }
        }
    }

    void CheckParent(const NodeParent& parent, const MapManager& map) {
        for (int id : parent.NodesIdCollection()) {
            if (map.GetNodeByID(id) == nullptr)
                Fail(fmt::format("side {} lists node {}, which is gone", parent.ID(), id));
        }
        // Recounts the packets from the connections themselves, to compare with the counter the
        // side maintains. With two packets of this side on one connection and one on another,
        // ActiveCharges() must be 3.
        int inFlight = 0;
        for (const auto& connection : map.MapConnectionsCollection()) {
            for (const ConnectionCharge& charge : connection->ChargesCollection()) {
                if (charge.SenderParentId() == parent.ID()) ++inFlight;
            }
        }
        if (parent.ActiveCharges() != inFlight) {
            Fail(fmt::format("side {} counts {} packets in flight, {} fly", parent.ID(), parent.ActiveCharges(),
                             inFlight));
        }
    }

    void CheckConnection(const MapConnection& connection, const MapManager& map) {
        if (map.GetNodeByID(connection.FirstNodeId()) == nullptr ||
            map.GetNodeByID(connection.SecondNodeId()) == nullptr) {
            return Fail(fmt::format("connection {} ends at a node that is gone", connection.ID()));
        }
        for (const ConnectionCharge& charge : connection.ChargesCollection()) {
            // The packet's sender and target must be the nodes this connection joins, and it must
            // carry at least some charge; a value of 0 already counts as broken.
            const bool ends = connection.IsConnectionBetweenNodes(charge.SenderNodeId(), charge.TargetNodeId());
            if (charge.ConnectionId() != connection.ID() || !ends || charge.ChargeValue() <= 0) {
                Fail(fmt::format("packet {} on connection {} goes from {} to {} with {}", charge.ID(), connection.ID(),
                                 charge.SenderNodeId(), charge.TargetNodeId(), charge.ChargeValue()));
            }
        }
    }

    long frames_ = 0;
    std::string violation_;
};

struct SoakCase {
    std::string scenario;
    std::uint32_t seed = 0;
};

// Runs when gtest registers the tests, before any test body, so the scenario list and the
// environment variable are read at that point.
std::vector<SoakCase> SoakCases() {
    std::vector<SoakCase> cases;
    for (const ScenarioInfo& info : ScenariosContentSettings::Instance().ScenariosCollection()) {
        for (int seed = 1; seed <= SoakSeeds(); ++seed) {
            // Seeds are multiples of 7919: the default two give 7919 and 15838 for each scenario.
            cases.push_back({info.ScenarioDirectoryName(), static_cast<std::uint32_t>(seed * 7919)});
        }
    }
    return cases;
}

// gtest finds this by argument-dependent lookup when it prints a parameter, so it has to stay in
// the namespace of SoakCase.
void PrintTo(const SoakCase& soak, std::ostream* out) { *out << soak.scenario << " seed " << soak.seed; }

class SoakTest : public testing::TestWithParam<SoakCase> {};

// Every official scenario, with seeds of its own, both sides played by the AI to the end.
TEST_P(SoakTest, EveryFrameOfABattleKeepsTheMapSound) {
    sim::SimPlayOptions options;
    options.scenario = GetParam().scenario;
    options.seed = GetParam().seed;
    options.player = sim::SimPlayerMode::AI;
    sim::SimGameRunner runner(options);
    BattleInvariants invariants;
    // The lambda refers to the local invariants object, so it must be set before Run() and that
    // object must live until the battle is over.
    runner.SetFrameCheck([&invariants] { invariants.Check(); });
    const sim::SimBattleResult result = runner.Run();
    ASSERT_NE(result.outcome, sim::SimOutcome::Failed) << result.error;
    // An empty violation proves nothing if few frames were checked, so at least 601 are required.
    EXPECT_GT(invariants.Frames(), 600) << "the battle ran";
    EXPECT_EQ(invariants.Violation(), "") << result.ToText();
}

INSTANTIATE_TEST_SUITE_P(Official, SoakTest, testing::ValuesIn(SoakCases()),
                         [](const testing::TestParamInfo<SoakCase>& info) {
                             // gtest accepts only letters, digits and underscores here and needs
                             // unique names, so scenario directory names must fit that; the seed
                             // keeps cases of one scenario apart.
                             return info.param.scenario + "_seed" + std::to_string(info.param.seed);
                         });

}  // namespace
