// Every memento type is read and written back to the very bytes it came from: the shipped
// scenario files and a file of each type with values away from the defaults (floats that are
// no short decimals, the largest floats, negative amounts, lists in a given order, the
// fields older saves hold as null).

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ai/AIManagerMemento.h"
#include "common/MementoFileStore.h"
#include "common/MementoReader.h"
#include "content/AudioManagerMemento.h"
#include "content/TutorialManagerMemento.h"
#include "flow/CameraManagerMemento.h"
#include "flow/ScenarioDataManagerMemento.h"
#include "flow/TimeManagerMemento.h"
#include "progression/PlayerManagerMemento.h"
#include "simulation/MapManagerMemento.h"
#include "simulation/ParentsManagerMemento.h"
#include "support/ScratchFolder.h"
#include "support/SourceTree.h"

namespace {

namespace fs = std::filesystem;

// The file is opened as binary so that no newline translation can hide a difference between an
// original and its copy. A file that cannot be opened gives an empty text and no error.
// RoundTripThroughMemento turns that into no result, because an empty text does not parse as a
// JSON object.
std::string RoundTripFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the memento file `name` in `folder` as U and writes it as `name` into `into`; false when
// it does not read.
template <class U>
bool RoundTripCopy(MementoFileStore& store, const fs::path& folder, const std::string& name, const fs::path& into) {
    // The name is passed without its extension, which the store adds itself. A failed read ends
    // the expression below before SaveManager, so nothing is written then, and false can mean a
    // failed read or a failed write.
    std::optional<U> memento = store.GetSavedManagerMemento<U>(name, folder.string());
    return memento && store.SaveManager(*memento, name, into.string());
}

using RoundTripCopier = std::function<bool(MementoFileStore&, const fs::path&, const std::string&, const fs::path&)>;

// Ties the type name found in a file at run time to the template instantiated for that type. A
// memento type without a row here is treated like an unreadable file. A new type needs a row here,
// and one in RoundTripDamagedReaders as soon as a damaged case uses it.
const std::map<std::string, RoundTripCopier>& RoundTripCopiers() {
    static const std::map<std::string, RoundTripCopier> copiers = {
        {"AIManagerMemento", RoundTripCopy<AIManagerMemento>},
        {"AudioManagerMemento", RoundTripCopy<AudioManagerMemento>},
        {"CameraManagerMemento", RoundTripCopy<CameraManagerMemento>},
        {"MapManagerMemento", RoundTripCopy<MapManagerMemento>},
        {"ParentsManagerMemento", RoundTripCopy<ParentsManagerMemento>},
        {"PlayerManagerMemento", RoundTripCopy<PlayerManagerMemento>},
        {"ScenarioDataManagerMemento", RoundTripCopy<ScenarioDataManagerMemento>},
        {"TimeManagerMemento", RoundTripCopy<TimeManagerMemento>},
        {"TutorialManagerMemento", RoundTripCopy<TutorialManagerMemento>},
    };
    return copiers;
}

// Copies the file through a memento of the type its envelope names; the copy's text, or none.
std::optional<std::string> RoundTripThroughMemento(const fs::path& file, const fs::path& into) {
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // is not an object.
    const nlohmann::json document = nlohmann::json::parse(RoundTripFileText(file), nullptr, false);
    // The order of these checks matters. The document is const, and reading an absent key of a
    // const object with [] is undefined, so contains has to come first. The text check then keeps
    // get from throwing on a type that is a number, for instance.
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) return std::nullopt;
    const auto copier = RoundTripCopiers().find(document["type"].get<std::string>());
    if (copier == RoundTripCopiers().end()) return std::nullopt;
    MementoFileStore store;
    // For Record.corVane this is Record. The folder and this name together lead the store back to
    // the same file.
    const std::string name = file.stem().string();
    // The copy gets the same name as its source, so the target must be a different folder.
    // Otherwise the original would be overwritten, and for the shipped scenarios that is the data
    // in the source tree.
    if (!copier->second(store, file.parent_path(), name, into)) return std::nullopt;
    return RoundTripFileText(into / (name + store.FileExtension()));
}

