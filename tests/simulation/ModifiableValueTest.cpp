/*
 * Pins the arithmetic of a value built from a base and two modifier lists, mods and perks, in an
 * int and a float form. A modifier carries an amount, a kind (normal or percent) and the id of its
 * source, and removal goes by that id. Adding, removing or setting the base recomputes the final
 * value, while the raw setters leave the old result standing until a later call recomputes it. The
 * table-driven tests check the sums and their rounding; the single tests check removal, stale
 * results, reset and the text form.
 */
#include "simulation/ValuesSystem/ModifiableFloatValue.h"
#include "simulation/ValuesSystem/ModifiableIntValue.h"
#include "simulation/ValuesSystem/ModifiersUtils.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using FernDock::Scripts::ValuesSystem::FloatValueModifier;
using FernDock::Scripts::ValuesSystem::IntValueModifier;
using FernDock::Scripts::ValuesSystem::ModifiableFloatValue;
using FernDock::Scripts::ValuesSystem::ModifiableIntValue;
using FernDock::Scripts::ValuesSystem::ModifiersUtils;

// The source defaults to 1 because the sum tests don't depend on it; the removal tests pass their
// own, since a source is what a removal looks for.
IntValueModifier IntPercent(int amount, int source = 1) {
    return ModifiersUtils::GetIntPercentModifier(amount, source);
}
IntValueModifier IntNormal(int amount, int source = 1) { return ModifiersUtils::GetIntNormalModifier(amount, source); }
FloatValueModifier FloatPercent(float amount, int source = 1) {
    return ModifiersUtils::GetFloatPercentModifier(amount, source);
}
FloatValueModifier FloatNormal(float amount, int source = 1) {
    return ModifiersUtils::GetFloatNormalModifier(amount, source);
}

// A template, so it takes whatever container the value returns for its lists. Order is kept, which
// lets a removal test see which of two modifiers with the same source went.
template <class Modifiers>
std::vector<int> AmountsOf(const Modifiers& modifiers) {
    std::vector<int> amounts;
    for (const IntValueModifier& modifier : modifiers) amounts.push_back(modifier.ModifierValue());
    return amounts;
}

// One row of the int table. The name also becomes the end of the test's name, so it must be unique
// in the table and hold only letters, digits and underscores.
struct IntFinalCase {
    const char* name;
    int baseValue;
    std::vector<IntValueModifier> mods;
    std::vector<IntValueModifier> perks;
    int expected;
};

// Without this GoogleTest would show a failing row as raw bytes of the struct.
void PrintTo(const IntFinalCase& c, std::ostream* os) { *os << c.name; }

class IntFinalValue : public testing::TestWithParam<IntFinalCase> {};

