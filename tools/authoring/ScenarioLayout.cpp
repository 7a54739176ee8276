/*
 * Reads a scenario layout from JSON and checks it, collecting problems in one JsonFieldReader
 * instead of stopping at the first. Read takes a file and logs the messages, the Parse that takes
 * a document hands them to its caller, and both share the Parse that works on the reader. Sections
 * are read in dependency order: nodes are checked against the sides, and connections against the
 * nodes. CheckMap then judges ownership, distances, crossings and reachability, but only for a
 * layout without problems so far. A layout is returned only if the reader recorded no failure at
 * all.
 */
#include "tools/authoring/ScenarioLayout.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "common/Constants.h"
#include "engine/core/Debug.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/JsonFieldReader.h"
#include "engine/files/JsonText.h"
#include "engine/widgets/NumberText.h"

namespace {

using engine::JsonFieldReader;

std::string ModeNames() {
    std::string names;
    for (NodeModeType type : kAllNodeModeTypes) {
        if (!names.empty()) names += ", ";
        names += ToString(type);
    }
    return names;
}

// Yields nothing for a value that is not a string as well as for an unknown name. In both cases
// the problem is already recorded, so callers only have to skip the value.
std::optional<NodeModeType> ReadMode(const JsonFieldReader& field) {
    const nlohmann::json& value = field.Value();
    std::optional<NodeModeType> mode =
        value.is_string() ? NodeModeTypeFromString(value.get<std::string>()) : std::nullopt;
    if (!mode) {
        field.Problem(fmt::format(
            "is {}, not a node mode (modes: {})",
            value.is_string() ? fmt::format("\"{}\"", value.get<std::string>()) : JsonFieldReader::Describe(value),
            ModeNames()));
    }
    return mode;
}

void ReadRewards(JsonFieldReader& top, ScenarioLayout::Rewards& rewards) {
    JsonFieldReader fields = top.Object("rewards", JsonFieldReader::Required);
    if (!fields.IsPresent()) return;
    // Each result is kept in its own variable so that all three fields are read and reported;
    // chaining the calls with && would stop at the first bad one.
    const bool three = fields.Read("threeStarsMs", rewards.threeStarsMs);
    const bool two = fields.Read("twoStarsMs", rewards.twoStarsMs);
    const bool one = fields.Read("oneStarMs", rewards.oneStarMs);
    // The dev time defaults to the three-star time, so it has to be set before the optional read:
    // threeStarsMs 60000 without devTimeMs gives a dev time of 60000.
    rewards.devTimeMs = rewards.threeStarsMs;
    fields.ReadOptional("devTimeMs", rewards.devTimeMs);
    fields.ReportUnknownFields();
    // The comparisons below need all three times; with one missing they would judge a value that
    // the layout never gave.
    if (!three || !two || !one) return;
    for (auto [name, value] : {std::pair<std::string_view, float>{"threeStarsMs", rewards.threeStarsMs},
                               {"twoStarsMs", rewards.twoStarsMs},
                               {"oneStarMs", rewards.oneStarMs}}) {
        if (value <= 0.0f) fields.Field(name).Problem("should be a time above 0 ms");
    }
    // A faster finish earns more stars, so the thresholds grow from three stars to one.
    if (rewards.threeStarsMs > rewards.twoStarsMs || rewards.twoStarsMs > rewards.oneStarMs) {
        // Equal thresholds are accepted: 60000, 60000, 90000 passes, while 60000, 50000, 90000 is
        // reported here.
        fields.Problem(
            fmt::format("should have threeStarsMs ({}) <= twoStarsMs ({}) <= oneStarMs ({}): a faster win "
                        "earns more stars",
                        numbertext::FloatToText(rewards.threeStarsMs), numbertext::FloatToText(rewards.twoStarsMs),
                        numbertext::FloatToText(rewards.oneStarMs)));
    }
    // Unlike the star times, a dev time of 0 is allowed.
    if (rewards.devTimeMs < 0.0f) fields.Field("devTimeMs").Problem("should not be below 0");
}

// Calls set(value) when the optional field is there and sound.
template <class T, class Set>
void ReadInto(JsonFieldReader& fields, std::string_view name, Set set) {
    // Reading into a local first lets values that sit behind setters share the reader's type
    // checks. If the field is absent, set is not called and the target keeps its default.
    T value{};
    if (fields.ReadOptional(name, value)) set(value);
}

// Lays the given fields over the settings that ai arrives with; a field the layout omits keeps its
// earlier value.
void ReadAI(JsonFieldReader& fields, AISystem::AIParentSettings& ai) {
    ReadInto<float>(fields, "refreshDelayMinS", [&](float value) { ai.SetMinDelayS(value); });
    ReadInto<float>(fields, "refreshDelayMaxS", [&](float value) { ai.SetMaxDelayS(value); });
    ReadInto<float>(fields, "targetChargeOverflowPercent",
                    [&](float value) { ai.SetTargetChargeOverflowPercent(value); });
    ReadInto<bool>(fields, "checkNestedNodes", [&](bool value) { ai.SetCheckNextedNodes(value); });
    ReadInto<bool>(fields, "canBuyNodeModes", [&](bool value) { ai.SetCanBuyNodeModes(value); });
    ReadInto<int>(fields, "checkNeighbourNeutralAIConditionValue",
                  [&](int value) { ai.SetCheckNeighbourNeutralAIConditionValue(value); });
    ReadInto<int>(fields, "checkNeighbourOccupatedAIConditionValue",
                  [&](int value) { ai.SetCheckNeighbourOccupatedAIConditionValue(value); });
    ReadInto<int>(fields, "checkNeighbourParentIsSmallerAIConditionValue",
                  [&](int value) { ai.SetCheckNeighbourParentIsSmallerAIConditionValue(value); });
    fields.ReadOptional("checkCanReatakeWithAllyAIConditionValue", ai.checkCanReatakeWithAllyAIConditionValue);
    fields.ReadOptional("checkCanRetakeTargetAIConditionValue", ai.checkCanRetakeTargetAIConditionValue);
    ReadInto<int>(fields, "checkNodeWithBiggestChargeAIConditionValue",
                  [&](int value) { ai.SetCheckNodeWithBiggestChargeAIConditionValue(value); });
    ReadInto<int>(fields, "checkNodeIncreaseAttackPotentialAIConditionValue",
                  [&](int value) { ai.SetCheckNodeIncreaseAttackPotentialAIConditionValue(value); });
    // The call takes no list of names, so it follows the last read, once each known field has been
    // asked for.
    fields.ReportUnknownFields();
    if (ai.RefreshDelayMinS() < 0.0f) fields.Field("refreshDelayMinS").Problem("should not be below 0");
    // Compares the resulting settings, not just the fields in the layout. A side that gives only
    // refreshDelayMinS is therefore measured against the default maximum, and equal delays pass.
    if (ai.RefreshDelayMinS() > ai.RefreshDelayMaxS()) {
        fields.Field("refreshDelayMaxS")
            .Problem(fmt::format("({}) should not be below refreshDelayMinS ({})",
                                 numbertext::FloatToText(ai.RefreshDelayMaxS()),
                                 numbertext::FloatToText(ai.RefreshDelayMinS())));
    }
    if (ai.TargetChargeOverflowPercent() < 0.0f) {
        fields.Field("targetChargeOverflowPercent").Problem("should not be below 0");
    }
}

// Number is the type of both parts of the perk, int for capacities and float for the rest. Either
// part may be left out, and an absent perk leaves split as it was.
template <class Number, class Split>
void ReadPerk(JsonFieldReader& perks, std::string_view name, Split& split) {
    JsonFieldReader fields = perks.Object(name);
    if (!fields.IsPresent()) return;
    ReadInto<Number>(fields, "normal", [&](Number value) { split.SetNormalValue(value); });
    ReadInto<Number>(fields, "percent", [&](Number value) { split.SetPercentValue(value); });
    fields.ReportUnknownFields();
}

// Serves both the neutral section and each side. The accessors hand out the perk objects inside
// perks, so ReadPerk writes straight into the caller's values.
void ReadPerks(JsonFieldReader& owner, ParentValues& perks) {
    JsonFieldReader fields = owner.Object("perks");
    if (!fields.IsPresent()) return;
    ReadPerk<int>(fields, "chargeCapacity", perks.ChargeCapacityPerksValue());
    ReadPerk<float>(fields, "chargeRegenMs", perks.ChargeRegenMsPerksValue());
    ReadPerk<int>(fields, "shieldsCapacity", perks.ShieldsCapacityPerksValue());
    ReadPerk<float>(fields, "shieldsRegenMs", perks.ShieldsRegenMsPerksValue());
    ReadPerk<float>(fields, "connectionSpeed", perks.ConnectionSpeedPerksValue());
    ReadPerk<float>(fields, "attackMultiplier", perks.AttackMultiplierPerksValue());
    fields.ReportUnknownFields();
}

void ReadSides(JsonFieldReader& top, std::vector<ScenarioLayout::Side>& sides) {
    top.List("sides", JsonFieldReader::Required).ForEachObject([&](JsonFieldReader& fields, std::size_t i) {
        ScenarioLayout::Side side;
        // The id follows from the position. With the player as side 1, the first entry must be 2
        // and the second 3.
        const int expected = Constants::NODE_PLAYER_PARENT_ID + 1 + static_cast<int>(i);
        // The expected id is stored, not the one in the file, so a wrong number gives one message
        // here and does not upset the checks on later entries.
        side.id = expected;
        int id = 0;
        if (fields.Read("id", id) && id != expected) {
            fields.Field("id").Problem(fmt::format(
                "is {}; computer sides are numbered {}, {}, ... in the order they are listed, so this one is {}", id,
                Constants::NODE_PLAYER_PARENT_ID + 1, Constants::NODE_PLAYER_PARENT_ID + 2, expected));
        }
        fields.ReadOptional("color", side.colorLabel);
        fields.List("availableModes").ForEach([&](JsonFieldReader& entry, std::size_t) {
            std::optional<NodeModeType> mode = ReadMode(entry);
            if (!mode) return false;
            // Keeps the modes in the order listed and each of them once; a repeat is reported and
            // not added.
            if (std::find(side.availableModes.begin(), side.availableModes.end(), *mode) != side.availableModes.end()) {
                return entry.Problem(fmt::format("repeats the mode {}", ToString(*mode)));
            }
            side.availableModes.push_back(*mode);
            return true;
        });
        // The settings are created for this side's id first, so a side without an "ai" object
        // still has a complete default set.
        side.ai = AISystem::AIParentSettings(side.id);
        if (JsonFieldReader ai = fields.Object("ai"); ai.IsPresent()) ReadAI(ai, side.ai);
        ReadPerks(fields, side.perks);
        fields.ReportUnknownFields();
        // Added even when one of its fields had a problem. sides.size() then still matches the
        // file, and ReadNodes does not reject nodes for a side that is listed.
        sides.push_back(std::move(side));
        return true;
    });
}

void ReadNodes(JsonFieldReader& top, const std::vector<ScenarioLayout::Side>& sides,
               std::vector<ScenarioLayout::Node>& nodes) {
    std::unordered_set<std::string> labels;
    top.List("nodes", JsonFieldReader::Required).ForEachObject([&](JsonFieldReader& fields, std::size_t) {
        ScenarioLayout::Node node;
        if (fields.Read("id", node.label)) {
            if (node.label.empty()) {
                fields.Field("id").Problem("should not be empty");
            } else if (!labels.insert(node.label).second) {
                fields.Field("id").Problem(
                    fmt::format("\"{}\" is used by an earlier node; labels must be unique", node.label));
            }
        }
        fields.Read("x", node.x);
        fields.Read("y", node.y);
        if (fields.ReadOptional("side", node.side)) {
            // Computer sides run from the one after the player up to the player's id plus the
            // number of sides: with the player as 1 and two sides listed, 2 and 3 are known and 4
            // is not.
            const bool known = node.side == Constants::NODE_NEUTRAL_PARENT_ID ||
                               node.side == Constants::NODE_PLAYER_PARENT_ID ||
                               (node.side > Constants::NODE_PLAYER_PARENT_ID &&
                                node.side <= Constants::NODE_PLAYER_PARENT_ID + static_cast<int>(sides.size()));
            if (!known) {
                fields.Field("side").Problem(
                    fmt::format("is {}, but the layout has only sides 0 (neutral), 1 (player){}", node.side,
                                sides.empty() ? std::string() : fmt::format(" and 2 to {}", 1 + sides.size())));
            }
        }
        // An absent mode stays empty here, and BuildNodes picks the default once it knows whether
        // the node is neutral.
        if (JsonFieldReader mode = fields.Field("mode"); mode.IsPresent()) node.mode = ReadMode(mode);
        int number = 0;
        // The charge goes through a local so that node.charge stays empty when the field is
        // absent, which keeps "not given" apart from 0. Only the lower bound is tested here; the
        // upper one depends on the mode's profile and the side's perks, and BuildNodes checks it.
        if (fields.ReadOptional("charge", number)) {
            if (number < 0) fields.Field("charge").Problem("should not be below 0");
            node.charge = number;
        }
        if (fields.ReadOptional("shields", node.shields) && node.shields < 0) {
            fields.Field("shields").Problem("should not be below 0");
        }
        fields.ReportUnknownFields();
        // Added even after a problem, so that connections naming this node are not reported as
        // well for an unknown label.
        nodes.push_back(std::move(node));
        return true;
    });
}

void ReadConnections(JsonFieldReader& top, const ScenarioLayout& layout,
                     std::vector<ScenarioLayout::Connection>& connections) {
    // Either direction is the same line: the map treats A-B and B-A alike.
    std::unordered_set<std::string> pairs;
    top.List("connections", JsonFieldReader::Required).ForEach([&](JsonFieldReader& entry, std::size_t) {
        const nlohmann::json& pair = entry.Value();
        // The order of the tests matters: elements 0 and 1 may be looked at only once the value is
        // known to be an array of two.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            return entry.Problem(
                fmt::format("should be a pair of node labels like [\"A\", \"B\"], found {}", pair.dump()));
        }
        ScenarioLayout::Connection connection{pair[0].get<std::string>(), pair[1].get<std::string>()};
        bool known = true;
        // Both ends are looked up before giving up, so a pair with two unknown labels gives two
        // messages.
        for (const std::string& label : {connection.first, connection.second}) {
            if (layout.FindNode(label) < 0) {
                entry.Problem(fmt::format("names the node \"{}\", which the layout does not have", label));
                known = false;
            }
        }
        if (!known) return false;
        if (connection.first == connection.second) {
            return entry.Problem(fmt::format("joins the node \"{}\" to itself", connection.first));
        }
        // Putting the smaller label first gives ["B", "A"] and ["A", "B"] the same key. The line
        // break between them keeps pairs such as "a", "bc" and "ab", "c" apart, which plain
        // joining would merge.
        const std::string key =
            std::min(connection.first, connection.second) + '\n' + std::max(connection.first, connection.second);
        if (!pairs.insert(key).second) {
            return entry.Problem(fmt::format("joins \"{}\" and \"{}\" again", connection.first, connection.second));
        }
        connections.push_back(std::move(connection));
        return true;
    });
}

