/*
 * Checks how JsonFieldReader turns JSON into typed values and reports what does not fit. A small
 * loader, Level, reads one good document and a table of damaged copies under each failure policy,
 * and the problems, messages and log lines are compared with the table. Further tests cover paths
 * through nested values, number ranges, defaults, optional and required fields, and unknown
 * fields. Problems gather in state shared by a reader and the readers made from it, so a test can
 * read nested values and then ask the first reader for the whole list.
 */
#include "engine/files/JsonFieldReader.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"

namespace {

using engine::JsonFailurePolicy;
using engine::JsonFieldReader;
using nlohmann::json;

constexpr JsonFailurePolicy kPolicies[] = {JsonFailurePolicy::LogAndGoOn, JsonFailurePolicy::StopAtFirstError,
                                           JsonFailurePolicy::CollectEveryProblem};

std::string PolicyName(JsonFailurePolicy policy) {
    // The switch has no default label, so compilers that check enum switches can warn here when a
    // policy is added without a name.
    switch (policy) {
        case JsonFailurePolicy::LogAndGoOn: return "LogAndGoOn";
        case JsonFailurePolicy::StopAtFirstError: return "StopAtFirstError";
        case JsonFailurePolicy::CollectEveryProblem: return "CollectEveryProblem";
    }
    return "?";
}

// A small loader that asks for every kind of field once, as the game's loaders do.
struct Level {
    struct Node {
        std::string id;
        float x = 0.0f;
    };
    // These defaults all differ from the values in GoodLevel, so a test can tell a field that was
    // read from one that was left alone.
    int count = 5;
    float speed = 1.5f;
    bool on = false;
    std::string name = "none";
    std::vector<int> steps = {1};
    std::vector<Node> nodes;

    // The order of the calls matters: problems are reported in the order in which fields are asked
    // for, and the tables below list them that way. Moving a line here changes the expected order
    // for documents with several faults.
    void Read(JsonFieldReader& reader) {
        reader.Read("count", count, 0, 100);
        reader.Read("speed", speed);
        reader.ReadOptional("on", on);
        // Get returns a value instead of a success flag, so its message for a bad field ends in
        // "using the default", which the Read calls do not add.
        name = reader.Get("name", name);
        reader.ReadOptional("steps", steps);
        reader.List("nodes", JsonFieldReader::Required).ForEachObject([&](JsonFieldReader& fields, std::size_t) {
            Node node;
            // The two results are kept apart on purpose. Joining the calls with && would skip x
            // after a bad id, and the second problem of the same object would go unreported.
            const bool id = fields.Read("id", node.id);
            const bool x = fields.Read("x", node.x);
            fields.ReportUnknownFields();
            if (id && x) nodes.push_back(node);
            return id && x;
        });
        // This has to come after the reads, because a field becomes known by being asked for. The
        // message also lists the known names in that order.
        reader.ReportUnknownFields();
    }
};

json GoodLevel() {
    return json::parse(R"({"count": 7, "speed": 2.5, "on": true, "name": "alpha", "steps": [3, 4],
                           "nodes": [{"id": "a", "x": 1}, {"id": "b", "x": -2.5}]})");
}

// One expected problem. An empty path stands for the document itself, and the text is the part of
// the message that follows the file and the field.
struct Expected {
    std::string path;
    std::string what;
};

// A named way to damage a good document. The change is applied to a fresh copy of GoodLevel, so
// rows do not affect each other.
struct BadLevel {
    const char* name;
    std::function<void(json&)> change;
    // Every problem, in the order a full read finds them.
    std::vector<Expected> problems;
};

