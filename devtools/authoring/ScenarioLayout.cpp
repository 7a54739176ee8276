/*
 * Turns a scenario layout written as JSON into a ScenarioLayout, or refuses it with problems named
 * by field path. Read loads the file and hands the document to Parse, which fills the layout
 * section by section through Fields; sides come before nodes and nodes before connections, because
 * each is checked against the one before. The readers share one problems list and carry on after a
 * fault, so one run can report many. Only if that list has not grown does CheckMap test ownership,
 * positions, lines and reachability. A single problem means that no layout is returned.
 */
#include "devtools/authoring/ScenarioLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "common/Constants.h"
#include "engine/files/AtomicFile.h"
#include "engine/core/Debug.h"
#include "engine/widgets/NumberText.h"

namespace {

// Names the value's JSON type for the "found ..." part of a problem. Whole and fractional numbers
// are both "a number"; what passes none of the tests falls through to "null", so an explicit null
// in the document is reported as such.
std::string KindOf(const nlohmann::json& value) {
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a text";
    if (value.is_boolean()) return "true or false";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return "null";
}

// Joins the names in the order of kAllNodeModeTypes, so a mode added there shows up in the message
// without a change here.
std::string ModeNames() {
    std::string names;
    for (NodeModeType type : kAllNodeModeTypes) {
        if (!names.empty()) names += ", ";
        names += ToString(type);
    }
    return names;
}

// Reads the fields of one JSON object, naming each problem by its path in the layout
// ("nodes[2].x"). A missing optional field leaves the output as it was.
class Fields {
public:
    // Keeps references to the object and to the problems list, so both must outlive this reader;
    // the path is its own copy. Callers make sure that the value is a JSON object first, so the
    // methods below deal only with the fields inside it.
    Fields(const nlohmann::json& object, std::string path, std::vector<std::string>& problems)
        : object(object), path(std::move(path)), problems(problems) {}

    // The root has an empty path, so "seed" stays "seed", while "x" under "nodes[2]" becomes
    // "nodes[2].x".
    std::string Name(std::string_view field) const {
        return path.empty() ? std::string(field) : fmt::format("{}.{}", path, field);
    }

    // Appends to the caller's list, which a const method can do because the list is held by
    // reference.
    void Problem(std::string_view field, std::string_view what) const {
        problems.push_back(fmt::format("field \"{}\" {}", Name(field), what));
    }

    // Null means that the field is absent, which is a problem here only when it is required. A
    // field present with the value null is still found, so the typed readers report it as the
    // wrong type rather than as missing. The pointer leads into the document and lasts no longer
    // than it does.
    const nlohmann::json* Find(std::string_view field, bool required) const {
        auto it = object.find(field);
        if (it == object.end()) {
            if (required) Problem(field, "is missing");
            return nullptr;
        }
        return &*it;
    }

    // The result tells whether out was written. False covers both an absent field and a bad one,
    // and out keeps its earlier value in both cases; callers rely on this to keep their defaults.
    bool Float(std::string_view field, float& out, bool required = false) const {
        const nlohmann::json* value = Find(field, required);
        if (value == nullptr) return false;
        if (!value->is_number()) {
            Problem(field, fmt::format("should be a number, found {}", KindOf(*value)));
            return false;
        }
        const double number = value->get<double>();
        // The test is made on the double, before the cast, because a value beyond the float range
        // has no float to become: 1e38 passes and 1e39 is refused.
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
            Problem(field, "is out of range");
            return false;
        }
        out = static_cast<float>(number);
        return true;
    }

    bool Int(std::string_view field, int& out, bool required = false) const {
        const nlohmann::json* value = Find(field, required);
        if (value == nullptr) return false;
        // The stored type decides, not the value: 3.0 is held as a floating number and refused
        // just like 3.5. Such a number is quoted in the problem, while a value of another type is
        // named by its kind.
        if (!value->is_number_integer()) {
            Problem(field, fmt::format("should be a whole number, found {}",
                                       value->is_number() ? value->dump() : KindOf(*value)));
            return false;
        }
        const auto number = value->get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            Problem(field, "is out of range");
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }

    // An absent flag is not a problem here. Only true and false are accepted, so 0 and 1 are
    // refused as numbers.
    bool Bool(std::string_view field, bool& out) const {
        const nlohmann::json* value = Find(field, false);
        if (value == nullptr) return false;
        if (!value->is_boolean()) {
            Problem(field, fmt::format("should be true or false, found {}", KindOf(*value)));
            return false;
        }
        out = value->get<bool>();
        return true;
    }

