/*
 * Checks the scenario validator by authoring one valid folder for each test, damaging its save
 * files and looking for the expected problem text. Problems are read in two ways: from the Result
 * that ScenarioValidator::Validate returns, and from the report and exit code of the validate
 * command. Many damages break an agreement between entries or files, such as a node's side id
 * against the list of sides, while the JSON itself stays readable. An oversized folder and a
 * nonexistent one must yield exactly one problem each.
 */
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/tools/ScenarioToolsTestSupport.h"
#include "tools/authoring/ScenarioAuthoring.h"
#include "tools/authoring/ScenarioCommands.h"
#include "tools/authoring/ScenarioValidator.h"

namespace {

using namespace scenariotest;
using nlohmann::json;

// Rewrites the "data" of one memento file of the folder.
void EditMemento(const fs::path& folder, const char* file, const std::function<void(json&)>& change) {
    // The change is made in place through a reference and the whole document is written back, so
    // the fields beside "data" keep their values.
    json document = json::parse(ReadText(folder / file));
    change(document["data"]);
    WriteText(folder / file, document.dump(2));
}

// The index is the position in the saved array, not the node's id. The returned reference points
// into the given JSON, so assigning to it edits the document.
json& Node(json& map, int index) { return map["mapNodesSave"][static_cast<std::size_t>(index)]; }
json& Connection(json& map, int index) { return map["mapConnectionsSave"][static_cast<std::size_t>(index)]; }

// One row of the damage table: apply breaks a copy of the valid folder, and line is a fragment
// that must appear among the problems, not their full text.
struct Damage {
    const char* name;
    std::function<void(const fs::path& folder)> apply;
    const char* line;
};

class ScenarioValidatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteText(scope / "small.json", kSmallLayout);
        ASSERT_TRUE(ScenarioAuthoring::AuthorFile(scope / "small.json", folder));
    }

    // The validate command's report and exit code.
    int RunValidate(std::string& report) const {
        std::ostringstream out;
        const int code = ScenarioCommands::Validate().handler({folder.string()}, out);
        report = out.str();
        return code;
    }

    // Must stay declared before folder, whose initializer uses it, because members are initialized
    // in declaration order.
    ToolScope scope;
    fs::path folder = scope / "Small";
};

TEST_F(ScenarioValidatorTest, AnAuthoredScenarioIsOk) {
    const ScenarioValidator::Result result = ScenarioValidator::Validate(folder);
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // reached for an OK result.
    EXPECT_TRUE(result.Ok()) << result.problems.front().Text();
    // The layout lists one side, id 2; the player and the neutral nodes add nothing to this count.
    EXPECT_EQ(result.computerSides, 1);
    EXPECT_EQ(result.nodes, 7);
    EXPECT_EQ(result.connections, 10);
    std::string report;
    EXPECT_EQ(RunValidate(report), 0);
    EXPECT_EQ(report, "OK " + folder.string() + ": 1 computer side, 7 nodes, 10 connections\n");
}

