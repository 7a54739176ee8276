#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ai/AIParentSettings.h"
#include "common/NodeModeType.h"
#include "simulation/ParentValues.h"

namespace engine {
class JsonFieldReader;
}

// A scenario as a level designer writes it: a compact JSON file with labelled nodes, connections
// by label, the computer sides with their AI settings, and the star thresholds. The authoring
// tool turns it into the scenario's memento files with the game's own managers.
//
//   {
//     "seed": 1001,
//     "rewards": {"threeStarsMs": 60000, "twoStarsMs": 90000, "oneStarMs": 150000},
//     "neutral": {"perks": {"chargeCapacity": {"normal": -25}}},
//     "sides": [{"id": 2, "color": "ORANGE", "ai": {"refreshDelayMinS": 2, "refreshDelayMaxS": 3}}],
//     "nodes": [{"id": "P1", "x": -16, "y": 0, "side": 1, "charge": 20},
//               {"id": "N1", "x": 0, "y": 0},
//               {"id": "C1", "x": 16, "y": 0, "side": 2}],
//     "connections": [["P1", "N1"], ["N1", "C1"]]
//   }
//
// Reading checks everything a map needs to be playable and readable: labels, sides, modes by
// name, the frame, spacing between nodes, lines that pass over nodes or cross each other, and
// that every node can be reached. Every problem is collected, each one error line naming the
// file and field (`Layout <file>: field "nodes[3].x" ...`).
class ScenarioLayout {
public:
    // Map units. Nodes are drawn with this radius; the frame is a 16:9 screen's worth of map.
    static constexpr float kNodeRadius = 0.5f;
    static constexpr float kFrameHalfWidth = 24.0f;
    static constexpr float kFrameHalfHeight = 13.5f;
    // Centre to centre, so that two nodes and their numbers never touch.
    static constexpr float kMinNodeDistance = 3.0f;
    // From a line to the centre of a node it does not join: the line passes clear of the node.
    static constexpr float kMinLineClearance = 1.0f;
    static constexpr std::uint32_t kDefaultSeed = 1;

    struct Rewards {
        float oneStarMs = 0.0f;
        float twoStarsMs = 0.0f;
        float threeStarsMs = 0.0f;
        float devTimeMs = 0.0f;
    };

    // A computer side (ids 2, 3, ... in order).
    struct Side {
        int id = 0;
        // A label of the parents' palette; empty takes the next palette colour.
        std::string colorLabel;
        std::vector<NodeModeType> availableModes;
        AISystem::AIParentSettings ai;
        ParentValues perks;
    };

    struct Node {
        std::string label;
        float x = 0.0f;
        float y = 0.0f;
        int side = 0;
        // None: NORMAL for a node with an owner, the content's default mode for a neutral one.
        std::optional<NodeModeType> mode;
        // None: the scenario editor's defaults (10 with an owner, 3 for a neutral node).
        std::optional<int> charge;
        int shields = 0;
    };

    struct Connection {
        std::string first;
        std::string second;
    };

    // Reads and checks a layout file; none after one error line per problem.
    static std::optional<ScenarioLayout> Read(const std::filesystem::path& file);
    // The same for a parsed document. Problems are appended (without the "Layout <file>: "
    // the log lines begin with).
    static std::optional<ScenarioLayout> Parse(const nlohmann::json& document, std::vector<std::string>& problems);

    std::uint32_t seed = kDefaultSeed;
    Rewards rewards;
    // The neutral side's perks (its nodes' limits and growth until someone takes them).
    ParentValues neutralPerks;
    std::vector<Side> sides;
    std::vector<Node> nodes;
    std::vector<Connection> connections;

    // The index of the node with the label, or -1.
    int FindNode(const std::string& label) const;

private:
    static std::optional<ScenarioLayout> Parse(engine::JsonFieldReader& top);
    void CheckMap(engine::JsonFieldReader& top) const;
};
