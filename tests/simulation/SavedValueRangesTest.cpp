/*
 * Saves one good battle as two JSON documents, one for the map and one for the sides, then plants
 * a single bad value in a copy and expects the parser to refuse the whole document. The first test
 * reads both documents undamaged, so a refusal in the table tests can be put down to the planted
 * value. Each table row names its place with a JSON pointer and starts from a fresh copy, so rows
 * do not affect each other.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/MementoReader.h"
#include "simulation/MapManagerMemento.h"
#include "simulation/ParentsManagerMemento.h"
#include "support/BattleFixture.h"

namespace {

using Pointer = nlohmann::json::json_pointer;

// A saved map or side whose values mean nothing (a NaN position, charge below zero, a packet
// that never moves or leaves the map in one frame) is a damaged memento: read as none, with the
// field named.
class SavedValueRangesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the battle and both documents are made
    // anew every time. The packet is sent after the start and only three frames run, which leaves
    // it on its way when the map is saved.
    void SetUp() override {
        const int a = battle_.AddNode(1, 0.0f, 0.0f, 30, 2);
        const int b = battle_.AddNode(2, 6.0f, 3.0f, 20);
        battle_.Connect(a, b);
        battle_.StartBattle();
        battle_.map->SendChargeBetweenNodes(battle_.Node(a), battle_.Node(b), 0.5f);
        battle_.Frames(3);
        map_ = battle_.map->CreateMemento().ToJson();
        parents_ = battle_.parents->CreateMemento().ToJson();
    }

    BattleFixture battle_;
    nlohmann::json map_;
    nlohmann::json parents_;
};

TEST_F(SavedValueRangesTest, TheSavedBattleItselfReads) {
    // The charge rows of the map table point at entry 0 of this list, so it has to hold a packet.
    ASSERT_FALSE(map_["mapConnectionsSave"][0]["chargesCollection"].empty());
    SaveLoadSystem::MementoReader mapReader(map_);
    EXPECT_TRUE(MapManagerMemento().FromJson(mapReader)) << mapReader.Why();
    SaveLoadSystem::MementoReader parentsReader(parents_);
    EXPECT_TRUE(ParentsManagerMemento().FromJson(parentsReader)) << parentsReader.Why();
}

TEST_F(SavedValueRangesTest, MapValuesOutsideTheirMeaningReadAsNoMemento) {
    struct Row {
        const char* field;
        nlohmann::json value;
    };
    // JSON has no literal for a non-finite number, so those rows plant strings. The large numbers
    // are finite: 3e38 still fits in a float, whose maximum is about 3.4e38, so a check for NaN
    // and infinity alone would let it through.
    const Row rows[] = {
        {"/mapNodesSave/0/mapPostion/0", "NaN"},
        {"/mapNodesSave/0/mapPostion/1", 1e30},
        {"/mapNodesSave/1/mapPostion/2", "-Infinity"},
        {"/mapNodesSave/0/values/chargeValue", -1},
        {"/mapNodesSave/0/values/currentShields", -3},
        {"/mapNodesSave/0/values/chargeTimeCounter", "NaN"},
        {"/mapNodesSave/0/values/chargeTimeCounter", 3e38},
        {"/mapNodesSave/1/values/shieldsTimeCounter", -1.0},
        {"/mapNodesSave/1/values/shieldsTimeCounter", "Infinity"},
        {"/mapConnectionsSave/0/chargesCollection/0/chargeValue", -4},
        {"/mapConnectionsSave/0/chargesCollection/0/moveSpeed", "NaN"},
        {"/mapConnectionsSave/0/chargesCollection/0/moveSpeed", -1.0},
        {"/mapConnectionsSave/0/chargesCollection/0/moveSpeed", 3e38},
        {"/mapConnectionsSave/0/chargesCollection/0/direction/0", "NaN"},
        {"/mapConnectionsSave/0/chargesCollection/0/direction/1", 2.0},
        {"/mapConnectionsSave/0/chargesCollection/0/mapPosition/0", "Infinity"},
        {"/mapConnectionsSave/0/chargesCollection/0/mapPosition/1", -1e30},
    };
    for (const Row& row : rows) {
        // EXPECT failures do not stop the loop, so the trace tells which row failed.
        SCOPED_TRACE(std::string(row.field) + " = " + row.value.dump());
        nlohmann::json damaged = map_;
        // Indexing by pointer creates a missing member instead of failing, so each path must match
        // the saved spelling exactly.
        damaged[Pointer(row.field)] = row.value;
        SaveLoadSystem::MementoReader reader(damaged);
        MapManagerMemento memento;
        EXPECT_FALSE(memento.FromJson(reader));
        // A refused document must not leave half of its nodes behind in the memento.
        EXPECT_TRUE(memento.MapNodesSave().empty());
        // The reason names the field, without the place in a list.
        const std::string field = Pointer(row.field).back();
        // A last segment made only of digits is a list index, so its parent is taken:
        // ".../mapPostion/0" gives "mapPostion", while ".../chargeValue" is used as it is.
        const std::string name = field.find_first_not_of("0123456789") == std::string::npos
                                     ? Pointer(row.field).parent_pointer().back()
                                     : field;
        EXPECT_NE(reader.Why().find(name), std::string::npos) << reader.Why();
    }
}

TEST_F(SavedValueRangesTest, SideValuesOutsideTheirMeaningReadAsNoMemento) {
    struct Row {
        const char* field;
        nlohmann::json value;
    };
    // The colour rows plant finite values on both sides, 2.0 and -0.5, as well as a NaN; the
    // modifier rows plant only non-finite amounts.
    const Row rows[] = {
        {"/parentsCollectionSaved/0/settings/mainColor/0", "NaN"},
        {"/parentsCollectionSaved/0/settings/fontColor/3", 2.0},
        {"/parentsCollectionSaved/1/settings/shieldColor/1", -0.5},
        {"/parentsCollectionSaved/0/modifiersValues/connectionSpeedPerksValue/percentValue", "Infinity"},
        {"/parentsCollectionSaved/0/modifiersValues/attackMultiplierPerksValue/normalValue", "NaN"},
        {"/parentsCollectionSaved/1/modifiersValues/chargeRegenMsPerksValue/normalValue", "-Infinity"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.field) + " = " + row.value.dump());
        nlohmann::json damaged = parents_;
        damaged[Pointer(row.field)] = row.value;
        SaveLoadSystem::MementoReader reader(damaged);
        ParentsManagerMemento memento;
        EXPECT_FALSE(memento.FromJson(reader));
        EXPECT_TRUE(memento.ParentsCollectionSaved().empty());
        EXPECT_TRUE(reader.Failed());
    }
}

}  // namespace