    // An empty text is accepted; a caller that needs content, as ReadNodes does for a node's id,
    // checks for it afterwards.
    bool Text(std::string_view field, std::string& out, bool required = false) const {
        const nlohmann::json* value = Find(field, required);
        if (value == nullptr) return false;
        if (!value->is_string()) {
            Problem(field, fmt::format("should be a text, found {}", KindOf(*value)));
            return false;
        }
        out = value->get<std::string>();
        return true;
    }

    // An object field; none (with a problem when it has another shape) otherwise.
    const nlohmann::json* Object(std::string_view field) const {
        // Absent and misshapen both end as null, so a caller that must tell them apart asks Find
        // as well, as ReadRewards does.
        const nlohmann::json* value = Find(field, false);
        if (value != nullptr && !value->is_object()) {
            Problem(field, fmt::format("should be an object, found {}", KindOf(*value)));
            return nullptr;
        }
        return value;
    }

    // Checks only that the value is a list; the callers check the entries and name each by its
    // index.
    const nlohmann::json* List(std::string_view field, bool required) const {
        const nlohmann::json* value = Find(field, required);
        if (value != nullptr && !value->is_array()) {
            Problem(field, fmt::format("should be a list, found {}", KindOf(*value)));
            return nullptr;
        }
        return value;
    }

    // A misspelt field would otherwise be silently ignored.
    void RejectUnknown(std::initializer_list<std::string_view> known) const {
        // Each unknown key gets its own problem, with the accepted names listed. A reader that
        // learns a new field must add it to its known list too, or the field is refused here.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
            std::string names;
            for (std::string_view name : known) names += fmt::format("{}{}", names.empty() ? "" : ", ", name);
            Problem(it.key(), fmt::format("is not a layout field here (known: {})", names));
        }
    }

private:
    const nlohmann::json& object;
    std::string path;
    std::vector<std::string>& problems;
};

// Accepts only the names NodeModeTypeFromString knows. A value that is not a text and a text that
// is no mode each give one problem and an empty result. The caller passes the full path, such as
// "nodes[1].mode", because an entry of a list has no field name of its own.
std::optional<NodeModeType> ReadMode(const nlohmann::json& value, const std::string& where,
                                     std::vector<std::string>& problems) {
    std::optional<NodeModeType> mode =
        value.is_string() ? NodeModeTypeFromString(value.get<std::string>()) : std::nullopt;
    if (!mode) {
        problems.push_back(fmt::format(
            "field \"{}\" is {}, not a node mode (modes: {})", where,
            value.is_string() ? fmt::format("\"{}\"", value.get<std::string>()) : KindOf(value), ModeNames()));
    }
    return mode;
}

void ReadRewards(const Fields& top, ScenarioLayout::Rewards& rewards, std::vector<std::string>& problems) {
    const nlohmann::json* object = top.Object("rewards");
    if (object == nullptr) {
        // Object has already reported a value of the wrong shape, so this second lookup limits the
        // message to a field that is really absent; otherwise a wrong shape would be called
        // missing as well.
        if (top.Find("rewards", false) == nullptr) top.Problem("rewards", "is missing");
        return;
    }
    const Fields fields(*object, "rewards", problems);
    fields.RejectUnknown({"threeStarsMs", "twoStarsMs", "oneStarMs", "devTimeMs"});
    const bool three = fields.Float("threeStarsMs", rewards.threeStarsMs, true);
    const bool two = fields.Float("twoStarsMs", rewards.twoStarsMs, true);
    const bool one = fields.Float("oneStarMs", rewards.oneStarMs, true);
    // The fallback is set before the read, so a layout without devTimeMs takes the three-star
    // time: with threeStarsMs 20000 it is 20000 unless the field says otherwise.
    rewards.devTimeMs = rewards.threeStarsMs;
    fields.Float("devTimeMs", rewards.devTimeMs);
    // The comparisons below need three numbers that were really read. A missing one already has
    // its problem, and comparing its default with the others would add a misleading second one.
    if (!three || !two || !one) return;
    for (auto [name, value] : {std::pair<std::string_view, float>{"threeStarsMs", rewards.threeStarsMs},
                               {"twoStarsMs", rewards.twoStarsMs},
                               {"oneStarMs", rewards.oneStarMs}}) {
        if (value <= 0.0f) fields.Problem(name, "should be a time above 0 ms");
    }
    // A faster finish earns more stars, so the thresholds grow from three stars to one.
    if (rewards.threeStarsMs > rewards.twoStarsMs || rewards.twoStarsMs > rewards.oneStarMs) {
        // Equal neighbours are allowed: 20000, 30000, 30000 passes, while 30000, 20000, 40000
        // gives one problem that quotes the three values.
        problems.push_back(
            fmt::format("field \"rewards\" should have threeStarsMs ({}) <= twoStarsMs ({}) <= "
                        "oneStarMs ({}): a faster win earns more stars",
                        numbertext::FloatToText(rewards.threeStarsMs), numbertext::FloatToText(rewards.twoStarsMs),
                        numbertext::FloatToText(rewards.oneStarMs)));
    }
    if (rewards.devTimeMs < 0.0f) fields.Problem("devTimeMs", "should not be below 0");
}

