/*
 * Checks how the battle HUD's settings are read and which node modes a battle offers the player.
 * The settings tests run shipped or deliberately damaged JSON through a SettingsReader and compare
 * the result with fixed values or with a default-constructed BattleHudSettings. The mode tests
 * fill a wallet, ask TechnologyTreeManager for the profiles and compare their mode types in order.
 * Both parameterised suites take their cases from tables, so a new case is a new row.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/files/SettingsAssets.h"
#include "engine/files/SettingsReader.h"
#include "progression/PlayerWallet.h"
#include "progression/TechnologyTreeManager.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/modes/NodeProfileBase.h"
#include "ui/battle/BattleHudSettings.h"

namespace {

TEST(BattleHudSettingsTest, TheShippedFileReadsWithoutWarnings) {
    std::optional<engine::SettingsReader> reader =
        engine::SettingsAssets::Default().Reader(BattleHudSettings::kAssetName);
    ASSERT_TRUE(reader.has_value());
    const BattleHudSettings settings = BattleHudSettings::Read(*reader);
    EXPECT_EQ(reader->Warnings(), 0);
    EXPECT_EQ(settings.percentPanel.values, (std::vector<float>{10.0f, 25.0f, 50.0f, 75.0f, 100.0f}));
    EXPECT_FLOAT_EQ(settings.percentPanel.startValue, 100.0f);
    EXPECT_EQ(settings.gameSpeeds, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    // The second argument differs from the expected path, so getting it back would fail the check.
    EXPECT_EQ(settings.IconOf(NodeModeType::SECOND_CHANCE, "x"), "Modes/SecondChance");
}

struct DamageCase {
    const char* name;
    nlohmann::json file;
};

class BattleHudSettingsDamageTest : public ::testing::TestWithParam<DamageCase> {};

// Each damaged field is reported and keeps its default; the others are read.
TEST_P(BattleHudSettingsDamageTest, ADamagedFieldKeepsItsDefaultWithAWarning) {
    nlohmann::json file = GetParam().file;
    // operator[] creates missing objects on the way, so this works for cases without a modePanel;
    // where icons already exist, as in IconAsNumber, the entry joins them. It changes the JSON,
    // hence the copy of the parameter.
    file["modePanel"]["icons"]["DEFEND"] = "Modes/Shield";
    engine::SettingsReader reader(file, "BattleHudSettings.json");
    // The total is static, so earlier tests may have raised it; the test compares before and after
    // instead of expecting a fixed number.
    const int warningsBefore = engine::SettingsReader::TotalWarnings();
    const BattleHudSettings settings = BattleHudSettings::Read(reader);
    const BattleHudSettings defaults;
    EXPECT_GT(engine::SettingsReader::TotalWarnings(), warningsBefore) << "the damage is reported";
    EXPECT_EQ(settings.IconOf(NodeModeType::DEFEND, ""), "Modes/Shield") << "the sound field is read";
    EXPECT_EQ(settings.gameSpeeds, defaults.gameSpeeds);
    EXPECT_EQ(settings.percentPanel.values, defaults.percentPanel.values);
    EXPECT_FLOAT_EQ(settings.percentPanel.startValue, defaults.percentPanel.startValue);
    // Comparing the whole map also catches an extra entry, such as one made for the unknown mode
    // FLYING, and a changed ATTACK entry when its icon is the number 7.
    std::map<NodeModeType, std::string> icons = defaults.modePanel.icons;
    icons[NodeModeType::DEFEND] = "Modes/Shield";
    EXPECT_EQ(settings.modePanel.icons, icons);
}

// One bad element discards the whole list: speeds 1, 3, 2 fall at the end and percent 150 is above
// 100, and both times the full default list is expected, not the good elements. The case names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Damages, BattleHudSettingsDamageTest,
    ::testing::Values(DamageCase{"SpeedsNotRising", {{"gameSpeeds", {1, 3, 2}}}},
                      DamageCase{"SpeedsEmpty", {{"gameSpeeds", nlohmann::json::array()}}},
                      DamageCase{"PercentAboveHundred", {{"percentPanel", {{"values", {10, 50, 150}}}}}},
                      DamageCase{"StartValueNotOffered", {{"percentPanel", {{"startValue", 33}}}}},
                      DamageCase{"IconAsNumber", {{"modePanel", {{"icons", {{"ATTACK", 7}}}}}}},
                      DamageCase{"PlaceLeftInTheSettings", {{"topPanel", {{"margin", 16}}}}},
                      DamageCase{"UnknownMode", {{"modePanel", {{"icons", {{"FLYING", "Modes/Fly"}}}}}}},
                      DamageCase{"UnknownField", {{"sparkles", true}}}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

struct OfferCase {
    const char* name;
    bool hasWallet;
    std::vector<NodeModeType> starting;
    std::vector<NodeModeType> unlocked;
    std::vector<NodeModeType> offered;
};

class AvailableModesTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(AvailableModesTest, OffersTheStartingModesThenTheUnlockedOnes) {
    const OfferCase& c = GetParam();
    PlayerData::PlayerWallet wallet;
    for (NodeModeType mode : c.unlocked) wallet.AddUnlockedMode(mode);
    // A null wallet must still give the starting modes.
    const std::vector<const NodeProfileBase*> profiles = TechnologyTreeManager::GetAvailableUpgradesProfile(
        c.hasWallet ? &wallet : nullptr, NodeContentSettings::Instance(), c.starting);
    std::vector<NodeModeType> offered;
    for (const NodeProfileBase* profile : profiles) offered.push_back(profile->ModeType());
    EXPECT_EQ(offered, c.offered);
}

const std::vector<NodeModeType> kStartingModesForOffers = {NodeModeType::DEFEND, NodeModeType::ATTACK};

// Starting modes come first in their given order, then the unlocked ones in unlock order, with
// repeats dropped: DEFEND, ATTACK plus an unlocked ATTACK stays two modes. NORMAL is left out
// whether it comes from the starting list or the wallet, so that case yields just ATTACK.
INSTANTIATE_TEST_SUITE_P(
    Wallets, AvailableModesTest,
    ::testing::Values(OfferCase{"NoWallet", false, kStartingModesForOffers, {}, kStartingModesForOffers},
                      OfferCase{"NothingUnlocked", true, kStartingModesForOffers, {}, kStartingModesForOffers},
                      OfferCase{"NothingToStartWithNothingUnlocked", true, {}, {}, {}},
                      OfferCase{
                          "UnlockOrderAfterTheStartingModes",
                          true,
                          kStartingModesForOffers,
                          {NodeModeType::SPEED, NodeModeType::PARASITE},
                          {NodeModeType::DEFEND, NodeModeType::ATTACK, NodeModeType::SPEED, NodeModeType::PARASITE}},
                      OfferCase{"UnlockOrder",
                                true,
                                {},
                                {NodeModeType::SPEED, NodeModeType::DEFEND},
                                {NodeModeType::SPEED, NodeModeType::DEFEND}},
                      OfferCase{"StartingModeUnlockedAgainOfferedOnce",
                                true,
                                kStartingModesForOffers,
                                {NodeModeType::ATTACK},
                                kStartingModesForOffers},
                      OfferCase{"ModeWithoutIconLeftOut",
                                true,
                                {NodeModeType::NORMAL},
                                {NodeModeType::NORMAL, NodeModeType::ATTACK},
                                {NodeModeType::ATTACK}},
                      OfferCase{"UnlockedTwiceOfferedOnce",
                                true,
                                {},
                                {NodeModeType::PARASITE, NodeModeType::PARASITE},
                                {NodeModeType::PARASITE}}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

}  // namespace