// Each row breaks the good document in one respect, except those that test several problems
// together. Limits appear in a message only when the type is right and the value is not: "many"
// for count gives just "a whole number", while 101 gives "from 0 to 100". The value 1e39 is a
// valid double but above the largest float, so it must be refused and not turn into infinity.
std::vector<BadLevel> BadLevels() {
    return {
        {"text for a whole number",
         [](json& d) { d["count"] = "many"; },
         {{"count", "should be a whole number, found the text \"many\""}}},
        {"whole number above its range",
         [](json& d) { d["count"] = 101; },
         {{"count", "should be a whole number from 0 to 100, found the number 101"}}},
        {"fraction for a whole number",
         [](json& d) { d["count"] = 2.5; },
         {{"count", "should be a whole number, found the number 2.5"}}},
        {"required field missing", [](json& d) { d.erase("speed"); }, {{"speed", "is missing"}}},
        {"number too large for a float",
         [](json& d) { d["speed"] = 1e39; },
         {{"speed", "should be a number from -3.4028235e+38 to 3.4028235e+38, found the number 1e+39"}}},
        {"text for a flag",
         [](json& d) { d["on"] = "yes"; },
         {{"on", "should be true or false, found the text \"yes\""}}},
        {"number for a text with a default",
         [](json& d) { d["name"] = 3; },
         {{"name", "should be a text, found the number 3; using the default"}}},
        {"bad elements of a list",
         [](json& d) {
             // Reading goes on past the first bad element, so both index 1 and index 3 are
             // reported. A null in the list is described as "nothing".
             d["steps"] = json::array({3, "four", 5, nullptr});
         },
         {{"steps[1]", "should be a whole number, found the text \"four\""},
          {"steps[3]", "should be a whole number, found nothing"}}},
        {"object for a list",
         [](json& d) { d["steps"] = json::object(); },
         {{"steps", "should be a list, found an object"}}},
        {"required list missing", [](json& d) { d.erase("nodes"); }, {{"nodes", "is missing"}}},
        {"element that is no object",
         [](json& d) { d["nodes"][1] = 7; },
         {{"nodes[1]", "should be an object, found the number 7"}}},
        {"fields of objects in a list",
         [](json& d) {
             // One fault in each object, to show that the index in the path follows the element.
             d["nodes"][0].erase("x");
             d["nodes"][1]["id"] = false;
         },
         {{"nodes[0].x", "is missing"}, {"nodes[1].id", "should be a text, found false"}}},
        {"unknown fields",
         [](json& d) {
             // The stray field in the node is reported first, although both are unknown: Level
             // checks each node while it reads the list and checks the top level at the very end.
             d["nodes"][1]["z"] = 1;
             d["colour"] = "red";
         },
         {{"nodes[1].z", "is not a known field (known: id, x)"},
          {"colour", "is not a known field (known: count, speed, on, name, steps, nodes)"}}},
        {"several at once",
         [](json& d) {
             // Three faults at different depths. Collecting and logging must find all three in
             // reading order, while stopping keeps only the one for count.
             d["count"] = "many";
             d.erase("speed");
             d["nodes"][0]["x"] = "left";
         },
         {{"count", "should be a whole number, found the text \"many\""},
          {"speed", "is missing"},
          {"nodes[0].x", "should be a number, found the text \"left\""}}},
        {"document that is no object",
         [](json& d) { d = json::array({1}); },
         {{"", "should be an object, found a list"}}},
    };
}

TEST(JsonFieldReaderTest, AGoodDocumentReadsTheSameUnderEveryPolicy) {
    const json document = GoodLevel();
    for (JsonFailurePolicy policy : kPolicies) {
        SCOPED_TRACE(PolicyName(policy));
        std::vector<std::string> logged;
        JsonFieldReader reader(document, "level.json", policy,
                               [&](const std::string& line) { logged.push_back(line); });
        Level level;
        level.Read(reader);
        EXPECT_FALSE(reader.Failed());
        // A good document must produce no line even under the policy that logs.
        EXPECT_TRUE(logged.empty());
        EXPECT_EQ(level.count, 7);
        EXPECT_EQ(level.speed, 2.5f);
        EXPECT_TRUE(level.on);
        EXPECT_EQ(level.name, "alpha");
        EXPECT_EQ(level.steps, (std::vector<int>{3, 4}));
        ASSERT_EQ(level.nodes.size(), 2u);
        EXPECT_EQ(level.nodes[1].id, "b");
        EXPECT_EQ(level.nodes[1].x, -2.5f);
    }
}

