/*
 * Drives the authoring tool from a JSON layout to a scenario folder and checks both outcomes: the
 * saves load into the game's managers as laid out, or the layout is refused with a logged reason
 * and nothing is written. Bad layouts are made by changing the parsed JSON of the valid
 * kSmallLayout, so the change is what gets refused. Two tests call ScenarioLayout directly, where
 * problems come back in a list or in the log. A LogCapture is made before the call whose messages
 * it is asked for.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ai/AIManager.h"
#include "engine/core/Debug.h"
#include "flow/ScenarioDataManager.h"
#include "flow/TimeManager.h"
#include "simulation/MapManager.h"
#include "simulation/ParentsContentSettings.h"
#include "simulation/ParentsManager.h"
#include "support/HostileJson.h"
#include "tests/tools/ScenarioToolsTestSupport.h"
#include "tools/authoring/ScenarioAuthoring.h"
#include "tools/authoring/ScenarioLayout.h"
#include "tools/authoring/ScenarioWorkbench.h"

namespace {

using namespace scenariotest;
using nlohmann::json;

// Finds a node by position, since ids depend on the seed and cannot be written into a test. The
// exact float comparison works because the positions asked for are small whole numbers, which a
// float holds exactly. Null when no node stands there.
const MapNode* NodeAt(const MapManager& map, float x, float y) {
    for (const auto& node : map.MapNodesCollection()) {
        if (node->MapPostion().x == x && node->MapPostion().y == y) return node.get();
    }
    return nullptr;
}

TEST(ScenarioAuthoringTest, AnAuthoredScenarioLoadsIntoTheGameManagersAsLaidOut) {
    ToolScope scope;
    WriteText(scope / "small.json", kSmallLayout);
    ASSERT_TRUE(ScenarioAuthoring::AuthorFile(scope / "small.json", scope / "Small"));

    ScenarioWorkbench bench;
    bench.Load((scope / "Small").string());
    const ParentsManager& parents = bench.Parents();
    // Side 0 is neutral, 1 the player and 2 the computer. The assert stops the test before the
    // lines below dereference sides that are not there.
    ASSERT_EQ(parents.GetParentsIds(), (std::vector<int>{0, 1, 2}));
    const NodeParent& computer = *parents.GetParentByID(2);
    const auto* orange = ParentsContentSettings::Instance().GetParentColorByLabel("ORANGE");
    ASSERT_NE(orange, nullptr);
    EXPECT_EQ(computer.Settings().MainColor(), orange->ParentColor());
    EXPECT_EQ(computer.ModifiersValues().AvailableModes(), (std::vector<NodeModeType>{NodeModeType::DEFEND}));
    // The computer side and the neutral one carry different values, so a mix-up between sides
    // would show.
    EXPECT_EQ(computer.ModifiersValues().ChargeCapacityPerksValue().NormalValue(), -10);
    EXPECT_EQ(parents.GetParentByID(0)->ModifiersValues().ChargeCapacityPerksValue().NormalValue(), -25);

    const MapManager& map = bench.Map();
    ASSERT_EQ(map.MapNodesCollection().Size(), 7u);
    EXPECT_EQ(map.MapConnectionsCollection().Size(), 10u);
    // One expected node. The rows mix values the layout gives with defaults: the two neutral nodes
    // at x -6 hold 7 and the default 3, so a default that overwrote a given charge would fail.
    struct Expected {
        float x, y;
        int side, charge, shields;
        NodeModeType mode;
    };
    // Defaults as the editor gives them: 3 and the content's mode for neutral nodes, 10 and
    // NORMAL for owned ones.
    for (const Expected& e :
         {Expected{-12, 0, 1, 20, 0, NodeModeType::NORMAL}, Expected{-6, 4, 0, 3, 0, NodeModeType::DEFAULT},
          Expected{-6, -4, 0, 7, 0, NodeModeType::DEFAULT}, Expected{0, 0, 0, 3, 2, NodeModeType::DEFEND},
          Expected{12, 0, 2, 10, 0, NodeModeType::NORMAL}}) {
        const MapNode* node = NodeAt(map, e.x, e.y);
        ASSERT_NE(node, nullptr) << e.x << ", " << e.y;
        EXPECT_EQ(node->ParentId(), e.side) << e.x << ", " << e.y;
        EXPECT_EQ(node->Values().ChargeValue(), e.charge) << e.x << ", " << e.y;
        EXPECT_EQ(node->Values().CurrentShields(), e.shields) << e.x << ", " << e.y;
        EXPECT_EQ(node->Values().ProfileModeType(), e.mode) << e.x << ", " << e.y;
    }
    // No null check is needed: the loop above has already found both positions, and its assert
    // would have ended the test otherwise.
    EXPECT_EQ(NodeAt(map, -12, 0)->ConnectionsIds().size(), 2u);
    EXPECT_EQ(NodeAt(map, 0, 0)->ConnectionsIds().size(), 4u);

    ASSERT_EQ(bench.AI().Settings().ParentsActorsSettings().size(), 1u);
    const AISystem::AIParentSettings& ai = *bench.AI().Settings().ParentsActorsSettings().front();
    EXPECT_EQ(ai.ParentId(), 2);
    EXPECT_EQ(ai.RefreshDelayMinS(), 2.0f);
    EXPECT_EQ(ai.RefreshDelayMaxS(), 3.0f);
    EXPECT_FALSE(ai.CanBuyNodeModes());
    // Compared with a freshly made settings object and not with a number, so the test follows when
    // the default changes.
    EXPECT_EQ(ai.CheckNeighbourNeutralAIConditionValue(),
              AISystem::AIParentSettings().CheckNeighbourNeutralAIConditionValue());

    const ScenarioDataManager& rewards = bench.ScenarioData();
    EXPECT_EQ(rewards.ThreeStarRewardData().TimeThresholdMs(), 40000.0f);
    EXPECT_EQ(rewards.TwoStarRewardData().TimeThresholdMs(), 60000.0f);
    EXPECT_EQ(rewards.OneStarRewardData().TimeThresholdMs(), 90000.0f);
    EXPECT_EQ(rewards.DevTimeMs(), 30000.0f);
    // The scenario must start with its clock at zero, whatever times the rewards name.
    EXPECT_EQ(bench.Clock().CurrentMilisecondsCounter(), 0.0f);
}

TEST(ScenarioAuthoringTest, TheSameLayoutAlwaysGivesTheSameBytesAndTheSeedChoosesTheIds) {
    ToolScope scope;
    WriteText(scope / "small.json", kSmallLayout);
    json reseeded = json::parse(kSmallLayout);
    // The seed is the only difference between the two layouts, so a difference in the output comes
    // from it.
    reseeded["seed"] = 78;
    WriteText(scope / "reseeded.json", reseeded.dump());
    ASSERT_TRUE(ScenarioAuthoring::AuthorFile(scope / "small.json", scope / "First"));
    ASSERT_TRUE(ScenarioAuthoring::AuthorFile(scope / "small.json", scope / "Second"));
    ASSERT_TRUE(ScenarioAuthoring::AuthorFile(scope / "reseeded.json", scope / "Third"));
    const auto first = Tree(scope / "First");
    // The count keeps the comparison below from passing on two empty folders.
    EXPECT_EQ(first.size(), 6u);
    EXPECT_EQ(first, Tree(scope / "Second"));
    // The ids are in the map's save, so a new seed changes that file, while the rewards' save
    // holds nothing drawn from the seed and stays the same. A file missing from either tree makes
    // at() throw, which fails the test too.
    EXPECT_NE(first.at("MapManagerSave.corVane"), Tree(scope / "Third").at("MapManagerSave.corVane"));
    EXPECT_EQ(first.at("ScenarioDataManagerSave.corVane"), Tree(scope / "Third").at("ScenarioDataManagerSave.corVane"));
}

TEST(ScenarioAuthoringTest, AScenarioFolderIsReplacedWholeButAnyOtherFolderIsLeftAlone) {
    ToolScope scope;
    WriteText(scope / "small.json", kSmallLayout);
    // A leftover save that authoring does not write itself. If it survived, the folder would mix
    // two scenarios, so the count below must be exactly the six new files.
    WriteText(scope / "Scenario" / "OldManagerSave.corVane", "{}");
    ASSERT_TRUE(ScenarioAuthoring::AuthorFile(scope / "small.json", scope / "Scenario"));
    EXPECT_FALSE(fs::exists(scope / "Scenario" / "OldManagerSave.corVane"));
    EXPECT_EQ(Tree(scope / "Scenario").size(), 6u);

    WriteText(scope / "Notes" / "todo.txt", "keep me");
    engine::LogCapture log;
    EXPECT_FALSE(ScenarioAuthoring::AuthorFile(scope / "small.json", scope / "Notes"));
    EXPECT_TRUE(log.Contains("holds todo.txt, which is not a scenario file"));
    // Comparing the whole tree shows both that the note kept its text and that no save was added
    // beside it.
    EXPECT_EQ(Tree(scope / "Notes"), (std::map<std::string, std::string>{{"todo.txt", "keep me"}}));
}

// One way to spoil a layout: the name shown when the case fails, the change made to a valid
// layout, and a part of the message expected for it.
struct BadLayout {
    const char* name;
    std::function<void(json&)> change;
    const char* message;
};

// Appends a node with no side, charge or mode. Going at the end, it leaves the indices of the
// existing nodes as they are, and it is unconnected until the caller adds a line.
void AddNode(json& layout, const char* id, float x, float y) {
    layout["nodes"].push_back({{"id", id}, {"x", x}, {"y", y}});
}

TEST(ScenarioAuthoringTest, EveryBadLayoutGetsAnErrorNamingTheFileAndTheFieldAndWritesNothing) {
    // Indices in the messages count from 0, so nodes[6] is the last of the seven nodes. The
    // thresholds case sets 90000 against 60000 and 90000: the first comparison fails, the second
    // holds.
    const std::vector<BadLayout> cases = {
        {"unknown field", [](json& l) { l["colour"] = "red"; }, "field \"colour\" is not a known field"},
        {"missing rewards", [](json& l) { l.erase("rewards"); }, "field \"rewards\" is missing"},
        {"text for a number", [](json& l) { l["nodes"][0]["x"] = "left"; },
         "field \"nodes[0].x\" should be a number, found the text \"left\""},
        {"thresholds out of order", [](json& l) { l["rewards"]["threeStarsMs"] = 90000; },
         "threeStarsMs (90000) <= twoStarsMs (60000) <= oneStarMs (90000)"},
        {"sides out of order", [](json& l) { l["sides"][0]["id"] = 3; }, "field \"sides[0].id\" is 3"},
        {"unknown AI setting", [](json& l) { l["sides"][0]["ai"]["delay"] = 1; },
         "field \"sides[0].ai.delay\" is not a known field"},
        {"delays the wrong way round", [](json& l) { l["sides"][0]["ai"]["refreshDelayMaxS"] = 1; },
         "field \"sides[0].ai.refreshDelayMaxS\" (1) should not be below refreshDelayMinS (2)"},
        {"unknown colour", [](json& l) { l["sides"][0]["color"] = "PINK"; },
         "field \"sides[0].color\" is \"PINK\", which the palette"},
        {"side not in the layout", [](json& l) { l["nodes"][6]["side"] = 3; }, "field \"nodes[6].side\" is 3"},
        {"player without nodes", [](json& l) { l["nodes"][0]["side"] = 0; }, "gives the player (side 1) no node"},
        {"label used twice", [](json& l) { l["nodes"][2]["id"] = "N1"; }, "field \"nodes[2].id\" \"N1\" is used"},
        {"unknown mode name", [](json& l) { l["nodes"][3]["mode"] = "SHIELD"; },
         "field \"nodes[3].mode\" is \"SHIELD\", not a node mode"},
        {"charge above the limit", [](json& l) { l["nodes"][0]["charge"] = 60; },
         "field \"nodes[0].charge\" is 60, above the 50"},
        {"connection to an unknown node",
         [](json& l) {
             l["connections"].push_back({"P1", "Z9"});
         },
         "names the node \"Z9\", which the layout does not have"},
        {"connection to itself",
         [](json& l) {
             l["connections"].push_back({"P1", "P1"});
         },
         "joins the node \"P1\" to itself"},
        {"connection twice, reversed",
         [](json& l) {
             // The layout already joins P1 to N1; naming the ends the other way round must still
             // count as the same connection.
             l["connections"].push_back({"N1", "P1"});
         },
         "joins \"N1\" and \"P1\" again"},
        {"not a pair", [](json& l) { l["connections"].push_back({"P1"}); }, "should be a pair of node labels"},
        {"nodes too close",
         [](json& l) {
             // The player's node stands at (-12, 0), so N1 at (-10, 1) is about 2.2 away, less
             // than the 3 required.
             l["nodes"][1]["x"] = -10;
             l["nodes"][1]["y"] = 1;
         },
         "nodes stand at least 3 apart"},
        {"outside the frame", [](json& l) { l["nodes"][6]["x"] = 30; }, "lies outside the map frame"},
        {"line over a node",
         [](json& l) {
             // Both labels exist and the pair is new, so only the course of the line is at fault.
             l["connections"].push_back({"N1", "N5"});
         },
         "passes over the node \"N3\""},
        {"crossing lines",
         [](json& l) {
             // The two nodes stand above and below the map at x -3, so the line between them runs
             // straight down through the connections there.
             AddNode(l, "X1", -3, 8);
             AddNode(l, "X2", -3, -8);
             l["connections"].push_back({"X1", "X2"});
             // Ties the new pair to the rest of the map; otherwise both nodes would also be
             // unreachable.
             l["connections"].push_back({"X1", "N1"});
         },
         "crosses connections"},
        {"unreachable node", [](json& l) { AddNode(l, "X1", 0, 10); }, "(\"X1\") cannot be reached from \"P1\""},
    };
    for (const BadLayout& bad : cases) {
        SCOPED_TRACE(bad.name);
        // A fresh folder and a fresh layout for each case, so that neither an earlier change nor
        // an earlier output can affect the checks.
        ToolScope scope;
        json layout = json::parse(kSmallLayout);
        bad.change(layout);
        const fs::path file = scope / "bad.json";
        WriteText(file, layout.dump(2));
        engine::LogCapture log;
        EXPECT_FALSE(ScenarioAuthoring::AuthorFile(file, scope / "Out"));
        const std::string prefix = "Layout " + file.string() + ": ";
        // The file's name must open the line and the reason must stand in that same line. Other
        // lines are allowed, as one change may cause more than one message.
        EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [&](const std::string& line) {
            return line.rfind(prefix, 0) == 0 && line.find(bad.message) != std::string::npos;
        })) << ::testing::PrintToString(log.Lines());
        EXPECT_TRUE(log.Contains("nothing written"));
        EXPECT_FALSE(fs::exists(scope / "Out"));
    }
}

// One pass reports every field problem, in the order of the file; the map checks wait for sound fields.
TEST(ScenarioAuthoringTest, EveryProblemOfALayoutIsReportedInOnePass) {
    json layout = json::parse(kSmallLayout);
    layout["sides"][0]["ai"]["delay"] = 1;
    layout["nodes"][0]["x"] = "left";
    // N1 on top of N2: a map problem, not reported while fields are bad.
    layout["nodes"][1]["y"] = -4;
    // The layout has ten connections, so the added one is reported as connections[10].
    layout["connections"].push_back({"P1", "Z9"});
    layout["colour"] = "red";
    // Parse adds to the list it is given, so the entry already there must stay, and stay first.
    std::vector<std::string> problems = {"an earlier problem"};
    EXPECT_FALSE(ScenarioLayout::Parse(layout, problems).has_value());
    const std::vector<std::string> expected = {
        "an earlier problem",
        "field \"sides[0].ai.delay\" is not a known field (known: refreshDelayMinS, refreshDelayMaxS, "
        "targetChargeOverflowPercent, checkNestedNodes, canBuyNodeModes, checkNeighbourNeutralAIConditionValue, "
        "checkNeighbourOccupatedAIConditionValue, checkNeighbourParentIsSmallerAIConditionValue, "
        "checkCanReatakeWithAllyAIConditionValue, checkCanRetakeTargetAIConditionValue, "
        "checkNodeWithBiggestChargeAIConditionValue, checkNodeIncreaseAttackPotentialAIConditionValue)",
        "field \"nodes[0].x\" should be a number, found the text \"left\"",
        "field \"connections[10]\" names the node \"Z9\", which the layout does not have",
        "field \"colour\" is not a known field (known: description, seed, rewards, neutral, sides, nodes, "
        "connections)",
    };
    // Compares the whole list, so an extra problem fails as well as a missing one. The unknown
    // top-level field comes last, after the problems found inside the known fields.
    EXPECT_EQ(problems, expected);
}

TEST(ScenarioAuthoringTest, AFileThatIsNoLayoutIsRefusedWithItsName) {
    ToolScope scope;
    WriteText(scope / "broken.json", "{\"nodes\": [");
    engine::LogCapture log;
    EXPECT_FALSE(ScenarioAuthoring::AuthorFile(scope / "broken.json", scope / "Out"));
    EXPECT_TRUE(log.Contains("Layout " + (scope / "broken.json").string() + ": is not valid JSON"));
    // This file was never written. One capture serves both refusals because each message carries
    // its own file name.
    EXPECT_FALSE(ScenarioAuthoring::AuthorFile(scope / "missing.json", scope / "Out"));
    EXPECT_TRUE(log.Contains("Layout " + (scope / "missing.json").string() + ": cannot be read"));
    EXPECT_FALSE(fs::exists(scope / "Out"));
}

// A layout that cannot be read, or holds a number no field of it can take, is refused with the
// reason and the file named.
TEST(ScenarioLayoutTest, HostileTextsAreRefusedAndNamed) {
    ScratchFolder scope;
    const json::json_pointer fields[] = {json::json_pointer("/seed"), json::json_pointer("/nodes/0/charge")};
    for (const json::json_pointer& field : fields) {
        for (const hostilejson::Value& value : hostilejson::Values()) {
            SCOPED_TRACE(field.to_string() + ": " + value.name);
            json layout = json::parse(kSmallLayout);
            // A parsed JSON value cannot hold texts such as 1e999 or broken UTF-8, so a marker
            // takes the field's place and is swapped for the raw text after the dump.
            layout[field] = "HOSTILE";
            std::string text = layout.dump();
            // The 9 characters replaced are the seven letters and their two quotes; leaving the
            // quotes would turn each hostile value into an ordinary string.
            text.replace(text.find("\"HOSTILE\""), 9, value.text);
            const fs::path file = scope / "hostile.json";
            WriteText(file, text);
            // A new capture for each value: the file name is the same every time, so a message
            // left from an earlier value would satisfy the check below.
            engine::LogCapture log;
            EXPECT_FALSE(ScenarioLayout::Read(file).has_value());
            // The first logged line is shown on failure, with a guard because the log may be empty
            // then.
            EXPECT_TRUE(log.Contains("Layout " + file.string())) << (log.Lines().empty() ? "" : log.Lines()[0]);
        }
    }
}

}  // namespace
