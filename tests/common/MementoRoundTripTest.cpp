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
    std::optional<U> memento = store.GetSavedManagerMemento<U>(name, folder.string());
    return memento && store.SaveManager(*memento, name, into.string());
}

using RoundTripCopier = std::function<bool(MementoFileStore&, const fs::path&, const std::string&, const fs::path&)>;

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
    const nlohmann::json document = nlohmann::json::parse(RoundTripFileText(file), nullptr, false);
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) return std::nullopt;
    const auto copier = RoundTripCopiers().find(document["type"].get<std::string>());
    if (copier == RoundTripCopiers().end()) return std::nullopt;
    MementoFileStore store;
    const std::string name = file.stem().string();
    if (!copier->second(store, file.parent_path(), name, into)) return std::nullopt;
    return RoundTripFileText(into / (name + store.FileExtension()));
}

TEST(MementoRoundTripTest, EveryShippedScenarioFileIsWrittenBackByteForByte) {
    const fs::path scenarios = fs::path(test_support::SourceTreePath()) / "data" / "Scenarios";
    int files = 0;
    std::map<std::string, int> types;
    for (const auto& folder : fs::directory_iterator(scenarios)) {
        if (!folder.is_directory()) continue;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            if (entry.path().extension() != ".corVane") continue;
            ScratchFolder out;
            const std::string original = RoundTripFileText(entry.path());
            const std::optional<std::string> copy = RoundTripThroughMemento(entry.path(), out.Path());
            ASSERT_TRUE(copy.has_value()) << entry.path() << " does not read as the memento it names";
            EXPECT_EQ(*copy, original) << entry.path();
            ++types[nlohmann::json::parse(original)["type"].get<std::string>()];
            ++files;
        }
    }
    EXPECT_GE(files, 60) << "the official scenarios were not found";
    EXPECT_EQ(types.size(), 6u) << "every scenario memento type is among them";
}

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
    ScratchFolder source;
    ScratchFolder first;
    ScratchFolder second;
    const nlohmann::json document = {
        {"format", "corvane-memento"}, {"version", 1}, {"type", row.type}, {"data", nlohmann::json::parse(row.data)}};
    const std::string text = document.dump(2) + "\n";
    const fs::path file = source / "Record.corVane";
    std::ofstream(file, std::ios::binary) << text;

    const std::optional<std::string> written = RoundTripThroughMemento(file, first.Path());
    ASSERT_TRUE(written.has_value()) << row.type << " does not read";
    EXPECT_EQ(*written, text) << row.type;
    const std::optional<std::string> again = RoundTripThroughMemento(first / "Record.corVane", second.Path());
    ASSERT_TRUE(again.has_value()) << row.type << " does not read what it wrote";
    EXPECT_EQ(*again, *written) << row.type;
}

INSTANTIATE_TEST_SUITE_P(EveryType, MementoRoundTripCaseTest, ::testing::ValuesIn(kRoundTripCases));

}  // namespace
