/*
 * Tests the checks that decide whether a scenario folder may be played: the size of its files and
 * map, and whether its battle could ever end. The size tests write real files into a scratch
 * folder and pass their paths to the check, while the memento test parses the same generated map
 * text and meets the limits there. The battle tests build a small battle, carry its sides and map
 * through JSON and judge the mementos read back. From the check, an empty optional means the
 * folder is let through and a string gives the reason for refusal.
 */
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/MementoReader.h"
#include "engine/files/AtomicFile.h"
#include "scenarios/ScenarioFolderCheck.h"
#include "simulation/MapManagerMemento.h"
#include "support/BattleFixture.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// A map memento file whose lists hold this many empty records: enough for counting.
std::string MapFileWith(int nodes, int connections) {
    // The first connection carries two nested records and the others carry none, so a counter that
    // took nested objects for connections would show up: 40000 connections would count as 40002
    // and the case at the limits would be refused. Zero for either number gives an empty list.
    std::string text =
        R"({"format": "corvane-memento", "version": 1, "type": "MapManagerMemento", "data": {"mapNodesSave": [)";
    for (int i = 0; i < nodes; ++i) text += i == 0 ? "{}" : ", {}";
    text += R"(], "mapConnectionsSave": [)";
    for (int i = 0; i < connections; ++i)
        text += i == 0 ? R"({"chargesCollection": [{}, {}]})" : R"(, {"chargesCollection": []})";
    text += "]}}\n";
    return text;
}

struct SizeCase {
    const char* name;
    int nodes;
    int connections;
    // A fragment of the refusal, or none for a folder that is let through.
    std::optional<std::string> refusal;
};

// GoogleTest finds this overload through the argument's type and prints the case's name instead of
// the raw bytes of the struct.
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class ScenarioSizeTest : public ::testing::TestWithParam<SizeCase> {};

// The map is counted as it streams by: at the limits it passes, one past either it is refused.
TEST_P(ScenarioSizeTest, AMapAboveTheNodeOrConnectionLimitIsRefused) {
    ScratchFolder folder;
    const fs::path map = folder / "MapManagerSave.corVane";
    ASSERT_TRUE(engine::AtomicFile::Write(map, MapFileWith(GetParam().nodes, GetParam().connections)));
    const std::optional<std::string> refusal = ScenarioFolderCheck::SizeRefusal(folder.Path().string(), map.string());
    if (!GetParam().refusal) {
        // The streamed text is evaluated only when the expectation fails, which is when a refusal
        // exists, so an empty optional is not dereferenced here.
        EXPECT_FALSE(refusal) << *refusal;
        return;
    }
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find(*GetParam().refusal), std::string::npos) << *refusal;
}