TEST_F(ScenarioValidatorTest, EachKindOfProblemIsReportedWithItsFileAndExitsOne) {
    const std::vector<Damage> damages = {
        {"damaged file", [](const fs::path& f) { WriteText(f / "MapManagerSave.corVane", "{\"format\": \"corvane"); },
         "MapManagerSave.corVane: cannot be read: the file is not valid JSON"},
        {"missing file", [](const fs::path& f) { fs::remove(f / "AIManagerSave.corVane"); },
         "AIManagerSave.corVane: is missing"},
        {"memento of another type",
         [](const fs::path& f) {
             // The copied file is valid JSON, so the refusal has to come from the memento's type.
             fs::copy_file(f / "TimeManagerSave.corVane", f / "CameraManagerSave.corVane",
                           fs::copy_options::overwrite_existing);
         },
         "CameraManagerSave.corVane: cannot be read: the memento is a TimeManagerMemento"},
        {"node of a missing side",
         [](const fs::path& f) {
             EditMemento(f, "MapManagerSave.corVane", [](json& m) { Node(m, 0)["parentId"] = 9; });
         },
         "belongs to side 9, which ParentsManagerSave.corVane does not have"},
        {"connection to a missing node",
         [](const fs::path& f) {
             EditMemento(f, "MapManagerSave.corVane", [](json& m) { Connection(m, 0)["firstNodeId"] = 12345; });
         },
         "joins node 12345, which the map does not have"},
        {"duplicate connection, reversed",
         [](const fs::path& f) {
             EditMemento(f, "MapManagerSave.corVane", [](json& m) {
                 // The copy swaps the ends and gets the new id 99, so comparing ids or ordered
                 // pairs would miss the duplicate.
                 json copy = Connection(m, 0);
                 std::swap(copy["firstNodeId"], copy["secondNodeId"]);
                 copy["id"] = 99;
                 m["mapConnectionsSave"].push_back(copy);
             });
         },
         "connection 99 joins nodes"},
        {"connection from a node to itself",
         [](const fs::path& f) {
             EditMemento(f, "MapManagerSave.corVane",
                         [](json& m) { Connection(m, 0)["secondNodeId"] = Connection(m, 0)["firstNodeId"]; });
         },
         "to itself"},
        {"node mode without a profile",
         [](const fs::path& f) {
             EditMemento(f, "MapManagerSave.corVane", [](json& m) { Node(m, 0)["values"]["profileModeType"] = 42; });
         },
         "is in the mode 42 (no such mode), which has no profile in NodeContentSettings"},
        {"side's mode without a profile",
         [](const fs::path& f) {
             EditMemento(f, "ParentsManagerSave.corVane",
                         [](json& p) { p["parentsCollectionSaved"][2]["modifiersValues"]["availableModes"] = {42}; });
         },
         "ParentsManagerSave.corVane: side 2 may buy the mode 42 (no such mode)"},
        {"node missing from its side's list",
         [](const fs::path& f) {
             // The map still gives the node to side 1, so the two files now disagree.
             EditMemento(f, "ParentsManagerSave.corVane",
                         [](json& p) { p["parentsCollectionSaved"][1]["nodesIdCollection"] = json::array(); });
         },
         "belongs to side 1, but ParentsManagerSave.corVane does not list it for that side"},
        {"no player side",
         [](const fs::path& f) {
             EditMemento(f, "ParentsManagerSave.corVane",
                         [](json& p) { p["parentsCollectionSaved"][1]["parentId"] = 5; });
         },
         "ParentsManagerSave.corVane: has no player side (id 1)"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Each case damages a fresh copy, so the authored folder stays intact and damages do not
        // add up.
        ToolScope caseScope;
        const fs::path broken = caseScope / "Broken";
        fs::copy(folder, broken);
        damage.apply(broken);
        const ScenarioValidator::Result result = ScenarioValidator::Validate(broken);
        std::string all;
        // One damage may break several rules: renumbering side 1 to 5 also leaves the player's
        // node pointing at a side that is gone. The texts are therefore joined and searched.
        for (const auto& problem : result.problems) all += problem.Text() + "\n";
        EXPECT_NE(all.find(damage.line), std::string::npos) << all;

        std::ostringstream out;
        EXPECT_EQ(ScenarioCommands::Validate().handler({broken.string()}, out), 1);
        EXPECT_NE(out.str().find(broken.string() + "/"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find(damage.line), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("FAILED " + broken.string()), std::string::npos) << out.str();
    }
}

TEST_F(ScenarioValidatorTest, EveryProblemOfAFolderIsReportedNotOnlyTheFirst) {
    // Three unrelated faults in one folder: the missing file must not stop the map checks, and the
    // bad node must not hide the bad connection.
    fs::remove(folder / "TimeManagerSave.corVane");
    EditMemento(folder, "MapManagerSave.corVane", [](json& m) {
        Node(m, 1)["parentId"] = 9;
        Connection(m, 2)["secondNodeId"] = 777;
    });
    const ScenarioValidator::Result result = ScenarioValidator::Validate(folder);
    std::string all;
    for (const auto& problem : result.problems) all += problem.Text() + "\n";
    for (const char* expected : {"TimeManagerSave.corVane: is missing", "belongs to side 9", "joins node 777"}) {
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
    }
}

// A folder larger than the game takes is refused as the game refuses it, without being read.
TEST_F(ScenarioValidatorTest, AnOversizedFolderIsOneProblemAndIsNotRead) {
    // 64 * 1024 * 1024 + 1 = 67108865, one byte above the limit.
    fs::resize_file(folder / "CameraManagerSave.corVane", std::uintmax_t{64} * 1024 * 1024 + 1);
    const ScenarioValidator::Result result = ScenarioValidator::Validate(folder);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems.front().Text(),
              "is refused: its file CameraManagerSave.corVane holds 67108865 bytes, above the limit of 67108864 bytes "
              "(64 MiB) per file");
    // The map file is still intact and would give 7 nodes if it were read.
    EXPECT_EQ(result.nodes, 0) << "nothing is read";
}

TEST_F(ScenarioValidatorTest, AFolderThatDoesNotExistIsOneProblem) {
    const ScenarioValidator::Result result = ScenarioValidator::Validate(scope / "Nowhere");
    // The folder as a whole is one problem, not one for each file it lacks.
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems.front().Text(), "is not a scenario folder");
}

}  // namespace
