#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "common/Constants.h"
#include "common/NodeModeType.h"
#include "simulation/ChargeCollisions.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/modes/NodeProfileBase.h"
#include "tests/support/BattleFixture.h"

// A battle map as plain data: nodes on a grid six units apart (about one and a half connections
// per node), each with its owner, its starting charge and the mode it is kept in, and the
// connections by node index in the order sends go round them. The same plan builds the game's
// map (GridBattle below) and any other model of the same battle.
struct BattleGridPlan {
    static constexpr float kSpacing = 6.0f;
    static constexpr float kFrameS = 1.0f / 60.0f;
    static constexpr float kSendShare = 0.5f;
    static constexpr int kStartCharge = 50;

    struct Node {
        float x = 0.0f;
        float y = 0.0f;
        int owner = 1;
        // DEFAULT: the node is kept in no mode.
        NodeModeType mode = NodeModeType::DEFAULT;
    };

    std::vector<Node> nodes;
    std::vector<std::pair<int, int>> lanes;
    int sendsPerFrame = 1;
    // Frames played before anything is measured: three flights, so that the packets in flight
    // and the owners have settled.
    int warmUpFrames = 0;
    // Nodes kept in a mode, and how many of them are bought back into it per frame when a
    // capture has reset them.
    std::vector<int> modeNodes;
    int modeChecksPerFrame = 0;
    // Nodes whose charge is set back to the starting charge per frame, round the map: supplies
    // that keep a battle with meetings from draining itself.
    int suppliesPerFrame = 0;

    // One side holds every node: everything grows, flies and arrives, nothing meets.
    static BattleGridPlan Steady(int nodeCount, int packetTarget) {
        return Grid(
            nodeCount, packetTarget, [](int, int) { return 1; }, [](int, int) { return NodeModeType::DEFAULT; });
    }

    // Two sides in stripes two columns wide, a third of the nodes in modes (defend, attack and
    // reproduction in turn): packets meet on every connection across a stripe's edge, nodes
    // change hands there every frame and bought modes are lost and bought again.
    static BattleGridPlan Harsh(int nodeCount, int packetTarget) {
        BattleGridPlan plan = Grid(
            nodeCount, packetTarget, [](int column, int) { return column / 2 % 2 == 0 ? 1 : 2; },
            [](int column, int row) {
                constexpr NodeModeType kModes[] = {NodeModeType::DEFEND, NodeModeType::ATTACK,
                                                   NodeModeType::REPRODUCTION};
                if ((column + row) % 3 != 0) return NodeModeType::DEFAULT;
                return kModes[static_cast<std::size_t>((column + 2 * row) / 3 % 3)];
            });
        // Each node is supplied every half second.
        plan.suppliesPerFrame = std::max(1, nodeCount / 30);
        return plan;
    }

    template <class OwnerOf, class ModeOf>
    static BattleGridPlan Grid(int nodeCount, int packetTarget, OwnerOf ownerOf, ModeOf modeOf) {
        BattleGridPlan plan;
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(nodeCount))));
        for (int i = 0; i < nodeCount; ++i) {
            const int column = i % columns;
            const int row = i / columns;
            plan.nodes.push_back({static_cast<float>(column) * kSpacing, static_cast<float>(row) * kSpacing,
                                  ownerOf(column, row), modeOf(column, row)});
            if (plan.nodes.back().mode != NodeModeType::DEFAULT) plan.modeNodes.push_back(i);
        }
        for (int i = 0; i < nodeCount; ++i) {
            if (i % columns + 1 < columns && i + 1 < nodeCount) plan.lanes.emplace_back(i, i + 1);
            if ((i + i / columns) % 2 == 0 && i + columns < nodeCount) plan.lanes.emplace_back(i, i + columns);
        }
        // A packet flies the spacing less the arrival distance at the base speed.
        const float flightS =
            (kSpacing - ChargeCollisionRules::DEFAULT_ARRIVAL_DISTANCE) / Constants::CONNECTION_SPEED_BASE;
        plan.sendsPerFrame = std::max(1, static_cast<int>(std::lround(packetTarget * kFrameS / flightS)));
        plan.warmUpFrames = static_cast<int>(flightS / kFrameS) * 3;
        plan.modeChecksPerFrame =
            plan.modeNodes.empty() ? 0 : std::max(1, static_cast<int>(plan.modeNodes.size()) / 30);
        return plan;
    }
};