// Overlays the given fields on the settings already in ai: a setter runs only after its own field
// was read, so an absent or refused field keeps the earlier value. That is also why the fields can
// share the three locals.
void ReadAI(const Fields& fields, AISystem::AIParentSettings& ai) {
    fields.RejectUnknown({"refreshDelayMinS", "refreshDelayMaxS", "targetChargeOverflowPercent", "checkNestedNodes",
                          "canBuyNodeModes", "checkNeighbourNeutralAIConditionValue",
                          "checkNeighbourOccupatedAIConditionValue", "checkNeighbourParentIsSmallerAIConditionValue",
                          "checkCanReatakeWithAllyAIConditionValue", "checkCanRetakeTargetAIConditionValue",
                          "checkNodeWithBiggestChargeAIConditionValue",
                          "checkNodeIncreaseAttackPotentialAIConditionValue"});
    float number = 0.0f;
    bool flag = false;
    int weight = 0;
    if (fields.Float("refreshDelayMinS", number)) ai.SetMinDelayS(number);
    if (fields.Float("refreshDelayMaxS", number)) ai.SetMaxDelayS(number);
    if (fields.Float("targetChargeOverflowPercent", number)) ai.SetTargetChargeOverflowPercent(number);
    if (fields.Bool("checkNestedNodes", flag)) ai.SetCheckNextedNodes(flag);
    if (fields.Bool("canBuyNodeModes", flag)) ai.SetCanBuyNodeModes(flag);
    if (fields.Int("checkNeighbourNeutralAIConditionValue", weight))
        ai.SetCheckNeighbourNeutralAIConditionValue(weight);
    if (fields.Int("checkNeighbourOccupatedAIConditionValue", weight)) {
        ai.SetCheckNeighbourOccupatedAIConditionValue(weight);
    }
    if (fields.Int("checkNeighbourParentIsSmallerAIConditionValue", weight)) {
        ai.SetCheckNeighbourParentIsSmallerAIConditionValue(weight);
    }
    // These two weights are plain members, so Int writes them directly; a failed read leaves them
    // as they were.
    fields.Int("checkCanReatakeWithAllyAIConditionValue", ai.checkCanReatakeWithAllyAIConditionValue);
    fields.Int("checkCanRetakeTargetAIConditionValue", ai.checkCanRetakeTargetAIConditionValue);
    if (fields.Int("checkNodeWithBiggestChargeAIConditionValue", weight)) {
        ai.SetCheckNodeWithBiggestChargeAIConditionValue(weight);
    }
    if (fields.Int("checkNodeIncreaseAttackPotentialAIConditionValue", weight)) {
        ai.SetCheckNodeIncreaseAttackPotentialAIConditionValue(weight);
    }
    // The limits are tested on the values read back from ai once the fields are in. A layout that
    // gives only one of the two delays is therefore still compared with the default of the other.
    if (ai.RefreshDelayMinS() < 0.0f) fields.Problem("refreshDelayMinS", "should not be below 0");
    if (ai.RefreshDelayMinS() > ai.RefreshDelayMaxS()) {
        fields.Problem("refreshDelayMaxS", fmt::format("({}) should not be below refreshDelayMinS ({})",
                                                       numbertext::FloatToText(ai.RefreshDelayMaxS()),
                                                       numbertext::FloatToText(ai.RefreshDelayMinS())));
    }
    if (ai.TargetChargeOverflowPercent() < 0.0f) fields.Problem("targetChargeOverflowPercent", "should not be below 0");
}