// Both limits are inclusive: 10000 nodes with 40000 connections pass together, 10001 nodes or
// 40001 connections do not. Each refused case keeps the other list far below its limit, so the
// reason can come from one list alone. The case names become part of the test names and must stay
// unique.
INSTANTIATE_TEST_SUITE_P(
    Limits, ScenarioSizeTest,
    ::testing::Values(SizeCase{"Small", 40, 90, std::nullopt},
                      SizeCase{"AtTheLimits", MapManagerMemento::MAX_NODES, MapManagerMemento::MAX_CONNECTIONS,
                               std::nullopt},
                      SizeCase{"OneNodeTooMany", MapManagerMemento::MAX_NODES + 1, 0,
                               "its map MapManagerSave.corVane holds more than 10000 nodes, the most a map may hold"},
                      SizeCase{"OneConnectionTooMany", 2, MapManagerMemento::MAX_CONNECTIONS + 1,
                               "holds more than 40000 connections, the most a map may hold"}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(ScenarioFolderCheckTest, AFileAboveTheByteLimitIsRefusedByItsName) {
    ScratchFolder folder;
    const fs::path big = folder / "CameraManagerSave.corVane";
    ASSERT_TRUE(engine::AtomicFile::Write(big, "{}"));
    // Sparse: the size is what is checked, nothing is read.
    fs::resize_file(big, ScenarioFolderCheck::MAX_FILE_BYTES + 1);
    const std::optional<std::string> refusal = ScenarioFolderCheck::SizeRefusal(folder.Path().string(), "");
    ASSERT_TRUE(refusal);
    // The limit is 64 * 1024 * 1024 = 67108864 bytes, so one byte more gives the 67108865 in the
    // message.
    EXPECT_EQ(*refusal,
              "its file CameraManagerSave.corVane holds 67108865 bytes, above the limit of 67108864 bytes (64 MiB) "
              "per file");
    // Shrinking the same file by that one byte lets the folder through, which shows that a file of
    // exactly the limit is allowed.
    fs::resize_file(big, ScenarioFolderCheck::MAX_FILE_BYTES);
    EXPECT_FALSE(ScenarioFolderCheck::SizeRefusal(folder.Path().string(), ""));
}

// The memento itself refuses a list above its limit before it builds a single node.
TEST(ScenarioFolderCheckTest, AMapMementoAboveTheLimitsReadsAsNoneWithTheReason) {
    for (const auto& [nodes, connections, why] :
         {std::tuple{MapManagerMemento::MAX_NODES + 1, 0, "holds 10001 nodes, above the limit of 10000"},
          std::tuple{0, MapManagerMemento::MAX_CONNECTIONS + 1, "holds 40001 connections, above the limit of 40000"}}) {
        const nlohmann::json document = nlohmann::json::parse(MapFileWith(nodes, connections));
        // The reader gets the inner data object, not the envelope with the format and version
        // around it.
        SaveLoadSystem::MementoReader reader(document["data"]);
        MapManagerMemento memento;
        EXPECT_FALSE(memento.FromJson(reader));
        // This counts for the first tuple, where 10001 nodes were offered; the second tuple offers
        // none.
        EXPECT_TRUE(memento.MapNodesSave().empty());
        EXPECT_NE(reader.Why().find(why), std::string::npos) << reader.Why();
    }
}

struct BattleCase {
    const char* name;
    // Owners of the map's two nodes, and the side of one packet in flight (0: none).
    int firstOwner;
    int secondOwner;
    int packetSide;
    std::optional<std::string> refusal;
};

void PrintTo(const BattleCase& c, std::ostream* out) { *out << c.name; }

class ScenarioBattleRefusalTest : public ::testing::TestWithParam<BattleCase> {};

// A battle that could never end is refused: the player, or every computer side, has nothing
// on the map; a packet in flight keeps its side in play.
TEST_P(ScenarioBattleRefusalTest, ABattleThatCouldNeverEndIsRefused) {
    const BattleCase& c = GetParam();
    BattleFixture battle(1);
    const int a = battle.AddNode(c.firstOwner, 0, 0, 20);
    const int b = battle.AddNode(c.secondOwner, 8, 0, 20);
    battle.Connect(a, b);
    if (c.packetSide != 0) {
        // The sender belongs to the packet's side only until the charge has left, then goes over
        // to side 0. The side is then left with its packet and no node. Changing the owner first,
        // or not at all, would no longer test the packet alone.
        const int sender = battle.AddNode(c.packetSide, 0, 8, 20);
        battle.Connect(sender, a);
        battle.map->SendChargeBetweenNodes(battle.Node(sender), battle.Node(a), 0.5f);
        battle.map->ChangeNodeParent(battle.Node(sender), battle.Parent(0));
    }
    // The check works on mementos, so the live battle is turned into JSON and read back.
    nlohmann::json parentsJson = battle.parents->CreateMemento().ToJson();
    nlohmann::json mapJson = battle.map->CreateMemento().ToJson();
    SaveLoadSystem::MementoReader parentsReader(parentsJson);
    SaveLoadSystem::MementoReader mapReader(mapJson);
    ParentsManagerMemento parents;
    MapManagerMemento map;
    ASSERT_TRUE(parents.FromJson(parentsReader) && map.FromJson(mapReader));
    const std::optional<std::string> refusal = ScenarioFolderCheck::BattleRefusal(parents, map);
    // Compares whole optionals: the reason must match word for word, and a battle let through must
    // give none.
    EXPECT_EQ(refusal, c.refusal);
}

// Side 1 is the player, 2 a computer side, and nodes of 0 count for neither. With both sides
// absent, the player's reason is the one expected.
INSTANTIATE_TEST_SUITE_P(Sides, ScenarioBattleRefusalTest,
                         ::testing::Values(BattleCase{"PlayerAndComputer", 1, 2, 0, std::nullopt},
                                           BattleCase{"NoPlayerNode", 0, 2, 0, "the player has no node on its map"},
                                           BattleCase{"NoComputerNode", 1, 0, 0,
                                                      "no computer side has a node on its map"},
                                           BattleCase{"EmptyOfSides", 0, 0, 0, "the player has no node on its map"},
                                           BattleCase{"ThePlayersPacketInFlight", 0, 2, 1, std::nullopt}),
                         [](const ::testing::TestParamInfo<BattleCase>& info) { return std::string(info.param.name); });

}  // namespace
