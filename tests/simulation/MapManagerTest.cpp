/*
 * Drives the map manager through its tick, sending, deletion, editor changes and saving, and
 * checks the nodes, lines and packets left behind. A test usually builds a BattleFixture, adds
 * nodes, joins them with Connect, calls StartBattle, acts through battle.map and then reads the
 * state back. AddNode returns the position that battle.Node takes, so these numbers shift once a
 * node is deleted or skipped, while a NodeId stays with its node. Parents and map are reloaded
 * together, because a node needs its owner and a line needs both of its ends.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Debug.h"
#include "flow/SaveLoadManager.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/ValuesSystem/ModifiersUtils.h"
#include "support/BattleFixture.h"
#include "support/ScratchFolder.h"

namespace {

// Growth and packet movement hang on the same gate: the scene must be GAME and the clock query
// must answer true. Sending half of 20 leaves 10 in the first node; an open gate adds one growth
// step for 11, a closed one leaves it at 10.
TEST(MapManagerTest, TheTickRunsOnlyInTheGameSceneWhileTheClockCounts) {
    struct Case {
        SceneLabel scene;
        bool clock;
        bool wantMoves;
    };
    const Case cases[] = {{SceneLabel::GAME, true, true},
                          {SceneLabel::GAME, false, false},
                          {SceneLabel::MAIN_MENU, true, false},
                          {SceneLabel::SCENARIO_EDITOR, true, false},
                          {SceneLabel::NO_SET, true, false}};
    for (const Case& c : cases) {
        BattleFixture battle;
        const int a = battle.AddNode(2, 0, 0, 20);
        const int b = battle.AddNode(3, 30, 0, 20);  // far enough that the packet is still flying
        battle.Connect(a, b);
        battle.StartBattle();
        battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(b), 0.5f);
        // Scene and clock are set after the send, so each row has a packet in flight and a closed
        // gate shows as a packet that stands still rather than one that is missing.
        battle.map->SetActualScene(c.scene);
        // The lambda holds a reference to the row, so the row has to outlive the battle, as it
        // does within one pass of the loop.
        battle.map->SetTimeCountingQuery([&c] { return c.clock; });
        battle.Frames(150);  // 2.5 s: one growth step of 2 s
        const ConnectionCharge& packet = battle.map->MapConnectionsCollection()[0].ChargesCollection()[0];
        // The line runs along x from 0 to 30, so a packet that has moved has a positive x and one
        // that has not is still at 0.
        EXPECT_EQ(packet.MapPosition().x > 0.0f, c.wantMoves) << static_cast<int>(c.scene);
        EXPECT_EQ(battle.Node(a).Values().ChargeValue(), c.wantMoves ? 11 : 10);
    }
}

// Two truncations are in play. The share is cut to whole units first: 1 x 0.5 gives 0, so the node
// keeps its 1. The attack modifier then scales what was taken: 1 x (1 - 0.5) also gives 0, but by
// then the unit has left the node, so that row expects a charge of 0 and still no packet.
TEST(MapManagerTest, SendingTakesNothingWithoutAConnectionOrAWholeUnit) {
    struct Case {
        const char* name;
        bool connected;
        int charge;
        float factor;
        float attackPercent;
        int wantCharge;
        int wantPackets;
    };
    const Case cases[] = {
        {"no connection", false, 20, 1.0f, 0.0f, 20, 0},
        {"half of one", true, 1, 0.5f, 0.0f, 1, 0},
        {"a weak attack truncates to nothing", true, 1, 1.0f, -50.0f, 0, 0},
        {"a whole send", true, 20, 0.5f, 0.0f, 10, 1},
    };
    for (const Case& c : cases) {
        BattleFixture battle;
        const int a = battle.AddNode(2, 0, 0, c.charge);
        const int b = battle.AddNode(3, 8, 0, 20);
        if (c.connected) battle.Connect(a, b);
        battle.StartBattle();
        // The ends have different owners, so the attack modifier counts for this send; between
        // allies the packet would leave unscaled. With 0 percent the factor stays 1, which lets
        // the other rows share the same setup.
        battle.Node(a).Values().ValuesModifiers().AttackChargeValueModifier().AddModsModifier(
            FernDock::Scripts::ValuesSystem::ModifiersUtils::GetFloatPercentModifier(c.attackPercent, 5));
        battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(b), c.factor);
        EXPECT_EQ(battle.Node(a).Values().ChargeValue(), c.wantCharge) << c.name;
        EXPECT_EQ(battle.ChargesInFlight(), c.wantPackets) << c.name;
    }
}

TEST(MapManagerTest, TheSendShareIsAPercentage) {
    BattleFixture battle;
    const int a = battle.AddNode(2, 0, 0, 40);
    const int b = battle.AddNode(2, 8, 0, 20);
    battle.Connect(a, b);
    battle.StartBattle();
    // The share is on a scale of 100 here, unlike the factor of SendChargeBetweenNodes, where 0.5
    // means half: 25 percent of 40 is 10, so 30 stays behind.
    battle.map->SetChargePercentFactor(25.0f);
    battle.map->SendChargeBetweenNodesWithFactor(battle.Node(a), battle.Node(b));
    EXPECT_EQ(battle.Node(a).Values().ChargeValue(), 30);
}

TEST(MapManagerTest, ANodeWithoutItsParentIsSkippedAndItsConnectionsDropped) {
    BattleFixture battle;
    const int kept = battle.AddNode(2, 0, 0);
    const int orphan = battle.AddNode(3, 4, 0);
    const int other = battle.AddNode(2, 0, 4);
    battle.Connect(kept, orphan);
    battle.Connect(kept, other);
    // The node id and the line id are read before the reload, because afterwards the same
    // positions hold a different node and a different line.
    const int orphanId = battle.Node(orphan).NodeId();
    const int droppedLine = battle.map->MapConnectionsCollection()[0].ID();
    nlohmann::json parentsSaved = battle.parents->CreateMemento().ToJson();
    // Erasing from a JSON array goes by position, so this relies on parent 3 being saved at index
    // 3. The map data is left as it was and still names that parent.
    parentsSaved["parentsCollectionSaved"].erase(3);  // parent 3 is gone from the scenario
    nlohmann::json mapSaved = battle.map->CreateMemento().ToJson();

    // The capture has to exist before the reload, since both messages are logged while the map is
    // rebuilt. The Polish text says that there is no parent with that ID.
    engine::LogCapture log;
    battle.ReloadFrom(parentsSaved, mapSaved);
    EXPECT_TRUE(log.Contains("Brak rodzica o ID: 3"));
    EXPECT_TRUE(log.Contains(std::to_string(droppedLine)));
    // An ASSERT, because positions 0 and 1 are read below. With the orphan skipped they now stand
    // for the kept node and the other one.
    ASSERT_EQ(battle.NodeCount(), 2);
    EXPECT_EQ(battle.map->GetNodeByID(orphanId), nullptr);
    ASSERT_EQ(battle.map->MapConnectionsCollection().Size(), 1u);
    EXPECT_EQ(battle.Node(0).ConnectionsIds().size(), 1u) << "the dropped line's id is gone from the survivor";
    EXPECT_EQ(battle.Node(0).ConnectionsReference().size(), 1u);
    // The addresses are compared, so the neighbour must be the very node in the rebuilt collection
    // and not a leftover from before the reload.
    EXPECT_EQ(battle.Node(0).GetNeighborsNodes()[0], &battle.Node(1));
}

// Counts the refreshes of the effect it is installed on.
class CountingEffect : public NodeModeEffectBase {
public:
    // Keeps a pointer to the caller's counter, so the counter must still be alive whenever the
    // effect is refreshed.
    explicit CountingEffect(int& refreshes) : refreshes_(&refreshes) {}
    // Counts first and then hands on to the base, so the node is still refreshed the way a plain
    // effect would do it.
    void Refresh(MapNode& target) override {
        ++*refreshes_;
        NodeModeEffectBase::Refresh(target);
    }

private:
    int* refreshes_;
};

// The neighbours belong to owners 2, 3 and 0, so the refresh is shown not to depend on whose node
// it is. The node taken has no charge, so a packet of 1 from parent 2 takes it and leaves 1
// inside.
TEST(MapManagerTest, ATakeoverRefreshesEveryNeighboursEffectOnce) {
    BattleFixture battle;
    const int taken = battle.AddNode(3, 0, 0, 0);
    const int neighbours[] = {battle.AddNode(2, 4, 0), battle.AddNode(3, -4, 0), battle.AddNode(0, 0, 4)};
    const int stranger = battle.AddNode(2, 9, 9);
    for (int n : neighbours) battle.Connect(taken, n);
    battle.StartBattle();
    int refreshes[4] = {};
    for (int i = 0; i < 3; ++i)
        battle.Node(neighbours[i]).ChangeModeEffect(std::make_unique<CountingEffect>(refreshes[i]));
    // The stranger has no line to the taken node. Its count of 0 also shows that installing an
    // effect does not refresh it, so the single refresh of each neighbour comes from the takeover.
    battle.Node(stranger).ChangeModeEffect(std::make_unique<CountingEffect>(refreshes[3]));
    battle.Node(taken).CheckChargeCollide(1, 2);
    EXPECT_EQ(battle.Node(taken).ParentId(), 2);
    EXPECT_EQ(battle.Node(taken).Values().ChargeValue(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(refreshes[i], 1) << i;
    EXPECT_EQ(refreshes[3], 0);
}

// Five nodes and four lines go in. Deleting the hub must take its three lines and their ids at the
// far ends, and leave the line between the first end and the spare alone.
TEST(MapManagerTest, DeletingANodeTakesItsConnectionsAndTheirIdsAtTheOtherEnds) {
    BattleFixture battle;
    const int hub = battle.AddNode(2, 0, 0);
    const int ends[] = {battle.AddNode(2, 4, 0), battle.AddNode(3, -4, 0), battle.AddNode(0, 0, 4)};
    const int spare = battle.AddNode(3, 9, 9);
    for (int e : ends) battle.Connect(hub, e);
    battle.Connect(ends[0], spare);
    battle.StartBattle();
    // Read before the deletion: afterwards position 0 belongs to the first end, and the later
    // checks on positions 0 to 2 look at the three ends.
    const int hubId = battle.Node(hub).NodeId();
    int deleted = 0;
    battle.map->OnMapNodeDeleted.Subscribe([&] { ++deleted; });
    battle.map->DeleteMapNodeByID(hubId);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(battle.map->GetNodeByID(hubId), nullptr);
    EXPECT_EQ(battle.map->MapConnectionsCollection().Size(), 1u);
    // Parent 2 owned the hub and the first end, so one id left shows that the deletion also
    // reached the owner's list.
    EXPECT_EQ(battle.Parent(2).NodesIdCollection().size(), 1u);
    ASSERT_EQ(battle.NodeCount(), 4);
    EXPECT_EQ(battle.Node(0).ConnectionsIds().size(), 1u);  // the first end keeps its line to the spare
    EXPECT_TRUE(battle.Node(1).ConnectionsIds().empty());
    EXPECT_TRUE(battle.Node(2).ConnectionsIds().empty());
    battle.map->DeleteMapNodeByID(12345);
    EXPECT_EQ(deleted, 2) << "raised even when no node had the id";
}

// Coordinates such as 0.1f and 7.3f have no exact binary form, so equal text after the reload
// shows that floats survive the trip without drifting. Owner perks, allowed modes, shields and the
// special flag are set away from plain values so that losing one would change the text.
TEST(MapManagerTest, MementosRoundTripToTheSameBytes) {
    BattleFixture battle;
    const int a = battle.AddNode(1, 0.125f, 0.1f, 30, 2);
    const int b = battle.AddNode(2, 7.3f, -1.9f, 20);
    battle.Connect(a, b).SetIsSpecialConnection(true);
    battle.Parent(2).ModifiersValues().AttackMultiplierPerksValue().SetPercentValue(12.5f);
    battle.Parent(2).ModifiersValues().AvailableModes() = {NodeModeType::ATTACK, NodeModeType::SUICIDE};
    battle.StartBattle();
    battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(b), 0.3f);
    battle.map->SendChargeBetweenNodes(battle.Node(b), battle.Node(a), 0.7f);
    // A few frames put both packets partway along the line, one in each direction, so their
    // progress has to be saved too and not just their existence.
    battle.Frames(7);
    const std::string parentsBefore = battle.parents->CreateMemento().ToJson().dump();
    const std::string mapBefore = battle.map->CreateMemento().ToJson().dump();
    // The data goes through text and back, as it would with a file. The JSON library keeps object
    // keys sorted, so comparing the dumps as strings does not depend on the order of insertion.
    battle.ReloadFrom(nlohmann::json::parse(parentsBefore), nlohmann::json::parse(mapBefore));
    ASSERT_TRUE(battle.parentsLoaded && battle.mapLoaded);
    EXPECT_EQ(battle.parents->CreateMemento().ToJson().dump(), parentsBefore);
    EXPECT_EQ(battle.map->CreateMemento().ToJson().dump(), mapBefore);
    EXPECT_TRUE(battle.map->MapConnectionsCollection()[0].IsSpecialConnection());
}

// The rows break the data at three depths: a number where a list belongs, a string where a node id
// belongs, and an array where the whole object belongs.
TEST(MapManagerTest, AMementoOfTheWrongShapeReadsAsNone) {
    const char* broken[] = {R"({"mapNodesSave": 3, "mapConnectionsSave": []})",
                            R"({"mapNodesSave": [{"nodeId": "x"}], "mapConnectionsSave": []})", R"([1, 2])"};
    for (const char* text : broken) {
        MapManagerMemento memento;
        const nlohmann::json data = nlohmann::json::parse(text);
        SaveLoadSystem::MementoReader reader(data);
        EXPECT_FALSE(memento.FromJson(reader)) << text;
        EXPECT_TRUE(reader.Failed()) << text;
        // The second row does contain one node entry, so an empty list here means that a failed
        // read leaves no half-read nodes in the memento.
        EXPECT_TRUE(memento.MapNodesSave().empty());
    }
    ParentsManagerMemento parents;
    // The parent id is present and the node list is absent, so the reason must name the missing
    // key rather than the one that could be read.
    const nlohmann::json data = nlohmann::json::parse(R"({"parentsCollectionSaved": [{"parentId": 1}]})");
    SaveLoadSystem::MementoReader reader(data);
    EXPECT_FALSE(parents.FromJson(reader));
    EXPECT_NE(reader.Why().find("nodesIdCollection"), std::string::npos) << reader.Why();
}

// A damaged field deep in a saved map is named once, by its whole path.
TEST(MapManagerTest, AFailedReadNamesTheDamagedFieldByItsPath) {
    BattleFixture battle;
    const int a = battle.AddNode(2, 0, 0, 40);
    const int b = battle.AddNode(3, 8, 0, 10);
    battle.Connect(a, b);
    battle.StartBattle();
    // A packet has to be in flight when the map is saved, or the last case would have no charge
    // entry to damage.
    battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(b), 0.5f);
    const nlohmann::json saved = battle.map->CreateMemento().ToJson();
    struct Case {
        nlohmann::json::json_pointer field;
        const char* path;
    };
    const Case cases[] = {
        {nlohmann::json::json_pointer("/mapNodesSave/1/nodeId"), "field \"mapNodesSave[1].nodeId\""},
        {nlohmann::json::json_pointer("/mapNodesSave/0/values/chargeValue"),
         "field \"mapNodesSave[0].values.chargeValue\""},
        {nlohmann::json::json_pointer("/mapConnectionsSave/0/chargesCollection/0/id"),
         "field \"mapConnectionsSave[0].chargesCollection[0].id\""},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so a single field is wrong at a time and the reported
        // path cannot come from an earlier case.
        nlohmann::json damaged = saved;
        damaged[c.field] = "x";
        MapManagerMemento memento;
        SaveLoadSystem::MementoReader reader(damaged);
        EXPECT_FALSE(memento.FromJson(reader)) << c.path;
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the path; what follows it is left open.
        EXPECT_EQ(reader.Why().rfind(c.path, 0), 0u) << reader.Why();
    }
}

}  // namespace

namespace {

// Saves a running battle to disk, empties both managers, loads them from the files and then plays
// on, so the restored packet must still arrive and count.
TEST(MapManagerTest, TheScenarioIsSavedToMementoFilesAndLoadedBack) {
    ScratchFolder folder;
    BattleFixture battle;
    battle.map->GetObject().AddComponent<SaveLoadManager>();
    const int a = battle.AddNode(1, 0, 0, 30);
    const int b = battle.AddNode(2, 6, 0, 20);
    battle.Connect(a, b);
    battle.StartBattle();
    battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(b), 0.5f);
    battle.Frames(5);
    const std::string directory = folder.Path().string();
    battle.parents->Save(directory);
    battle.map->Save(directory);
    EXPECT_TRUE(std::filesystem::exists(folder / "MapManagerSave.corVane"));
    EXPECT_TRUE(std::filesystem::exists(folder / "ParentsManagerSave.corVane"));
    // No frame runs between the save and this snapshot, so it describes the same state that went
    // into the files.
    const std::string before = battle.map->CreateMemento().ToJson().dump();

    // Both managers are emptied before loading, and the ASSERT on the node count shows that what
    // is found later came from the files and was not left over.
    battle.map->UnloadContent();
    battle.parents->UnloadContent();
    ASSERT_EQ(battle.NodeCount(), 0);
    battle.parents->Load(directory);
    battle.map->Load(directory);
    battle.map->LoadContent();
    battle.parents->LoadContent();
    EXPECT_TRUE(battle.map->IsLoaded());
    EXPECT_EQ(battle.map->CreateMemento().ToJson().dump(), before);
    // The owner's count of flying packets has to be restored along with the packet itself.
    EXPECT_EQ(battle.Parent(1).ActiveCharges(), 1);
    ASSERT_TRUE(battle.FramesUntil([&] { return battle.ChargesInFlight() == 0; }));
    // Half of 30 is 15, and 20 - 15 = 5, so the packet kept its size through the files and the
    // target had not grown before it landed.
    EXPECT_EQ(battle.Node(b).Values().ChargeValue(), 5);
}

TEST(MapManagerTest, WithoutAnyModeProfileNodesAreStillBuiltAndTheBattleRuns) {
    // Declared before the battle so that it is destroyed after it, because the map is handed its
    // address.
    const NodeContentSettings empty;
    BattleFixture battle;
    battle.map->SetNodeContentSettings(&empty);
    // Capturing starts before the nodes are added, so a message logged during their creation is
    // caught as well as one from the battle.
    engine::LogCapture capture;
    const int a = battle.AddNode(1, 0, 0, 20);
    const int b = battle.AddNode(2, 4, 0, 3);
    battle.Connect(a, b);
    battle.StartBattle();
    battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(b), 1.0f);
    // Two seconds of frames let the 20 units arrive against 3, so the takeover and its change of
    // mode also run without a profile.
    battle.Frames(120);
    EXPECT_EQ(battle.Node(b).ParentId(), 1);
    EXPECT_TRUE(capture.Contains("no profile for the requested mode"));
}

}  // namespace

namespace {

// The connection between two nodes is found before and after the editor adds and deletes
// lines, whether or not the nodes' references have caught up with their ids.
TEST(MapManagerConnectionQueryTest, TheConnectionBetweenTwoNodesIsFoundAsTheEditorChangesLines) {
    BattleFixture battle;
    const int a = battle.AddNode(2, 0, 0);
    const int b = battle.AddNode(2, 6, 0);
    const int c = battle.AddNode(2, 0, 6);
    battle.Connect(a, b);
    battle.StartBattle();
    MapManager& map = *battle.map;
    MapNode& nodeA = battle.Node(a);
    EXPECT_EQ(map.TryGetNodesConnection(nodeA, battle.Node(b)), &map.MapConnectionsCollection()[0]);
    EXPECT_FALSE(map.CheckNodesHasConnection(nodeA, battle.Node(c)));

    // The new line is looked up at once, without initialising the nodes again, and from both ends,
    // so the query must work on fresh lines and in either argument order.
    MapConnection& added = map.CreateNewMapConnection(nodeA, battle.Node(c));
    EXPECT_EQ(map.TryGetNodesConnection(nodeA, battle.Node(c)), &added);
    EXPECT_EQ(map.TryGetNodesConnection(battle.Node(c), nodeA), &added);
    EXPECT_NE(map.TryGetNodesConnection(nodeA, battle.Node(b)), nullptr);

    map.DeleteMapConnectionById(map.MapConnectionsCollection()[0].ID());
    EXPECT_EQ(map.TryGetNodesConnection(nodeA, battle.Node(b)), nullptr);
    // The address of the added line is compared after the line before it was deleted, so the
    // collection must not move its remaining elements when one is erased.
    EXPECT_EQ(map.TryGetNodesConnection(nodeA, battle.Node(c)), &added);
    map.DeleteMapConnectionById(added.ID());
    EXPECT_EQ(map.TryGetNodesConnection(nodeA, battle.Node(c)), nullptr);
    EXPECT_TRUE(nodeA.ConnectionsIds().empty());
}

}  // namespace