// Number picks the reader: the capacities are whole numbers and the other perks floats, so a
// "normal" of 1.5 is refused for chargeCapacity and accepted for connectionSpeed. The path grows
// from the parent's, as in "sides[0].perks.chargeCapacity.normal". An absent perk, or an absent
// half of one, leaves that value of split alone.
template <class Split, class Number>
void ReadPerk(const Fields& perks, std::string_view name, Split& split, std::vector<std::string>& problems) {
    const nlohmann::json* object = perks.Object(name);
    if (object == nullptr) return;
    const Fields fields(*object, perks.Name(name), problems);
    fields.RejectUnknown({"normal", "percent"});
    Number value{};
    if constexpr (std::is_same_v<Number, int>) {
        if (fields.Int("normal", value)) split.SetNormalValue(value);
        if (fields.Int("percent", value)) split.SetPercentValue(value);
    } else {
        if (fields.Float("normal", value)) split.SetNormalValue(value);
        if (fields.Float("percent", value)) split.SetPercentValue(value);
    }
}

// Serves both the computer sides and the neutral perks. The accessors give access to the split
// values inside perks, so ReadPerk writes straight into them.
void ReadPerks(const Fields& fields, ParentValues& perks, std::vector<std::string>& problems) {
    fields.RejectUnknown({"chargeCapacity", "chargeRegenMs", "shieldsCapacity", "shieldsRegenMs", "connectionSpeed",
                          "attackMultiplier"});
    ReadPerk<ParentValues::SplittedIntValue, int>(fields, "chargeCapacity", perks.ChargeCapacityPerksValue(), problems);
    ReadPerk<ParentValues::SplittedFloatValue, float>(fields, "chargeRegenMs", perks.ChargeRegenMsPerksValue(),
                                                      problems);
    ReadPerk<ParentValues::SplittedIntValue, int>(fields, "shieldsCapacity", perks.ShieldsCapacityPerksValue(),
                                                  problems);
    ReadPerk<ParentValues::SplittedFloatValue, float>(fields, "shieldsRegenMs", perks.ShieldsRegenMsPerksValue(),
                                                      problems);
    ReadPerk<ParentValues::SplittedFloatValue, float>(fields, "connectionSpeed", perks.ConnectionSpeedPerksValue(),
                                                      problems);
    ReadPerk<ParentValues::SplittedFloatValue, float>(fields, "attackMultiplier", perks.AttackMultiplierPerksValue(),
                                                      problems);
}

// Sides are numbered by their place in the list, starting after the player's number: with the
// player as 1, sides[0] is side 2 and sides[1] is side 3.
void ReadSides(const Fields& top, std::vector<ScenarioLayout::Side>& sides, std::vector<std::string>& problems) {
    const nlohmann::json* list = top.List("sides", true);
    if (list == nullptr) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = fmt::format("sides[{}]", i);
        const nlohmann::json& entry = (*list)[i];
        if (!entry.is_object()) {
            problems.push_back(fmt::format("field \"{}\" should be an object, found {}", where, KindOf(entry)));
            // A skipped entry still uses up its index, so the sides after it keep the numbers
            // their places give them.
            continue;
        }
        const Fields fields(entry, where, problems);
        fields.RejectUnknown({"id", "color", "availableModes", "ai", "perks"});
        ScenarioLayout::Side side;
        const int expected = Constants::NODE_PLAYER_PARENT_ID + 1 + static_cast<int>(i);
        // The number comes from the place, not from the document. The id field must still be
        // present and agree, which catches a side that was moved in the list without being
        // renumbered.
        side.id = expected;
        int id = 0;
        if (fields.Int("id", id, true) && id != expected) {
            fields.Problem("id", fmt::format("is {}; computer sides are numbered {}, {}, ... in the order they are "
                                             "listed, so this one is {}",
                                             id, Constants::NODE_PLAYER_PARENT_ID + 1,
                                             Constants::NODE_PLAYER_PARENT_ID + 2, expected));
        }
        fields.Text("color", side.colorLabel);
        if (const nlohmann::json* modes = fields.List("availableModes", false)) {
            for (std::size_t m = 0; m < modes->size(); ++m) {
                const std::string modeWhere = fmt::format("{}.availableModes[{}]", where, m);
                std::optional<NodeModeType> mode = ReadMode((*modes)[m], modeWhere, problems);
                if (!mode) continue;
                // A repeated mode is left out and reported under its index in the document, which
                // can differ from its place in side.availableModes once an earlier entry was
                // refused.
                if (std::find(side.availableModes.begin(), side.availableModes.end(), *mode) !=
                    side.availableModes.end()) {
                    problems.push_back(fmt::format("field \"{}\" repeats the mode {}", modeWhere, ToString(*mode)));
                    continue;
                }
                side.availableModes.push_back(*mode);
            }
        }
        // The settings are made for this side's number first and ReadAI then overlays the given
        // fields; a side without an "ai" object keeps them as made here.
        side.ai = AISystem::AIParentSettings(side.id);
        if (const nlohmann::json* ai = fields.Object("ai")) ReadAI(Fields(*ai, where + ".ai", problems), side.ai);
        if (const nlohmann::json* perks = fields.Object("perks")) {
            ReadPerks(Fields(*perks, where + ".perks", problems), side.perks, problems);
        }
        sides.push_back(std::move(side));
    }
}

