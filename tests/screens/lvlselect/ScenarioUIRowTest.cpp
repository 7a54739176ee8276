#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenarios/ScenariosContentSettings.h"
#include "screens/lvlselect/LvlSelectFixture.h"

namespace {

using lvltest::ScenarioUIRow;

struct ShiftCase {
    const char* key;
    float share;
};

// Worked by hand: h = h * 33 + c over the UTF-16 code units, wrapping at 32 bits; the share is
// the remainder of h, as a 32-bit float, divided by 100, with the sign of h.
//   ""                 h = 0                                    -> 0
//   "A"                h = 65                                   -> 65
//   "AB"               h = 65 * 33 + 66 = 2211                  -> 11
//   "Zz"               h = 90 * 33 + 122 = 3092                 -> 92
//   "\u017C" (z-dot)   one unit 380 (its UTF-8 bytes 197, 188 would give 6689 -> 89)  -> 80
//   "\U0001D11E"       two units 0xD834 = 55348 and 0xDD1E = 56606:
//                      h = 55348 * 33 + 56606 = 1883090         -> 90
//   "SCENARIO_NAME_01" after "SCENARIO_NAME_" h = 693473491; * 33 + 48 = 22884625251
//                      = 1409788771 (mod 2^32); * 33 + 49 = 46523029492 = 3573356532
//                      (mod 2^32), as a signed int -721610764; the nearest float is
//                      -721610752                               -> -52
//   "SCENARIO_NAME_12" h = -721610730, the same float -721610752 -> -52
//                      (an integer remainder would give -30)
const ShiftCase kShiftCases[] = {
    {"", 0.0f},
    {"A", 65.0f},
    {"AB", 11.0f},
    {"Zz", 92.0f},
    {"\u017C", 80.0f},
    {"\U0001D11E", 90.0f},
    {"SCENARIO_NAME_01", -52.0f},
    {"SCENARIO_NAME_12", -52.0f},
};

TEST(ScenarioUIRowTest, TheShareOfAKeyIsWorkedOutOverItsUtf16Units) {
    for (const ShiftCase& tested : kShiftCases) {
        EXPECT_EQ(ScenarioUIRow::ShiftShare(tested.key), tested.share) << tested.key;
        // A row 600 wide with a margin of 200: x = 400 * 0.5 * share * 0.01 = 2 * share.
        EXPECT_FLOAT_EQ(ScenarioUIRow::ElementShift(tested.key, 600.0f, 200), 2.0f * tested.share) << tested.key;
    }
}

// Four rows named "A", "AB", "Zz" and "A" again.
ScenariosContentSettings KeyedCatalogue() {
    ScenariosContentSettings catalogue;
    const std::vector<std::string> keys{"A", "AB", "Zz", "A"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ScenarioInfo info(fmt::format("Keyed{}", i), keys[i], 4000 + static_cast<int>(i));
        info.SetOrderNo(static_cast<int>(i) + 1);
        catalogue.AddScenario(info);
    }
    return catalogue;
}

float ElementX(lvltest::LvlSelectScreen& scene, int index) {
    return scene.Element(index).GetComponent<engine::RectTransform>()->anchoredPosition.x;
}

TEST(ScenarioUIRowTest, AKeyAlwaysLandsAtTheSamePlaceOfItsRow) {
    lvltest::LvlSelectScreen scene(KeyedCatalogue());
    scene.Open();
    ASSERT_EQ(scene.view->SpawnedRowsCollection.size(), 4u);
    const float rowWidth = scene.Row(0).GetComponent<engine::RectTransform>()->LocalSize().x;
    const float half = (rowWidth - static_cast<float>(scene.Row(0).shiftMargin.x)) * 0.5f;
    EXPECT_FLOAT_EQ(ElementX(scene, 0), half * 0.65f);
    EXPECT_FLOAT_EQ(ElementX(scene, 1), half * 0.11f);
    EXPECT_FLOAT_EQ(ElementX(scene, 2), half * 0.92f);
    EXPECT_EQ(ElementX(scene, 3), ElementX(scene, 0)) << "the same key in another row";

    std::vector<float> first;
    for (int i = 0; i < 4; ++i) first.push_back(ElementX(scene, i));
    scene.controller->UnFocusScreen();
    scene.Open();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ElementX(scene, i), first[static_cast<std::size_t>(i)]) << "row " << i;
}

TEST(ScenarioUIRowTest, TheShiftKeepsTheButtonWithinItsRow) {
    lvltest::LvlSelectScreen scene(KeyedCatalogue());
    scene.Open();
    for (int i = 0; i < 4; ++i) {
        const engine::UIRect row = scene.Row(i).GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::UIRect element = scene.Element(i).GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_GE(element.xMin, row.xMin - 0.5f) << "row " << i;
        EXPECT_LE(element.xMax, row.xMax + 0.5f) << "row " << i;
    }
}

// Keys that differ only in their last characters land within one float step of each other and
// share a shift; the campaign's keys are names, so its path winds.
TEST(ScenarioUIRowTest, TheShippedCampaignWindsFromRowToRow) {
    const auto& campaign = ScenariosContentSettings::Instance().ScenariosCollection();
    ASSERT_GE(campaign.size(), 12u);
    int turns = 0;
    for (std::size_t i = 1; i < campaign.size(); ++i) {
        const float before = ScenarioUIRow::ShiftShare(campaign[i - 1].ScenarioNameKey());
        const float after = ScenarioUIRow::ShiftShare(campaign[i].ScenarioNameKey());
        if (before != after) ++turns;
    }
    EXPECT_GE(turns, static_cast<int>(campaign.size()) - 2) << "most rows sit where the one before did";
}

}  // namespace