// The game's battle built from a plan through the model's own calls (nodes, connections,
// owners, modes bought with charge, sends, frames). Each frame sends round the connections, both
// ways in turn, then buys back the modes of the next few mode nodes that lost theirs, then
// ticks.
class GridBattle {
public:
    explicit GridBattle(BattleGridPlan gridPlan, BattleFixture::Drawings drawings = BattleFixture::Drawings::NONE)
        : plan(std::move(gridPlan)), battle(2, drawings) {
        for (const BattleGridPlan::Node& node : plan.nodes) {
            battle.AddNode(node.owner, node.x, node.y, BattleGridPlan::kStartCharge);
        }
        for (const auto& [first, second] : plan.lanes) battle.Connect(first, second);
        if (plan.nodes.size() <= static_cast<std::size_t>(MapManagerMemento::MAX_NODES) &&
            plan.lanes.size() <= static_cast<std::size_t>(MapManagerMemento::MAX_CONNECTIONS)) {
            battle.StartBattle();
        } else {
            // Larger than a saved map may be: played as built, without the trip through a save.
            battle.map->LoadContent();
            battle.parents->LoadContent();
        }
        for (int i = 0; i < battle.NodeCount(); ++i) nodes.push_back(&battle.Node(i));
        const NodeContentSettings& profiles = MapManager::GetNodeContentSettings();
        for (int index : plan.modeNodes) {
            const NodeProfileBase* profile =
                profiles.GetNodeProfileByModeType(plan.nodes[static_cast<std::size_t>(index)].mode);
            modeProfiles.push_back(profile);
            if (profile != nullptr) battle.map->TryBuyNodeMode(*nodes[index], *profile, nodes[index]->ParentId());
        }
        for (int i = 0; i < plan.warmUpFrames; ++i) Frame();
    }

    void Send() {
        for (int i = 0; i < plan.sendsPerFrame; ++i) {
            const auto& [first, second] = plan.lanes[nextLane];
            MapNode& a = *nodes[static_cast<std::size_t>(flip ? second : first)];
            MapNode& b = *nodes[static_cast<std::size_t>(flip ? first : second)];
            battle.map->SendChargeBetweenNodes(a, b, BattleGridPlan::kSendShare);
            if (++nextLane == plan.lanes.size()) {
                nextLane = 0;
                flip = !flip;
            }
        }
    }
    void KeepModes() {
        for (int i = 0; i < plan.modeChecksPerFrame; ++i) {
            const NodeProfileBase* profile = modeProfiles[nextMode];
            MapNode& node = *nodes[static_cast<std::size_t>(plan.modeNodes[nextMode])];
            if (profile != nullptr) battle.map->TryBuyNodeMode(node, *profile, node.ParentId());
            if (++nextMode == modeProfiles.size()) nextMode = 0;
        }
    }
    void Supply() {
        for (int i = 0; i < plan.suppliesPerFrame; ++i) {
            nodes[nextSupply]->Values().SetChargeValue(BattleGridPlan::kStartCharge);
            if (++nextSupply == nodes.size()) nextSupply = 0;
        }
    }
    void Frame() {
        Send();
        KeepModes();
        Supply();
        battle.engine.Tick();
    }

    BattleGridPlan plan;
    BattleFixture battle;
    std::vector<MapNode*> nodes;
    std::vector<const NodeProfileBase*> modeProfiles;
    std::size_t nextLane = 0;
    std::size_t nextMode = 0;
    std::size_t nextSupply = 0;
    bool flip = false;
};