// Checks each node against the sides already read, so the sides must be complete by now. With two
// computer sides a node may name 0 to 3; the initial side of Node stands when the field is absent.
void ReadNodes(const Fields& top, const std::vector<ScenarioLayout::Side>& sides,
               std::vector<ScenarioLayout::Node>& nodes, std::vector<std::string>& problems) {
    const nlohmann::json* list = top.List("nodes", true);
    if (list == nullptr) return;
    std::unordered_set<std::string> labels;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = fmt::format("nodes[{}]", i);
        const nlohmann::json& entry = (*list)[i];
        if (!entry.is_object()) {
            problems.push_back(fmt::format("field \"{}\" should be an object, found {}", where, KindOf(entry)));
            continue;
        }
        const Fields fields(entry, where, problems);
        fields.RejectUnknown({"id", "x", "y", "side", "mode", "charge", "shields"});
        ScenarioLayout::Node node;
        // An empty label is reported but kept out of the set, so two empty ones are not called
        // repeated as well.
        if (fields.Text("id", node.label, true)) {
            if (node.label.empty()) {
                fields.Problem("id", "should not be empty");
            } else if (!labels.insert(node.label).second) {
                fields.Problem("id",
                               fmt::format("\"{}\" is used by an earlier node; labels must be unique", node.label));
            }
        }
        fields.Float("x", node.x, true);
        fields.Float("y", node.y, true);
        if (fields.Int("side", node.side)) {
            // CheckMap later uses node.side as an index without a test of its own, and this range
            // is what allows it. With no computer sides the upper bound is the player's number, so
            // only neutral and player remain.
            const bool known = node.side == Constants::NODE_NEUTRAL_PARENT_ID ||
                               node.side == Constants::NODE_PLAYER_PARENT_ID ||
                               (node.side > Constants::NODE_PLAYER_PARENT_ID &&
                                node.side <= Constants::NODE_PLAYER_PARENT_ID + static_cast<int>(sides.size()));
            if (!known) {
                fields.Problem(
                    "side", fmt::format("is {}, but the layout has only sides 0 (neutral), 1 (player){}", node.side,
                                        sides.empty() ? std::string() : fmt::format(" and 2 to {}", 1 + sides.size())));
            }
        }
        // A node may go without a mode, so an absent field is passed over; a mode of null counts
        // as given and is refused by ReadMode.
        if (const nlohmann::json* mode = fields.Find("mode", false))
            node.mode = ReadMode(*mode, where + ".mode", problems);
        int number = 0;
        // The charge is assigned only when the layout gives one, so a node without the field keeps
        // its initial value. A negative charge is reported and still stored, but Parse then drops
        // the whole layout.
        if (fields.Int("charge", number)) {
            if (number < 0) fields.Problem("charge", "should not be below 0");
            node.charge = number;
        }
        if (fields.Int("shields", node.shields) && node.shields < 0) fields.Problem("shields", "should not be below 0");
        // The node is kept even with problems reported above, so connections that name it are not
        // called unknown on top of that.
        nodes.push_back(std::move(node));
    }
}