// Distance from the point p to the nearest point of the segment a-b. For p (1, 2) and a segment
// from (0, 0) to (4, 0), t is 4 / 16 = 0.25, the nearest point is (1, 0) and the result is 2.
float DistanceToSegment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    const float lengthSquared = dx * dx + dy * dy;
    // Two ends at the same spot would divide by zero; t = 0 then measures the distance to a.
    float t = lengthSquared > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0.0f;
    // Without the clamp the distance would be to the endless line. For p (6, 0) and the segment
    // (0, 0) to (4, 0), t = 1.5 becomes 1, and the result is 2 instead of 0.
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// The sign tells on which side of the line from o to a the point b lies, and zero means it lies on
// the line. With o (0, 0), a (1, 0) and b (0, 1) the result is 1; with b (0, -1) it is -1.
float Cross(float ox, float oy, float ax, float ay, float bx, float by) {
    return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
}

// Lines that share no end and cross in their interiors.
bool SegmentsCross(const ScenarioLayout::Node& a, const ScenarioLayout::Node& b, const ScenarioLayout::Node& c,
                   const ScenarioLayout::Node& d) {
    // d1 and d2 place a and b relative to the line c-d, and d3 and d4 place c and d relative to
    // a-b. For (0, 0)-(2, 2) and (0, 2)-(2, 0) they are -4, 4, 4 and -4: both pairs have opposite
    // signs, so the lines cross.
    const float d1 = Cross(c.x, c.y, d.x, d.y, a.x, a.y);
    const float d2 = Cross(c.x, c.y, d.x, d.y, b.x, b.y);
    const float d3 = Cross(a.x, a.y, b.x, b.y, c.x, c.y);
    const float d4 = Cross(a.x, a.y, b.x, b.y, d.x, d.y);
    // The comparisons are strict, so a zero rules out a crossing. Lines that meet in a shared
    // node, merely touch, or lie along one another are not counted.
    return ((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) &&
           ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f));
}