TEST(MementoRoundTripTest, EveryShippedScenarioFileIsWrittenBackByteForByte) {
    const fs::path scenarios = fs::path(test_support::SourceTreePath()) / "data" / "Scenarios";
    int files = 0;
    std::map<std::string, int> types;
    // The walk goes exactly one level down: each folder is one scenario, and files lying directly
    // beside the folders are passed over.
    for (const auto& folder : fs::directory_iterator(scenarios)) {
        if (!folder.is_directory()) continue;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            if (entry.path().extension() != ".corVane") continue;
            // A fresh folder for each file. A copy left behind by a file of the same name in
            // another scenario can then not be taken for this one.
            ScratchFolder out;
            const std::string original = RoundTripFileText(entry.path());
            const std::optional<std::string> copy = RoundTripThroughMemento(entry.path(), out.Path());
            // ASSERT, because the next line dereferences the copy. A mere difference in bytes is
            // an EXPECT, so one run lists all the files that differ.
            ASSERT_TRUE(copy.has_value()) << entry.path() << " does not read as the memento it names";
            EXPECT_EQ(*copy, original) << entry.path();
            // This parse may throw on bad text, but the same text has already been parsed and its
            // type checked on the way to the copy.
            ++types[nlohmann::json::parse(original)["type"].get<std::string>()];
            ++files;
        }
    }
    // The two counts keep the test from passing on folders in which it found nothing to compare.
    // Six of the nine types in RoundTripCopiers are expected here; the other three are covered
    // only by the cases below. The check is for equality, so a further type turning up in the
    // scenarios fails until the number is raised.
    EXPECT_GE(files, 60) << "the official scenarios were not found";
    EXPECT_EQ(types.size(), 6u) << "every scenario memento type is among them";
}

// The type must be a key of RoundTripCopiers. The data is only the inner part of a file, and the
// test puts the envelope around it. Spacing and key order in the text are free, because parsing
// sorts the keys and dump lays them out anew, but the form of each number counts: the float
// nearest 1234.56 has to be given as 1234.56005859375, and a whole float as 300000.0, since 300000
// would come back with the decimal added.
struct RoundTripCase {
    const char* type;
    const char* data;
};