// The nodes must already be in layout, since each label is looked up there. Parse passes layout's
// own connections as the output; only the nodes are read through layout, so adding to that list
// here does not affect the lookups.
void ReadConnections(const Fields& top, const ScenarioLayout& layout,
                     std::vector<ScenarioLayout::Connection>& connections, std::vector<std::string>& problems) {
    const nlohmann::json* list = top.List("connections", true);
    if (list == nullptr) return;
    // Either direction is the same line: the map treats A-B and B-A alike.
    std::unordered_set<std::string> pairs;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = fmt::format("connections[{}]", i);
        const nlohmann::json& entry = (*list)[i];
        // The size is tested before the two entries are touched, because indexing a const JSON
        // array past its end is undefined in this library.
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string()) {
            problems.push_back(fmt::format("field \"{}\" should be a pair of node labels like [\"A\", \"B\"], found {}",
                                           where, entry.dump()));
            continue;
        }
        ScenarioLayout::Connection connection{entry[0].get<std::string>(), entry[1].get<std::string>()};
        bool known = true;
        // Both ends are looked up before the pair is given up, so a pair with two unknown labels
        // gives two problems.
        for (const std::string& label : {connection.first, connection.second}) {
            if (layout.FindNode(label) < 0) {
                problems.push_back(
                    fmt::format("field \"{}\" names the node \"{}\", which the layout does not have", where, label));
                known = false;
            }
        }
        if (!known) continue;
        if (connection.first == connection.second) {
            problems.push_back(fmt::format("field \"{}\" joins the node \"{}\" to itself", where, connection.first));
            continue;
        }
        // Sorting the labels gives both directions one key: ["B", "A"] and ["A", "B"] both become
        // A, a line break, B. The line break keeps the labels apart, so AB with C does not share a
        // key with A and BC.
        const std::string key =
            std::min(connection.first, connection.second) + '\n' + std::max(connection.first, connection.second);
        if (!pairs.insert(key).second) {
            problems.push_back(
                fmt::format("field \"{}\" joins \"{}\" and \"{}\" again", where, connection.first, connection.second));
            continue;
        }
        connections.push_back(std::move(connection));
    }
}

// Finds the point of the line a-b nearest to p, ends included, and measures to it. t is the place
// along the line as a fraction; clamping it to 0..1 makes a point past an end count from that end.
// For the line (0,0)-(4,0), the point (1,2) gives t = 4/16 = 0.25 and distance 2, and the point
// (7,4) gives t = 28/16 = 1.75, clamped to 1, and distance 5.
float DistanceToSegment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    const float lengthSquared = dx * dx + dy * dy;
    // Two ends on the same spot would mean a division by zero; t is then 0 and the distance is
    // taken to a.
    float t = lengthSquared > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// The sign tells on which side of the line from o to a the point b lies, and zero means that it is
// on that line. With o (0,0) and a (4,0), b (1,2) gives 8 and b (1,-2) gives -8.
float Cross(float ox, float oy, float ax, float ay, float bx, float by) {
    return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
}

// Lines that share no end and cross in their interiors.
bool SegmentsCross(const ScenarioLayout::Node& a, const ScenarioLayout::Node& b, const ScenarioLayout::Node& c,
                   const ScenarioLayout::Node& d) {
    // The lines cross when a and b lie on opposite sides of c-d, and c and d on opposite sides of
    // a-b. For (0,0)-(4,4) and (0,4)-(4,0) the four values are -16, 16, 16 and -16, so they cross.
    // The comparisons are strict: a shared end or a mere touch gives a zero and does not count.
    const float d1 = Cross(c.x, c.y, d.x, d.y, a.x, a.y);
    const float d2 = Cross(c.x, c.y, d.x, d.y, b.x, b.y);
    const float d3 = Cross(a.x, a.y, b.x, b.y, c.x, c.y);
    const float d4 = Cross(a.x, a.y, b.x, b.y, d.x, d.y);
    return ((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) &&
           ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f));
}

std::string Point(const ScenarioLayout::Node& node) {
    return fmt::format("({}, {})", numbertext::FloatToText(node.x), numbertext::FloatToText(node.y));
}

}  // namespace

// Wraps Parse for a file. An unreadable file and text that is not JSON are each logged and end
// here, before Parse. The problems Parse finds go to the error log one by one with the file's
// path, so the caller learns only whether there is a layout.
std::optional<ScenarioLayout> ScenarioLayout::Read(const std::filesystem::path& file) {
    const std::string source = file.string();
    std::string reason;
    std::optional<std::string> text = engine::AtomicFile::Read(file, &reason);
    if (!text) {
        engine::Debug::LogError(fmt::format("Layout {}: cannot be read ({})", source, reason));
        return std::nullopt;
    }
    // The last argument turns exceptions off: bad text comes back as a discarded value instead of
    // a throw.
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        engine::Debug::LogError(fmt::format("Layout {}: is not valid JSON", source));
        return std::nullopt;
    }
    std::vector<std::string> problems;
    std::optional<ScenarioLayout> layout = Parse(document, problems);
    for (const std::string& problem : problems) engine::Debug::LogError(fmt::format("Layout {}: {}", source, problem));
    return layout;
}