// Mods go in before perks, yet either list may be empty. The base is read back at the end because
// modifiers must change only the final value.
TEST_P(IntFinalValue, SumsContributionsOfTheBase) {
    const IntFinalCase& c = GetParam();
    ModifiableIntValue value(c.baseValue);
    for (const IntValueModifier& modifier : c.mods) value.AddModsModifier(modifier);
    for (const IntValueModifier& modifier : c.perks) value.AddPerksModifier(modifier);
    EXPECT_EQ(value.FinalValue(), c.expected);
    EXPECT_EQ(value.BaseValue(), c.baseValue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntFinalValue,
    testing::Values(IntFinalCase{"PlainBase", 50, {}, {}, 50},
                    IntFinalCase{"PercentTruncates", 50, {IntPercent(15)}, {}, 57},
                    IntFinalCase{"NegativePercentTruncatesTowardZero", 50, {}, {IntPercent(-15)}, 43},
                    IntFinalCase{"PercentagesAddNotCompound", 100, {IntPercent(50)}, {IntPercent(50)}, 200},
                    IntFinalCase{"PercentagesInOneListAdd", 100, {IntPercent(50), IntPercent(50)}, {}, 200},
                    IntFinalCase{"EachPercentTruncatesOnItsOwn", 7, {IntPercent(10)}, {IntPercent(10)}, 7},
                    IntFinalCase{"NormalAndPercentMixed", 50, {IntNormal(10), IntPercent(50)}, {IntNormal(-5)}, 80},
                    // 10 x 0.01f rounds to 0.099999994f, 20 x 0.01f to 0.19999999f: the shares
                    // of 50 fall just short of 5 and 10 and truncate.
                    IntFinalCase{"TenPercentOfFiftyFallsShortOfFive", 50, {}, {IntPercent(10)}, 54},
                    IntFinalCase{"TwentyPercentOfFiftyFallsShortOfTen", 50, {IntPercent(20)}, {}, 59},
                    IntFinalCase{"NoClampingBelowZero", 4, {IntNormal(-10)}, {}, -6},
                    IntFinalCase{"SameSourceAddedTwiceAppliesTwice", 10, {}, {IntNormal(3, 2), IntNormal(3, 2)}, 16}),
    [](const testing::TestParamInfo<IntFinalCase>& info) { return std::string(info.param.name); });

// The float counterpart of the int row, with the same rules for the name.
struct FloatFinalCase {
    const char* name;
    float baseValue;
    std::vector<FloatValueModifier> mods;
    std::vector<FloatValueModifier> perks;
    float expected;
};

void PrintTo(const FloatFinalCase& c, std::ostream* os) { *os << c.name; }

class FloatFinalValue : public testing::TestWithParam<FloatFinalCase> {};

TEST_P(FloatFinalValue, SumsInSinglePrecisionBaseThenModsThenPerks) {
    const FloatFinalCase& c = GetParam();
    ModifiableFloatValue value(c.baseValue);
    for (const FloatValueModifier& modifier : c.mods) value.AddModsModifier(modifier);
    for (const FloatValueModifier& modifier : c.perks) value.AddPerksModifier(modifier);
    // Compared exactly on purpose. 1e8 and 100000008 are neighbouring floats, and EXPECT_FLOAT_EQ
    // accepts a gap of up to four such steps, so it couldn't tell the orders of summing apart.
    EXPECT_EQ(value.FinalValue(), c.expected);
}

// Around 1e8 a float steps by 8, so 1e8 + 4 rounds back to 1e8: adding the mods to the base
// before the perks loses both halves, while summing the two lists first would keep them.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatFinalValue,
    testing::Values(
        FloatFinalCase{"PlainBase", 2000.0f, {}, {}, 2000.0f},
        FloatFinalCase{"PercentOfBase", 2000.0f, {FloatPercent(-50.0f)}, {FloatPercent(25.0f)}, 1500.0f},
        FloatFinalCase{"PercentagesAddNotCompound", 1.0f, {FloatPercent(50.0f)}, {FloatPercent(50.0f)}, 2.0f},
        FloatFinalCase{"ModsAddedToBaseBeforePerks", 1e8f, {FloatNormal(4.0f)}, {FloatNormal(4.0f)}, 1e8f},
        FloatFinalCase{"ModsSummedBeforeAddingToBase", 1e8f, {FloatNormal(4.0f), FloatNormal(4.0f)}, {}, 100000008.0f}),
    [](const testing::TestParamInfo<FloatFinalCase>& info) { return std::string(info.param.name); });

TEST(ModifiableValueTest, DefaultConstructedReportsZeroUntilSomethingRecomputes) {
    ModifiableIntValue value;
    EXPECT_EQ(value.BaseValue(), 0);
    EXPECT_EQ(value.FinalValue(), 0);
    EXPECT_FALSE(value.HasModifiers());

    value.StoreBaseValue(10);
    EXPECT_EQ(value.FinalValue(), 0);  // storing the base does not recompute
    // Adding a modifier recomputes from the base stored earlier: 10 + 1 = 11.
    value.AddModsModifier(IntNormal(1));
    EXPECT_EQ(value.FinalValue(), 11);
}

// The percent modifier is kept as a percentage rather than as the amount it first gave: 50 + 25 =
// 75, then 100 + 50 = 150 with the same modifier.
TEST(ModifiableValueTest, SetBaseValueRecomputesWithTheNewBase) {
    ModifiableIntValue value(50);
    value.AddPerksModifier(IntPercent(50));
    EXPECT_EQ(value.FinalValue(), 75);
    value.SetBaseValue(100);
    EXPECT_EQ(value.FinalValue(), 150);
}

// Source 3 appears twice among the perks and once among the mods. Only the perk of 1 goes, so the
// final value is 10 + 8 + 2 + 4 = 24.
TEST(ModifiableValueTest, RemoveTakesOnlyTheFirstModifierOfTheSource) {
    ModifiableIntValue value(10);
    value.AddPerksModifier(IntNormal(1, 3));
    value.AddPerksModifier(IntNormal(2, 5));
    value.AddPerksModifier(IntNormal(4, 3));
    value.AddModsModifier(IntNormal(8, 3));

    value.RemovePerksModifier(3);
    EXPECT_EQ(AmountsOf(value.PerksModifiers()), (std::vector<int>{2, 4}));
    EXPECT_EQ(AmountsOf(value.ModsModifiers()), (std::vector<int>{8}));  // the other list is untouched
    EXPECT_EQ(value.FinalValue(), 24);
}