// Each type with values a fresh memento does not have. The texts are in the form the game
// writes (each float as the double it widens to), so the first write must give them back.
const RoundTripCase kRoundTripCases[] = {
    {"TimeManagerMemento", R"({"currentMsCounterSave": 1234.56005859375})"},
    {"CameraManagerMemento", R"({})"},
    {"AudioManagerMemento", R"({"isAudioMuted": true})"},
    {"TutorialManagerMemento",
     R"({"isGameplayIntroTutorialFinishedSave": true, "isTechnologyTreeTutorialFinishedSave": false})"},
    {"ScenarioDataManagerMemento",
     R"({"devTimeMsSave": 98765.4296875,
         "oneStarRewardDataSave": {"targetReward": 1, "timeThresholdMs": 300000.0},
         "threeStarRewardDataSave": {"targetReward": 3, "timeThresholdMs": 0.10000000149011612},
         "twoStarRewardDataSave": {"targetReward": 0, "timeThresholdMs": 120000.5}})"},
    {"AIManagerMemento",
     R"({"settingsSave": {"parentsActorsSettings": [
         {"canBuyNodeModes": true, "checkCanReatakeWithAllyAIConditionValue": 75,
          "checkCanRetakeTargetAIConditionValue": -25, "checkNestedNodes": false,
          "checkNeighbourNeutralAIConditionValue": 100, "checkNeighbourOccupatedAIConditionValue": 50,
          "checkNeighbourParentIsSmallerAIConditionValue": -40,
          "checkNodeIncreaseAttackPotentialAIConditionValue": 0,
          "checkNodeWithBiggestChargeAIConditionValue": 25, "parentId": 7,
          "refreshDelayMaxS": 2.700000047683716, "refreshDelayMinS": 0.30000001192092896,
          "targetChargeOverflowPercent": -12.5},
         {"canBuyNodeModes": false, "checkCanReatakeWithAllyAIConditionValue": 60,
          "checkCanRetakeTargetAIConditionValue": 1, "checkNestedNodes": true,
          "checkNeighbourNeutralAIConditionValue": 2, "checkNeighbourOccupatedAIConditionValue": 3,
          "checkNeighbourParentIsSmallerAIConditionValue": 4,
          "checkNodeIncreaseAttackPotentialAIConditionValue": 5,
          "checkNodeWithBiggestChargeAIConditionValue": -6, "parentId": 3,
          "refreshDelayMaxS": 86400.0, "refreshDelayMinS": 0.0, "targetChargeOverflowPercent": 3.4028234663852886e+38}]}})"},
    {"PlayerManagerMemento",
     R"({"playerParentValuesSave": {
          "attackMultiplierPerksValue": {"normalValue": -0.25, "percentValue": 1.5},
          "availableModes": [2, 9, 1],
          "chargeCapacityPerksValue": {"normalValue": -25, "percentValue": 40},
          "chargeRegenMsPerksValue": {"normalValue": -3.4028234663852886e+38, "percentValue": 0.10000000149011612},
          "connectionSpeedPerksValue": {"normalValue": 0.5, "percentValue": -3.0},
          "shieldsCapacityPerksValue": {"normalValue": 12, "percentValue": -7},
          "shieldsRegenMsPerksValue": {"normalValue": 250.0, "percentValue": 0.0}},
        "walletSave": {"currentSavedLvlId": 4,
          "finishedLvls": [
            {"bestTimeMs": 61000.25, "rewardStars": 3, "scenarioId": 1, "scenarioTimeMs": 72000.5},
            {"bestTimeMs": 3.4028234663852886e+38, "rewardStars": 0, "scenarioId": 5,
             "scenarioTimeMs": 3.4028234663852886e+38}],
          "kPointsAmmount": 17, "kPointsAmmountAllTheTime": 1234.5677490234375,
          "unlockedModes": ["SPEED", "DEFEND", "SECOND_CHANCE"],
          "unlockedUpgradesIds": [2, 11, 40], "upgradePointsAmmount": 3}})"},
    // A save from before the modes and the finished scenarios were kept.
    {"PlayerManagerMemento",
     R"({"playerParentValuesSave": {
          "attackMultiplierPerksValue": {"normalValue": 0.0, "percentValue": 0.0}, "availableModes": [],
          "chargeCapacityPerksValue": {"normalValue": 0, "percentValue": 0},
          "chargeRegenMsPerksValue": {"normalValue": 0.0, "percentValue": 0.0},
          "connectionSpeedPerksValue": {"normalValue": 0.0, "percentValue": 0.0},
          "shieldsCapacityPerksValue": {"normalValue": 0, "percentValue": 0},
          "shieldsRegenMsPerksValue": {"normalValue": 0.0, "percentValue": 0.0}},
        "walletSave": {"currentSavedLvlId": -1, "finishedLvls": null, "kPointsAmmount": 0,
          "kPointsAmmountAllTheTime": 0.0, "unlockedModes": null, "unlockedUpgradesIds": [],
          "upgradePointsAmmount": 0}})"},
    {"MapManagerMemento",
     R"({"mapConnectionsSave": [
          {"chargesCollection": [
             {"chargeValue": 6, "connectionId": 70, "direction": [0.6000000238418579, -0.800000011920929],
              "id": -5, "isAttackMode": true, "mapPosition": [-12.25, 3.3333332538604736],
              "moveSpeed": 4.5, "senderNodeId": 11, "senderParentId": 2, "targetNodeId": 12},
             {"chargeValue": 0, "connectionId": 70, "direction": [-1.0, 0.0], "id": 9,
              "isAttackMode": false, "mapPosition": [0.0, -0.0], "moveSpeed": 0.0,
              "senderNodeId": 12, "senderParentId": 1, "targetNodeId": 11}],
           "firstNodeId": 11, "id": 70, "isSpecialConnection": true, "secondNodeId": 12},
          {"chargesCollection": [], "firstNodeId": 12, "id": 71, "isSpecialConnection": false, "secondNodeId": 11}],
        "mapNodesSave": [
          {"connectionsIds": [70, 71], "mapPostion": [-3.5, 2.200000047683716, 0.0], "nodeId": 11, "parentId": 2,
           "values": {"chargeTimeCounter": 512.5, "chargeValue": 40, "currentShields": 3,
                      "profileModeType": 5, "shieldsTimeCounter": 0.10000000149011612}},
          {"connectionsIds": [], "mapPostion": [8.0, -1.75, 1.0], "nodeId": 12, "parentId": -1,
           "values": {"chargeTimeCounter": 0.0, "chargeValue": 0, "currentShields": 0,
                      "profileModeType": 0, "shieldsTimeCounter": 0.0}}]})"},
    {"ParentsManagerMemento",
     R"({"parentsCollectionSaved": [
          {"modifiersValues": {
             "attackMultiplierPerksValue": {"normalValue": 0.25, "percentValue": 0.0}, "availableModes": [3],
             "chargeCapacityPerksValue": {"normalValue": -25, "percentValue": 5},
             "chargeRegenMsPerksValue": {"normalValue": -100.0, "percentValue": 0.0},
             "connectionSpeedPerksValue": {"normalValue": 0.0, "percentValue": 0.0},
             "shieldsCapacityPerksValue": {"normalValue": 2, "percentValue": 0},
             "shieldsRegenMsPerksValue": {"normalValue": 0.0, "percentValue": 12.5}},
           "nodesIdCollection": [12, -1356885328, 11], "parentId": 2,
           "settings": {"fontColor": [1.0, 1.0, 1.0, 1.0], "mainColor": [0.20000000298023224, 0.5, 0.0, 1.0],
                        "shieldColor": [0.0, 0.0, 1.0, 0.5]}}]})"},
};

class MementoRoundTripCaseTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(MementoRoundTripCaseTest, WrittenReadAndWrittenAgainGivesTheSameBytes) {
    const RoundTripCase& row = GetParam();
    // All three files are called Record.corVane, so each stage needs a folder of its own.
    ScratchFolder source;
    ScratchFolder first;
    ScratchFolder second;
    // The order of the keys here does not matter, because the object sorts them. Names and version
    // do, as they have to match what the store writes around the data.
    const nlohmann::json document = {
        {"format", "corvane-memento"}, {"version", 1}, {"type", row.type}, {"data", nlohmann::json::parse(row.data)}};
    // Two spaces of indent and one closing newline are part of the comparison. A change in the
    // store's layout fails all the cases at once, even when the values are right.
    const std::string text = document.dump(2) + "\n";
    const fs::path file = source / "Record.corVane";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the store opens the file.
    std::ofstream(file, std::ios::binary) << text;

    const std::optional<std::string> written = RoundTripThroughMemento(file, first.Path());
    // Stops here when nothing was read, since the optional is dereferenced below.
    ASSERT_TRUE(written.has_value()) << row.type << " does not read";
    EXPECT_EQ(*written, text) << row.type;
    const std::optional<std::string> again = RoundTripThroughMemento(first / "Record.corVane", second.Path());
    ASSERT_TRUE(again.has_value()) << row.type << " does not read what it wrote";
    EXPECT_EQ(*again, *written) << row.type;
}

// The cases are numbered from 0 in the order of the table, so a failure ending in /8 belongs to
// the MapManagerMemento row.
INSTANTIATE_TEST_SUITE_P(EveryType, MementoRoundTripCaseTest, ::testing::ValuesIn(kRoundTripCases));

// The reason a damaged record gives: the first bad field, named by its path, in the words the
// log has always used for it. Each row damages one of the records above.
template <class U>
std::string RoundTripDamagedReason(const nlohmann::json& data) {
    SaveLoadSystem::MementoReader reader(data);
    U memento;
    // Both signs of failure are asked for: the result of FromJson and the reader's own flag. If
    // either reports trouble, the reader's reason is returned. The plain answer read is what a row
    // expects when its damage is tolerated, as with a finished scenario that has no bestTimeMs.
    const bool read = memento.FromJson(reader);
    if (read && !reader.Failed()) return "read";
    return reader.Why();
}