// Adds to problems without clearing it, and returns a layout only when this call added nothing.
// The count taken on entry makes this work with a list already in use: 2 entries before and 2
// after is a success, 2 before and 3 after is not.
std::optional<ScenarioLayout> ScenarioLayout::Parse(const nlohmann::json& document,
                                                    std::vector<std::string>& problems) {
    const std::size_t problemsBefore = problems.size();
    if (!document.is_object()) {
        problems.push_back(fmt::format("should hold an object, found {}", KindOf(document)));
        return std::nullopt;
    }
    ScenarioLayout layout;
    const Fields top(document, "", problems);
    top.RejectUnknown({"description", "seed", "rewards", "neutral", "sides", "nodes", "connections"});
    // Read only so that a description of another type is reported; the text itself is dropped.
    std::string description;
    top.Text("description", description);
    if (const nlohmann::json* seed = top.Find("seed", false)) {
        // The parser stores a whole number without a minus sign as unsigned, so -1 and 1.0 fail
        // the first test. The second refuses 4294967296, which the cast would turn into 0.
        if (seed->is_number_unsigned() && seed->get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max()) {
            layout.seed = static_cast<std::uint32_t>(seed->get<std::uint64_t>());
        } else {
            top.Problem("seed", "should be a whole number from 0 to 4294967295");
        }
    }
    ReadRewards(top, layout.rewards, problems);
    if (const nlohmann::json* neutral = top.Object("neutral")) {
        const Fields fields(*neutral, "neutral", problems);
        fields.RejectUnknown({"perks"});
        if (const nlohmann::json* perks = fields.Object("perks")) {
            ReadPerks(Fields(*perks, "neutral.perks", problems), layout.neutralPerks, problems);
        }
    }
    ReadSides(top, layout.sides, problems);
    ReadNodes(top, layout.sides, layout.nodes, problems);
    ReadConnections(top, layout, layout.connections, problems);
    // The map checks need every label and position to be sound.
    if (problems.size() == problemsBefore) layout.CheckMap(problems);
    // The count is compared a second time because CheckMap may have added problems of its own.
    if (problems.size() != problemsBefore) return std::nullopt;
    return layout;
}

// A linear search that gives -1 for an unknown label. ReadConnections calls it before the layout
// is known to be sound; if a label is repeated, the first node with it is found.
int ScenarioLayout::FindNode(const std::string& label) const {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].label == label) return static_cast<int>(i);
    }
    return -1;
}