// The same setup as for the single removal, but both perks of source 3 go. The mod of 8 has that
// source too and stays, so 10 + 8 + 2 = 20.
TEST(ModifiableValueTest, RemoveAllTakesEveryModifierOfTheSource) {
    ModifiableIntValue value(10);
    value.AddPerksModifier(IntNormal(1, 3));
    value.AddPerksModifier(IntNormal(2, 5));
    value.AddPerksModifier(IntNormal(4, 3));
    value.AddModsModifier(IntNormal(8, 3));

    value.RemoveAllPerksModifiers(3);
    EXPECT_EQ(AmountsOf(value.PerksModifiers()), (std::vector<int>{2}));
    EXPECT_EQ(value.FinalValue(), 20);
}

// All four modifiers share source 9, so only the choice of list protects the perk. The first
// removal drops the 1, the second clears what is left, and 10 + 16 = 26 remains.
TEST(ModifiableValueTest, ModsListRemovalMirrorsPerks) {
    ModifiableIntValue value(10);
    value.AddModsModifier(IntNormal(1, 9));
    value.AddModsModifier(IntNormal(2, 9));
    value.AddModsModifier(IntNormal(4, 9));
    value.AddPerksModifier(IntNormal(16, 9));

    value.RemoveModsModifier(9);
    EXPECT_EQ(AmountsOf(value.ModsModifiers()), (std::vector<int>{2, 4}));
    value.RemoveAllModsModifiers(9);
    EXPECT_TRUE(value.ModsModifiers().empty());
    EXPECT_EQ(AmountsOf(value.PerksModifiers()), (std::vector<int>{16}));
    EXPECT_EQ(value.FinalValue(), 26);
}

TEST(ModifiableValueTest, RemovingAnAbsentSourceChangesNothingButRecomputes) {
    ModifiableFloatValue value(2000.0f);
    value.SetPerksModifiers({FloatNormal(100.0f, 1)});
    value.SetModsModifiers({FloatPercent(-50.0f, 2)});
    EXPECT_EQ(value.FinalValue(), 2000.0f);  // raw stores leave the result stale

    // Nothing matches source 77, but the call still recomputes and so picks up the lists stored
    // raw: 2000 - 1000 + 100 = 1100.
    value.RemovePerksModifier(77);
    EXPECT_EQ(value.PerksModifiers().size(), 1u);
    EXPECT_EQ(value.ModsModifiers().size(), 1u);
    EXPECT_EQ(value.FinalValue(), 1100.0f);

    // The result is overwritten first, since it already stood at 1100 and a call that skipped the
    // recompute would otherwise pass.
    value.SetFinalValue(0.0f);
    value.RemoveAllModsModifiers(77);
    EXPECT_EQ(value.FinalValue(), 1100.0f);
}

TEST(ModifiableValueTest, ResetClearsBothListsAndFallsBackToBase) {
    ModifiableFloatValue value(1.0f);
    value.AddPerksModifier(FloatPercent(50.0f));
    value.AddModsModifier(FloatNormal(2.0f));
    EXPECT_TRUE(value.HasModifiers());
    // Before the reset the value is 1 + 2 + 0.5 = 3.5. The reset must also refresh the final
    // value, as no other call comes between it and the check.
    value.Reset();
    EXPECT_FALSE(value.HasModifiers());
    EXPECT_EQ(value.FinalValue(), 1.0f);

    value.AddModsModifier(FloatNormal(2.0f));
    EXPECT_TRUE(value.HasModifiers());  // one list is enough
}

// The perk is added first but printed last, so the text follows the lists and not the order of the
// calls. The final value is 50 - 5 + 2 + 25 = 72. The space before each line break is part of the
// expected text.
TEST(ModifiableValueTest, ToStringListsModsThenPerks) {
    ModifiableIntValue value(50);
    value.AddPerksModifier(IntPercent(50, 1));
    value.AddModsModifier(IntNormal(-5, 900));
    value.AddModsModifier(IntNormal(2, 901));
    EXPECT_EQ(value.ToString(),
              "[Base: 50; Final: 72] \n"
              "MODS \n"
              "[Mod: [Modifier - source: 900, type: NORMAL, value: -5]] \n"
              "[Mod: [Modifier - source: 901, type: NORMAL, value: 2]] \n"
              "PERKS \n"
              "[Perk: [Modifier - source: 1, type: PERCENT, value: 50]] \n");
}

TEST(ModifiableValueTest, ToStringOfFloatValueUsesShortestFloatText) {
    ModifiableFloatValue value(1750.0f);
    EXPECT_EQ(value.ToString(), "[Base: 1750; Final: 1750] \nMODS \nPERKS \n");
    // Neither 0.1 nor 1750.1 has an exact float. Fixed six-digit printing would give 1750.099976,
    // so the check needs the shortest text that reads back as the same float.
    value.AddPerksModifier(FloatNormal(0.1f, 2));
    EXPECT_EQ(value.ToString(),
              "[Base: 1750; Final: 1750.1] \nMODS \nPERKS \n"
              "[Perk: [Modifier - source: 2, type: NORMAL, value: 0.1]] \n");
}

}  // namespace