std::string Point(const ScenarioLayout::Node& node) {
    return fmt::format("({}, {})", numbertext::FloatToText(node.x), numbertext::FloatToText(node.y));
}

}  // namespace

// A file that cannot be read or is not JSON ends with a single message; beyond that point the
// reader may collect many.
std::optional<ScenarioLayout> ScenarioLayout::Read(const std::filesystem::path& file) {
    const std::string source = file.string();
    std::string reason;
    std::optional<std::string> text = engine::AtomicFile::Read(file, &reason);
    if (!text) {
        engine::Debug::LogError(fmt::format("Layout {}: cannot be read ({})", source, reason));
        return std::nullopt;
    }
    std::string problem;
    const std::optional<nlohmann::json> document = engine::ParseJsonText(*text, &problem);
    if (!document) {
        engine::Debug::LogError(fmt::format("Layout {}: is not valid JSON ({})", source, problem));
        return std::nullopt;
    }
    // The source is given to the reader, whose messages are then logged with only "Layout " put in
    // front of them.
    JsonFieldReader top(*document, source, engine::JsonFailurePolicy::CollectEveryProblem);
    std::optional<ScenarioLayout> layout = Parse(top);
    for (const std::string& message : top.Messages()) engine::Debug::LogError("Layout " + message);
    return layout;
}