// Checks the rules that span several nodes. It counts on what the readers have established: unique
// labels, side numbers from 0 to 1 + sides.size(), and connections that name existing nodes.
// Without these, the count of owned nodes would index out of range and index.at would throw, which
// is why Parse calls it only when reading raised no problem. A broken rule does not stop the later
// checks.
void ScenarioLayout::CheckMap(std::vector<std::string>& problems) const {
    std::unordered_map<std::string, int> index;
    for (std::size_t i = 0; i < nodes.size(); ++i) index.emplace(nodes[i].label, static_cast<int>(i));

    if (sides.empty()) problems.push_back("field \"sides\" should list at least one computer side to play against");
    // One slot for each side number, with the neutral 0 and the player's 1 included: two computer
    // sides give slots 0 to 3. A map without neutral nodes is accepted, so slot 0 is not tested.
    std::vector<int> owned(sides.size() + 2, 0);
    for (const Node& node : nodes) ++owned[static_cast<std::size_t>(node.side)];
    if (owned[Constants::NODE_PLAYER_PARENT_ID] == 0) {
        problems.push_back("field \"nodes\" gives the player (side 1) no node");
    }
    for (const Side& side : sides) {
        if (owned[static_cast<std::size_t>(side.id)] == 0) {
            problems.push_back(fmt::format("field \"nodes\" gives side {} no node", side.id));
        }
    }

    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        // The frame is centred on (0, 0), so the absolute value tests two opposite edges at once.
        // A node exactly on an edge is inside.
        if (std::fabs(node.x) > kFrameHalfWidth || std::fabs(node.y) > kFrameHalfHeight) {
            problems.push_back(
                fmt::format("field \"nodes[{}]\" (\"{}\") at {} lies outside the map frame (x from {} to "
                            "{}, y from {} to {})",
                            i, node.label, Point(node), numbertext::FloatToText(-kFrameHalfWidth),
                            numbertext::FloatToText(kFrameHalfWidth), numbertext::FloatToText(-kFrameHalfHeight),
                            numbertext::FloatToText(kFrameHalfHeight)));
        }
        // Starting at i + 1 visits each pair once, and the problem is filed under the later node
        // of the two.
        for (std::size_t j = i + 1; j < nodes.size(); ++j) {
            const float distance = std::hypot(nodes[j].x - node.x, nodes[j].y - node.y);
            if (distance < kMinNodeDistance) {
                problems.push_back(
                    fmt::format("field \"nodes[{}]\" (\"{}\") at {} is {} from \"{}\" at {}; nodes stand "
                                "at least {} apart",
                                j, nodes[j].label, Point(nodes[j]), numbertext::FloatToText(distance), node.label,
                                Point(node), numbertext::FloatToText(kMinNodeDistance)));
            }
        }
    }

    for (std::size_t c = 0; c < connections.size(); ++c) {
        const Node& a = nodes[static_cast<std::size_t>(index.at(connections[c].first))];
        const Node& b = nodes[static_cast<std::size_t>(index.at(connections[c].second))];
        for (const Node& other : nodes) {
            // a and b refer to entries of nodes, so comparing addresses finds the line's own ends,
            // whose distance to it would be about 0.
            if (&other == &a || &other == &b) continue;
            if (DistanceToSegment(other.x, other.y, a.x, a.y, b.x, b.y) < kMinLineClearance) {
                problems.push_back(fmt::format("field \"connections[{}]\" ({}-{}) passes over the node \"{}\"", c,
                                               a.label, b.label, other.label));
            }
        }
        // Each pair of lines is tested once. Two lines that meet at a node they share are not
        // reported, as SegmentsCross asks for a crossing strictly inside both.
        for (std::size_t d = c + 1; d < connections.size(); ++d) {
            const Node& e = nodes[static_cast<std::size_t>(index.at(connections[d].first))];
            const Node& f = nodes[static_cast<std::size_t>(index.at(connections[d].second))];
            if (SegmentsCross(a, b, e, f)) {
                problems.push_back(fmt::format("field \"connections[{}]\" ({}-{}) crosses connections[{}] ({}-{})", c,
                                               a.label, b.label, d, e.label, f.label));
            }
        }
    }

    // One connected map: a node nobody can reach would keep its owner in the game for ever.
    if (nodes.empty()) return;
    // Each line is entered under both of its ends, because the order of the labels in a pair must
    // not decide what can be reached.
    std::vector<std::vector<int>> neighbours(nodes.size());
    for (const Connection& connection : connections) {
        const int a = index.at(connection.first);
        const int b = index.at(connection.second);
        neighbours[static_cast<std::size_t>(a)].push_back(b);
        neighbours[static_cast<std::size_t>(b)].push_back(a);
    }
    std::vector<bool> reached(nodes.size(), false);
    // Walks the map from the first node, which exists because an empty map has returned above.
    // With nodes A, B and C and the single connection A-B, the walk marks A and B, and the last
    // loop reports C.
    std::vector<int> stack{0};
    reached[0] = true;
    while (!stack.empty()) {
        const int current = stack.back();
        stack.pop_back();
        for (int next : neighbours[static_cast<std::size_t>(current)]) {
            if (!reached[static_cast<std::size_t>(next)]) {
                // A node is marked when it is pushed, not when it is popped, so it enters the
                // stack once even with several neighbours, and a ring of connections cannot keep
                // the walk going.
                reached[static_cast<std::size_t>(next)] = true;
                stack.push_back(next);
            }
        }
    }
    // Each unreached node gets its own problem, measured from nodes[0]. If that first node is the
    // one cut off, the rest of the map is what gets listed.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!reached[i]) {
            problems.push_back(
                fmt::format("field \"nodes[{}]\" (\"{}\") cannot be reached from \"{}\" along the "
                            "connections",
                            i, nodes[i].label, nodes[0].label));
        }
    }
}