// Each policy over the same bad documents: collecting finds them all in order, stopping keeps the
// first, logging writes each one as it is found; every message has the one form.
TEST(JsonFieldReaderTest, EveryPolicyReportsBadDocumentsInTheOneForm) {
    for (const BadLevel& bad : BadLevels()) {
        json document = GoodLevel();
        bad.change(document);
        for (JsonFailurePolicy policy : kPolicies) {
            SCOPED_TRACE(std::string(bad.name) + " / " + PolicyName(policy));
            std::vector<std::string> logged;
            JsonFieldReader reader(document, "level.json", policy,
                                   [&](const std::string& line) { logged.push_back(line); });
            Level level;
            level.Read(reader);

            // Stopping keeps a single problem however many the document has; the other two
            // policies keep the full list. For the row with three faults this gives 1, 3 and 3.
            const std::size_t kept = policy == JsonFailurePolicy::StopAtFirstError ? 1 : bad.problems.size();
            // A hard assertion, because the loop below indexes the problems up to this count.
            ASSERT_EQ(reader.Problems().size(), kept) << ::testing::PrintToString(reader.Messages());
            std::vector<std::string> expected;
            for (std::size_t i = 0; i < kept; ++i) {
                EXPECT_EQ(reader.Problems()[i].path, bad.problems[i].path);
                EXPECT_EQ(reader.Problems()[i].what, bad.problems[i].what);
                const std::string& path = bad.problems[i].path;
                // Builds the full line from its parts. A problem at "speed" gives: level.json:
                // field "speed" is missing. With an empty path the field part falls away, as in:
                // level.json: should be an object, found a list.
                expected.push_back("level.json: " + (path.empty() ? "" : "field \"" + path + "\" ") +
                                   bad.problems[i].what);
            }
            EXPECT_EQ(reader.Messages(), expected);
            // Messages are available under every policy, but the log function is called only by
            // LogAndGoOn.
            EXPECT_EQ(logged, policy == JsonFailurePolicy::LogAndGoOn ? expected : std::vector<std::string>{});
        }
    }
}

// Logging and collecting read on past a bad field; stopping reads nothing more, even good fields.
TEST(JsonFieldReaderTest, OnlyStoppingLeavesTheFieldsAfterAProblemUnread) {
    json document = GoodLevel();
    document["count"] = "many";
    for (JsonFailurePolicy policy : kPolicies) {
        SCOPED_TRACE(PolicyName(policy));
        JsonFieldReader reader(document, "level.json", policy, [](const std::string&) {});
        Level level;
        level.Read(reader);
        // The bad count is the first field that Level asks for. Stopping therefore leaves the name
        // at "none" and the nodes empty, while the other policies read both.
        const bool stops = policy == JsonFailurePolicy::StopAtFirstError;
        EXPECT_EQ(level.count, 5) << "a bad field keeps its default";
        EXPECT_EQ(level.name, stops ? "none" : "alpha");
        EXPECT_EQ(level.nodes.size(), stops ? 0u : 2u);
        float speed = 0.0f;
        // The field itself is good, yet a stopped reader refuses it. Callers can rely on the
        // returned flag after a failure and need not check the policy.
        EXPECT_EQ(reader.Read("speed", speed), !stops);
    }
}

TEST(JsonFieldReaderTest, MessagesHaveOneFormWithTheFileAndThePath) {
    struct Case {
        const char* source;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"level.json", "nodes[3].x", "level.json: field \"nodes[3].x\" is missing"},
        {"level.json", "", "level.json: is missing"},
        {"", "nodes[3].x", "field \"nodes[3].x\" is missing"},
    };
    // An empty source drops the file prefix and an empty path drops the field part, so neither
    // leaves stray quotes or colons.
    for (const Case& c : cases) {
        EXPECT_EQ(JsonFieldReader::FormatMessage(c.source, c.path, "is missing"), c.expected);
    }
}