// The counterpart of RoundTripCopiers with the same keys, but each entry reads from JSON in memory
// and returns the reason as text, so no file is involved.
const std::map<std::string, std::function<std::string(const nlohmann::json&)>>& RoundTripDamagedReaders() {
    static const std::map<std::string, std::function<std::string(const nlohmann::json&)>> readers = {
        {"AIManagerMemento", RoundTripDamagedReason<AIManagerMemento>},
        {"AudioManagerMemento", RoundTripDamagedReason<AudioManagerMemento>},
        {"CameraManagerMemento", RoundTripDamagedReason<CameraManagerMemento>},
        {"MapManagerMemento", RoundTripDamagedReason<MapManagerMemento>},
        {"ParentsManagerMemento", RoundTripDamagedReason<ParentsManagerMemento>},
        {"PlayerManagerMemento", RoundTripDamagedReason<PlayerManagerMemento>},
        {"ScenarioDataManagerMemento", RoundTripDamagedReason<ScenarioDataManagerMemento>},
        {"TimeManagerMemento", RoundTripDamagedReason<TimeManagerMemento>},
        {"TutorialManagerMemento", RoundTripDamagedReason<TutorialManagerMemento>},
    };
    return readers;
}

// Put in place of a new value, this asks for the field to be erased. It is recognised by its text,
// so no case can store this very text in a field.
constexpr const char* kRoundTripRemoved = "<removed>";

struct RoundTripDamagedCase {
    // The position is the only link to the record, so new records belong at the end of that table:
    // one inserted earlier shifts the rows that follow. As it stands, 4 is the scenario data, 5
    // the AI settings, 6 the full player save, 8 the map and 9 the parents.
    int record;                                                   // index into kRoundTripCases
    // Applied from first to last on the same document. Two changes in one row show which of two
    // bad fields is reported.
    std::vector<std::pair<const char*, nlohmann::json>> changes;  // JSON pointer, new value
    // Compared as a whole with what the reader gives, so any change of wording in the reader has
    // to be made here too. The text read stands for a record that is accepted despite the change.
    const char* why;
};