// Appends to problems without clearing it, so a caller can gather several documents in one list.
// No source name is given to the reader.
std::optional<ScenarioLayout> ScenarioLayout::Parse(const nlohmann::json& document,
                                                    std::vector<std::string>& problems) {
    JsonFieldReader top(document, std::string(), engine::JsonFailurePolicy::CollectEveryProblem);
    std::optional<ScenarioLayout> layout = Parse(top);
    for (std::string& message : top.Messages()) problems.push_back(std::move(message));
    return layout;
}

std::optional<ScenarioLayout> ScenarioLayout::Parse(JsonFieldReader& top) {
    if (!top.ExpectObject()) return std::nullopt;
    ScenarioLayout layout;
    // Read and then dropped: asking for the field checks its type and keeps it from being reported
    // as unknown.
    std::string description;
    top.ReadOptional("description", description);
    top.ReadOptional("seed", layout.seed);
    ReadRewards(top, layout.rewards);
    if (JsonFieldReader neutral = top.Object("neutral"); neutral.IsPresent()) {
        ReadPerks(neutral, layout.neutralPerks);
        neutral.ReportUnknownFields();
    }
    ReadSides(top, layout.sides);
    ReadNodes(top, layout.sides, layout.nodes);
    // The layout is passed again as the source of labels. ReadConnections only calls FindNode on
    // it, which looks at nodes, while the list being filled is connections.
    ReadConnections(top, layout, layout.connections);
    top.ReportUnknownFields();
    // The map checks need every label and position to be sound.
    if (!top.Failed()) layout.CheckMap(top);
    // Asked a second time because CheckMap records its findings in the same reader.
    if (top.Failed()) return std::nullopt;
    return layout;
}