TEST(JsonFieldReaderTest, PathsNameNestedObjectsListsAndListsOfLists) {
    const json document = json::parse(R"({"grid": [[1, 2], [3, "x"]],
                                          "sides": [{"ai": {"delay": "soon"}}],
                                          "a": {"b": {"c": [0, {"d": true}]}}})");
    JsonFieldReader reader(document, "map.json", JsonFailurePolicy::CollectEveryProblem);
    std::vector<std::vector<int>> grid;
    // The single bad element sits in the second inner list, but the first inner list is not handed
    // over either: the caller's vector stays as it was.
    EXPECT_FALSE(reader.Read("grid", grid));
    EXPECT_TRUE(grid.empty()) << "a list with a bad element is not read at all";
    reader.List("sides").ForEachObject([](JsonFieldReader& side, std::size_t) {
        float delay = 0.0f;
        return side.Object("ai").Read("delay", delay);
    });
    int d = 0;
    // A chain of temporary readers still extends the path at each step, which gives "a.b.c[1].d"
    // for the flag found where a number was wanted.
    EXPECT_FALSE(reader.Object("a").Object("b").List("c").Element(1).Read("d", d));
    // The index is past the end of a list of two. The result is an absent reader and not a
    // problem, so the list of paths below has three entries, and the reader still knows its own
    // path.
    JsonFieldReader beyond = reader.Field("grid").Element(9);
    EXPECT_FALSE(beyond.IsPresent());

    std::vector<std::string> paths;
    for (const engine::JsonFieldProblem& problem : reader.Problems()) paths.push_back(problem.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"grid[1][1]", "sides[0].ai.delay", "a.b.c[1].d"}));
    EXPECT_EQ(beyond.Path(), "grid[9]");
}

TEST(JsonFieldReaderTest, NumbersAreCheckedAgainstTheirTypeAndTheirStatedRange) {
    // One number and the way to read it. A null text in a bad case means that the wording is not
    // compared, only that there is exactly one problem.
    struct Case {
        const char* name;
        std::function<bool(JsonFieldReader&)> read;
        bool good;
        const char* what;  // the problem of a bad case
    };
    // Builds a read function whose number type is that of the first argument. Without further
    // arguments the limits are those of the type: one(std::int8_t{0}) accepts 127 and refuses 128.
    // With two more they are the stated ones: one(0, 0, 10) reads an int from 0 to 10. The
    // captures are copies, since the parameters are gone by the time the function is called.
    auto one = [](auto value, auto... range) {
        return [=](JsonFieldReader& reader) {
            auto out = value;
            return reader.Read("v", out, range...);
        };
    };
    // The values sit on both sides of the limits. The lowest 64-bit integer is written as a
    // subtraction, because its positive part alone does not fit a signed 64-bit literal.
    const std::vector<std::pair<json, Case>> cases = {
        {127, {"int8 top", one(std::int8_t{0}), true, ""}},
        {128,
         {"int8 above", one(std::int8_t{0}), false, "should be a whole number from -128 to 127, found the number 128"}},
        {-129,
         {"int8 below", one(std::int8_t{0}), false,
          "should be a whole number from -128 to 127, found the number -129"}},
        {-1,
         {"unsigned below 0", one(std::uint32_t{0}), false,
          "should be a whole number from 0 to 4294967295, found the number -1"}},
        {4294967295u, {"uint32 top", one(std::uint32_t{0}), true, ""}},
        {4294967296u,
         {"uint32 above", one(std::uint32_t{0}), false,
          "should be a whole number from 0 to 4294967295, found the number 4294967296"}},
        {18446744073709551615u, {"uint64 top", one(std::uint64_t{0}), true, ""}},
        {-9223372036854775807 - 1, {"int64 bottom", one(std::int64_t{0}), true, ""}},
        {1e300, {"double holds it", one(0.0), true, ""}},
        {10, {"stated range top", one(0, 0, 10), true, ""}},
        {11,
         {"above the stated range", one(0, 0, 10), false,
          "should be a whole number from 0 to 10, found the number 11"}},
        {-1,
         {"below the stated range", one(0, 0, 10), false,
          "should be a whole number from 0 to 10, found the number -1"}},
        {1.5,
         {"float above its range", one(0.0f, 0.0f, 1.0f), false,
          "should be a number from 0 to 1, found the number 1.5"}},
        {"7", {"text for a ranged number", one(0, 0, 10), false, "should be a whole number, found the text \"7\""}},
        {std::nan(""), {"NaN put in by code", one(0.0), false, nullptr}},
    };
    for (const auto& [value, c] : cases) {
        SCOPED_TRACE(c.name);
        // The json library turns a braced list of name and value pairs into an object, so this is
        // a document with the single field "v".
        const json document = {{"v", value}};
        JsonFieldReader reader(document, "n.json", JsonFailurePolicy::CollectEveryProblem);
        EXPECT_EQ(c.read(reader), c.good);
        ASSERT_EQ(reader.Problems().size(), c.good ? 0u : 1u);
        if (!c.good && c.what != nullptr) {
            EXPECT_EQ(reader.Problems()[0].what, c.what);
        }
    }
}