// A pointer such as /mapNodesSave/0/nodeId appears in the reason as mapNodesSave[0].nodeId. The
// rows with two changes fix the order of the checks: a bad nodeId is reported before a mapPostion
// of the wrong length, nodes before connections, and unlockedModes before finishedLvls. A list of
// the wrong length is reported against the object that holds it, with the field named after the
// path, while a number out of range is reported against the field itself.
const RoundTripDamagedCase kRoundTripDamagedCases[] = {
    {8, {{"/mapNodesSave/0/mapPostion", {1.0, 2.0}}}, "field \"mapNodesSave[0]\" mapPostion should hold three numbers"},
    {8,
     {{"/mapNodesSave/0/mapPostion", {1.0}}, {"/mapNodesSave/0/nodeId", "x"}},
     "field \"mapNodesSave[0].nodeId\" should be a whole number, found the text \"x\""},
    {8,
     {{"/mapNodesSave/0/mapPostion/1", 1e9}},
     "field \"mapNodesSave[0].mapPostion\" should hold numbers from -1000000 to 1000000, found 1000000000"},
    {8, {{"/mapNodesSave/0/values", 3}}, "field \"mapNodesSave[0].values\" should be an object, found the number 3"},
    {8,
     {{"/mapNodesSave/0/values/chargeValue", -1}},
     "field \"mapNodesSave[0].values.chargeValue\" should be a whole number from 0 to 2147483647, found the number -1"},
    {8, {{"/mapNodesSave/1/nodeId", kRoundTripRemoved}}, "field \"mapNodesSave[1].nodeId\" is missing"},
    {8,
     {{"/mapConnectionsSave/0/chargesCollection/0/direction", {1.0, 0.0, 0.0}}},
     "field \"mapConnectionsSave[0].chargesCollection[0]\" direction should hold two numbers"},
    {8,
     {{"/mapConnectionsSave/0/chargesCollection/0/direction/0", 2.0}},
     "field \"mapConnectionsSave[0].chargesCollection[0].direction\" should hold numbers from -1 to 1, found 2"},
    {8,
     {{"/mapConnectionsSave/0/chargesCollection/1", 5}},
     "field \"mapConnectionsSave[0].chargesCollection[1]\" should be an object, found the number 5"},
    {8,
     {{"/mapConnectionsSave/1/isSpecialConnection", 1}},
     "field \"mapConnectionsSave[1].isSpecialConnection\" should be true or false, found the number 1"},
    {8,
     {{"/mapNodesSave/0/nodeId", "x"}, {"/mapConnectionsSave", nlohmann::json::array()}},
     "field \"mapNodesSave[0].nodeId\" should be a whole number, found the text \"x\""},
    {9,
     {{"/parentsCollectionSaved/0/settings/mainColor", {1.0, 1.0, 1.0}}},
     "field \"parentsCollectionSaved[0].settings\" mainColor should hold four numbers"},
    {9,
     {{"/parentsCollectionSaved/0/settings/shieldColor/2", 1.5}},
     "field \"parentsCollectionSaved[0].settings.shieldColor\" should hold numbers from 0 to 1, found 1.5"},
    {9,
     {{"/parentsCollectionSaved/0/settings", "x"}},
     "field \"parentsCollectionSaved[0].settings\" should be an object, found the text \"x\""},
    {9,
     {{"/parentsCollectionSaved/0/modifiersValues/chargeCapacityPerksValue", nlohmann::json::array()}},
     "field \"parentsCollectionSaved[0].modifiersValues.chargeCapacityPerksValue\" should be an object, found a list"},
    {9,
     {{"/parentsCollectionSaved/0/modifiersValues/shieldsRegenMsPerksValue/percentValue", "NaN"}},
     "field \"parentsCollectionSaved[0].modifiersValues.shieldsRegenMsPerksValue.percentValue\" should be a number "
     "from -3.4028235e+38 to 3.4028235e+38, found the text \"NaN\""},
    {9,
     {{"/parentsCollectionSaved/0/modifiersValues/availableModes/0", "ATTACK"}},
     "field \"parentsCollectionSaved[0].modifiersValues.availableModes[0]\" should be a whole number, found the text "
     "\"ATTACK\""},
    {9,
     {{"/parentsCollectionSaved/0", nlohmann::json::array()}},
     "field \"parentsCollectionSaved[0]\" should be an object, found a list"},
    {6, {{"/walletSave", 3}}, "field \"walletSave\" should be an object"},
    {6, {{"/walletSave", kRoundTripRemoved}}, "field \"walletSave\" is missing"},
    {6, {{"/walletSave/upgradePointsAmmount", -1}}, "field \"walletSave.upgradePointsAmmount\" should not be below 0"},
    {6,
     {{"/walletSave/kPointsAmmountAllTheTime", "Infinity"}},
     "field \"walletSave.kPointsAmmountAllTheTime\" should be a number from 0 to 3.4028235e+38, found the text "
     "\"Infinity\""},
    {6,
     {{"/walletSave/unlockedModes/1", "FLY"}},
     "field \"walletSave.unlockedModes\" names a node mode that does not exist: \"FLY\""},
    {6,
     {{"/walletSave/unlockedModes/1", "FLY"}, {"/walletSave/finishedLvls/0/rewardStars", 4}},
     "field \"walletSave.unlockedModes\" names a node mode that does not exist: \"FLY\""},
    {6,
     {{"/walletSave/finishedLvls/0/rewardStars", 4}},
     "field \"walletSave.finishedLvls[0].rewardStars\" should be 0 to 3 stars"},
    {6,
     {{"/walletSave/finishedLvls/1/bestTimeMs", -2.0}},
     "field \"walletSave.finishedLvls[1].bestTimeMs\" should be a number from 0 to 3.4028235e+38, found the number "
     "-2.0"},
    {6,
     {{"/walletSave/finishedLvls/0/bestTimeMs", kRoundTripRemoved}, {"/walletSave/unlockedModes", kRoundTripRemoved}},
     "read"},
    {6,
     {{"/walletSave/finishedLvls/1", "x"}},
     "field \"walletSave.finishedLvls[1]\" should be an object, found the text \"x\""},
    {6, {{"/playerParentValuesSave", nlohmann::json::array()}}, "field \"playerParentValuesSave\" should be an object"},
    {6, {{"/playerParentValuesSave", nullptr}}, "read"},
    {6,
     {{"/playerParentValuesSave/connectionSpeedPerksValue", kRoundTripRemoved}},
     "field \"playerParentValuesSave.connectionSpeedPerksValue\" is missing"},
    {4,
     {{"/twoStarRewardDataSave/targetReward", 4}},
     "field \"twoStarRewardDataSave.targetReward\" should be a whole number from 0 to 3, found the number 4"},
    {4, {{"/oneStarRewardDataSave", 1}}, "field \"oneStarRewardDataSave\" should be an object, found the number 1"},
    {4,
     {{"/devTimeMsSave", -0.5}},
     "field \"devTimeMsSave\" should be a number from 0 to 86400000, found the number -0.5"},
    {5,
     {{"/settingsSave/parentsActorsSettings/1/refreshDelayMinS", 1e6}},
     "field \"settingsSave.parentsActorsSettings[1].refreshDelayMinS\" should be a number from 0 to 86400, found the "
     "number 1000000.0"},
    {5,
     {{"/settingsSave/parentsActorsSettings/0", "x"}},
     "field \"settingsSave.parentsActorsSettings[0]\" should be an object, found the text \"x\""},
    {5,
     {{"/settingsSave/parentsActorsSettings", kRoundTripRemoved}},
     "field \"settingsSave.parentsActorsSettings\" is missing"},
    {0,
     {{"/currentMsCounterSave", -1.0}},
     "field \"currentMsCounterSave\" should be a number from 0 to 86400000, found the number -1.0"},
    {0,
     {{"/currentMsCounterSave", "NaN"}},
     "field \"currentMsCounterSave\" should be a number from 0 to 86400000, found the text \"NaN\""},
    {1, {{"", nlohmann::json::array()}}, "should be an object"},
    {2, {{"/isAudioMuted", 0}}, "field \"isAudioMuted\" should be true or false, found the number 0"},
    {3,
     {{"/isGameplayIntroTutorialFinishedSave", kRoundTripRemoved}},
     "field \"isGameplayIntroTutorialFinishedSave\" is missing"},
};