// Returns the position in nodes of the first match, or -1. Author uses the same position for the
// nodes it has built.
int ScenarioLayout::FindNode(const std::string& label) const {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].label == label) return static_cast<int>(i);
    }
    return -1;
}

// Relies on what Parse has established: labels are unique, each node.side is a known side, and
// each connection names existing nodes. The array indexing and index.at below depend on it.
void ScenarioLayout::CheckMap(JsonFieldReader& top) const {
    JsonFieldReader nodeList = top.Field("nodes");
    JsonFieldReader connectionList = top.Field("connections");
    std::unordered_map<std::string, int> index;
    for (std::size_t i = 0; i < nodes.size(); ++i) index.emplace(nodes[i].label, static_cast<int>(i));

    if (sides.empty()) top.Field("sides").Problem("should list at least one computer side to play against");
    // Two extra slots hold the neutral side and the player, so a side's id is its index: three
    // computer sides need slots 0 to 4.
    std::vector<int> owned(sides.size() + 2, 0);
    for (const Node& node : nodes) ++owned[static_cast<std::size_t>(node.side)];
    if (owned[Constants::NODE_PLAYER_PARENT_ID] == 0) {
        nodeList.Problem("gives the player (side 1) no node");
    }
    // Neutral nodes are optional, but each computer side must own at least one node.
    for (const Side& side : sides) {
        if (owned[static_cast<std::size_t>(side.id)] == 0) {
            nodeList.Problem(fmt::format("gives side {} no node", side.id));
        }
    }

    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        // Absolute values suffice because the frame is centred on the origin. A node exactly on
        // the edge is accepted.
        if (std::fabs(node.x) > kFrameHalfWidth || std::fabs(node.y) > kFrameHalfHeight) {
            nodeList.Element(i).Problem(fmt::format(
                "(\"{}\") at {} lies outside the map frame (x from {} to {}, y from {} to {})", node.label, Point(node),
                numbertext::FloatToText(-kFrameHalfWidth), numbertext::FloatToText(kFrameHalfWidth),
                numbertext::FloatToText(-kFrameHalfHeight), numbertext::FloatToText(kFrameHalfHeight)));
        }
        // Starting at i + 1 measures each pair once and never a node against itself. The problem
        // is put on the later node of the pair, and a distance of exactly kMinNodeDistance passes.
        for (std::size_t j = i + 1; j < nodes.size(); ++j) {
            const float distance = std::hypot(nodes[j].x - node.x, nodes[j].y - node.y);
            if (distance < kMinNodeDistance) {
                nodeList.Element(j).Problem(
                    fmt::format("(\"{}\") at {} is {} from \"{}\" at {}; nodes stand at least {} apart", nodes[j].label,
                                Point(nodes[j]), numbertext::FloatToText(distance), node.label, Point(node),
                                numbertext::FloatToText(kMinNodeDistance)));
            }
        }
    }

    for (std::size_t c = 0; c < connections.size(); ++c) {
        const Node& a = nodes[static_cast<std::size_t>(index.at(connections[c].first))];
        const Node& b = nodes[static_cast<std::size_t>(index.at(connections[c].second))];
        for (const Node& other : nodes) {
            // The two ends lie on their own line at distance 0 and would always be reported.
            // Comparing addresses works because a, b and other all refer to elements of nodes.
            if (&other == &a || &other == &b) continue;
            if (DistanceToSegment(other.x, other.y, a.x, a.y, b.x, b.y) < kMinLineClearance) {
                connectionList.Element(c).Problem(
                    fmt::format("({}-{}) passes over the node \"{}\"", a.label, b.label, other.label));
            }
        }
        // Each pair of connections is tested once, with the problem put on the earlier one and the
        // later one named in the text.
        for (std::size_t d = c + 1; d < connections.size(); ++d) {
            const Node& e = nodes[static_cast<std::size_t>(index.at(connections[d].first))];
            const Node& f = nodes[static_cast<std::size_t>(index.at(connections[d].second))];
            if (SegmentsCross(a, b, e, f)) {
                connectionList.Element(c).Problem(
                    fmt::format("({}-{}) crosses connections[{}] ({}-{})", a.label, b.label, d, e.label, f.label));
            }
        }
    }

    // One connected map: a node nobody can reach would keep its owner in the game for ever.
    if (nodes.empty()) return;
    // Each connection is entered at both ends, so the walk below can follow it in either
    // direction.
    std::vector<std::vector<int>> neighbours(nodes.size());
    for (const Connection& connection : connections) {
        const int a = index.at(connection.first);
        const int b = index.at(connection.second);
        neighbours[static_cast<std::size_t>(a)].push_back(b);
        neighbours[static_cast<std::size_t>(b)].push_back(a);
    }
    std::vector<bool> reached(nodes.size(), false);
    // The walk starts at node 0, which exists because an empty list has already returned. Which
    // node it starts from does not affect whether the map is connected.
    std::vector<int> stack{0};
    reached[0] = true;
    while (!stack.empty()) {
        const int current = stack.back();
        stack.pop_back();
        for (int next : neighbours[static_cast<std::size_t>(current)]) {
            // Nodes are marked when pushed, not when popped, so each enters the stack at most once
            // and a ring of connections cannot keep the loop going.
            if (!reached[static_cast<std::size_t>(next)]) {
                reached[static_cast<std::size_t>(next)] = true;
                stack.push_back(next);
            }
        }
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // With nodes A, B and C and only A-B connected, the walk marks A and B, and C is reported
        // as unreachable from A.
        if (!reached[i]) {
            nodeList.Element(i).Problem(fmt::format("(\"{}\") cannot be reached from \"{}\" along the connections",
                                                    nodes[i].label, nodes[0].label));
        }
    }
}