TEST(JsonFieldReaderTest, GetWithARangeClampsAndSaysWhatItUses) {
    const json document = {{"low", -3}, {"high", 12}, {"fine", 4}, {"wrong", "x"}};
    JsonFieldReader reader(document, "g.json", JsonFailurePolicy::CollectEveryProblem);
    // A number outside the range moves to the nearest limit, so -3 becomes 0 and 12 becomes 10. A
    // value of the wrong type has no nearest limit and falls back to the default of 5. The absent
    // field also gives 5, but without a message.
    EXPECT_EQ(reader.Get("low", 5, 0, 10), 0);
    EXPECT_EQ(reader.Get("high", 5, 0, 10), 10);
    EXPECT_EQ(reader.Get("fine", 5, 0, 10), 4);
    EXPECT_EQ(reader.Get("wrong", 5, 0, 10), 5);
    EXPECT_EQ(reader.Get("absent", 5, 0, 10), 5);
    EXPECT_EQ(reader.Messages(),
              (std::vector<std::string>{
                  "g.json: field \"low\" should be a whole number from 0 to 10, found the number -3; using 0",
                  "g.json: field \"high\" should be a whole number from 0 to 10, found the number 12; using 10",
                  "g.json: field \"wrong\" should be a whole number, found the text \"x\"; using the default"}));
}

// Optional fields are quiet when missing; a missing object is one problem when required and
// none when optional, and nothing read below it adds another.
TEST(JsonFieldReaderTest, OptionalAndRequiredFieldsAndWhatLiesBelowThem) {
    const json document = json::parse(R"({"kept": 3, "shape": 5})");
    JsonFieldReader reader(document, "o.json", JsonFailurePolicy::CollectEveryProblem);

    int value = 42;
    // False here means only that nothing was read: the variable keeps its 42 and no problem is
    // recorded.
    EXPECT_FALSE(reader.ReadOptional("absent", value));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(reader.ReadOptional("kept", value));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(reader.Get("absent", std::string("default")), "default");
    EXPECT_FALSE(reader.Failed());

    JsonFieldReader optional = reader.Object("optionalObject");
    EXPECT_FALSE(optional.IsPresent());
    EXPECT_FALSE(optional.Read("inside", value));
    // The list is marked as required, but the object around it is absent and optional. Required
    // applies only within a parent that exists, so this adds no problem.
    EXPECT_FALSE(
        optional.List("list", JsonFieldReader::Required).ForEach([](JsonFieldReader&, std::size_t) { return true; }));
    EXPECT_FALSE(reader.Failed()) << ::testing::PrintToString(reader.Messages());

    JsonFieldReader required = reader.Object("requiredObject", JsonFieldReader::Required);
    EXPECT_FALSE(required.Read("inside", value));
    // Being optional excuses a missing field, not one of the wrong kind: the number 5 is still
    // reported. The read below it fails without adding a second problem.
    JsonFieldReader wrongShape = reader.Object("shape");
    EXPECT_FALSE(wrongShape.Read("inside", value));
    // A value that is no object, asked for two fields, is one problem.
    JsonFieldReader number = reader.Field("kept");
    number.Field("a");
    number.Field("b");
    EXPECT_EQ(reader.Messages(),
              (std::vector<std::string>{"o.json: field \"requiredObject\" is missing",
                                        "o.json: field \"shape\" should be an object, found the number 5",
                                        "o.json: field \"kept\" should be an object, found the number 3"}));
}