class MementoDamagedCaseTest : public ::testing::TestWithParam<RoundTripDamagedCase> {};

TEST_P(MementoDamagedCaseTest, TheFirstBadFieldIsNamedAsBefore) {
    const RoundTripDamagedCase& row = GetParam();
    const RoundTripCase& record = kRoundTripCases[row.record];
    // Parsed anew for each row, so the damage done by one row cannot reach another that uses the
    // same record.
    nlohmann::json data = nlohmann::json::parse(record.data);
    for (const auto& [pointer, value] : row.changes) {
        const nlohmann::json::json_pointer at(pointer);
        if (value.is_string() && value.get<std::string>() == kRoundTripRemoved) {
            // For /mapNodesSave/1/nodeId the parent pointer leads to the second node and back()
            // gives nodeId. This works for fields of an object only, because erasing by name from
            // a list throws. A name that does not exist is erased without complaint, so the
            // spelling must match the record exactly, mapPostion included.
            data[at.parent_pointer()].erase(at.back());
        } else {
            // Assigning null is not the same as removing: the field is still there, and the reader
            // may treat the two differently. A path that leads to no existing field is created, so
            // a misspelt one would add a field and leave the intended one intact.
            data[at] = value;
        }
    }
    // at() throws for a type without a reader, which fails the row instead of adding an empty
    // entry. The damaged data is printed with a failure, so the reason can be checked against what
    // was really read.
    EXPECT_EQ(RoundTripDamagedReaders().at(record.type)(data), row.why) << record.type << " " << data.dump();
}

// Rows are numbered from 0 in table order here as well. That number is the row of the damaged
// table, not the record index inside it.
INSTANTIATE_TEST_SUITE_P(EveryType, MementoDamagedCaseTest, ::testing::ValuesIn(kRoundTripDamagedCases));

}  // namespace