TEST(JsonFieldReaderTest, FieldsReadOtherwiseCanBeDeclaredKnown) {
    const json document = json::parse(R"({"raw": [1], "declared": 2, "stray": 3})");
    JsonFieldReader reader(document, "k.json", JsonFailurePolicy::CollectEveryProblem);
    // Looking a field up makes it known even when it is not there, which is why "absent" appears
    // among the known names below.
    const json* raw = reader.Find("raw");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(*raw, json::array({1}));
    EXPECT_EQ(reader.Find("absent"), nullptr);
    // Has only asks whether the field exists and does not mark it, so "stray" is still reported as
    // unknown.
    EXPECT_TRUE(reader.Has("stray"));
    // For a field that other code handles: it is declared known here without being read.
    reader.MarkKnown("declared");
    reader.ReportUnknownFields();
    EXPECT_EQ(
        reader.Messages(),
        (std::vector<std::string>{"k.json: field \"stray\" is not a known field (known: raw, absent, declared)"}));
}

// The readers made from one share its state, so they may outlive it.
TEST(JsonFieldReaderTest, ANestedReaderOutlivesTheReaderItCameFrom) {
    const json document = json::parse(R"({"audio": {"volume": "loud"}})");
    JsonFieldReader audio = JsonFieldReader(document, "a.json", JsonFailurePolicy::CollectEveryProblem).Object("audio");
    // The reader that started the path was a temporary and is already gone, yet the file name and
    // the "audio" part of the path are still there.
    EXPECT_EQ(audio.Get("volume", 0.5f), 0.5f);
    EXPECT_EQ(audio.Messages(),
              (std::vector<std::string>{
                  "a.json: field \"audio.volume\" should be a number, found the text \"loud\"; using the default"}));
}

TEST(JsonFieldReaderTest, WithoutALogFunctionProblemsAreLoggedAsWarnings) {
    const json document = {{"flag", 1}};
    engine::LogCapture log;
    // No log function is passed, so the lines go to the engine's log, where the capture made above
    // picks them up.
    JsonFieldReader reader(document, "w.json", JsonFailurePolicy::LogAndGoOn);
    EXPECT_FALSE(reader.Get("flag", false));
    EXPECT_TRUE(log.Contains("w.json: field \"flag\" should be true or false, found the number 1; using the default"));
    JsonFieldReader collecting(document, "w.json", JsonFailurePolicy::CollectEveryProblem);
    collecting.Get("flag", false);
    // Still one line after both readers have met the same bad field, so the second reader has
    // added none.
    EXPECT_EQ(log.Lines().size(), 1u) << "only the logging policy logs";
}

TEST(JsonFieldReaderTest, LongTextsAreCutInMessages) {
    // The text is cut after 35 characters and three dots mark the cut, so a huge value cannot
    // flood a message. Short texts are quoted whole.
    EXPECT_EQ(JsonFieldReader::Describe(json(std::string(100, 'a'))), "the text \"" + std::string(35, 'a') + "...\"");
    EXPECT_EQ(JsonFieldReader::Describe(json("short")), "the text \"short\"");
}

}  // namespace
