/*
 * Checks what one modifier contributes for a given base value, how it identifies and prints
 * itself, and that the helper functions build the right kind. A normal modifier gives its amount
 * whatever the base, a percent modifier gives that share of the base, and an unknown type gives
 * zero. The contribution rules run as parameterized tests over tables of cases, one for int and
 * one for float, where the expected numbers pin down single-precision rounding.
 */
#include "simulation/ValuesSystem/FloatValueModifier.h"
#include "simulation/ValuesSystem/IntValueModifier.h"
#include "simulation/ValuesSystem/ModifiersUtils.h"

#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

using FernDock::Scripts::ValuesSystem::FloatValueModifier;
using FernDock::Scripts::ValuesSystem::IntValueModifier;
using FernDock::Scripts::ValuesSystem::ModifiersUtils;

using IntType = IntValueModifier::ModifierType;
using FloatType = FloatValueModifier::ModifierType;

// A stored type that has no name, as a damaged file could give.
template <class Type>
constexpr Type UnknownType() {
    // The cast is well defined only while the enum has a fixed underlying type that can hold 7.
    return static_cast<Type>(std::int32_t{7});
}

struct IntCase {
    // Also becomes the suffix of the test's name, so it must be unique within the table and hold
    // only letters, digits and underscores.
    const char* name;
    IntType type;
    int modifierValue;
    int baseValue;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of IntCase.
// Without it, a failure would print the raw bytes of the struct.
void PrintTo(const IntCase& c, std::ostream* os) { *os << c.name; }

class IntModifierContribution : public testing::TestWithParam<IntCase> {};

TEST_P(IntModifierContribution, MatchesSinglePrecisionTruncatedRule) {
    const IntCase& c = GetParam();
    IntValueModifier modifier(c.modifierValue, 3, c.type);
    EXPECT_EQ(modifier.GetModifierValue(c.baseValue), c.expected);
}

// Percent results are cut toward zero, not rounded or floored: 15% of 50 is 7.5 and gives 7, -15%
// gives -7 and not -8, 50% of -9 is -4.5 and gives -4, and 10% of 7 gives 0. In the saturating
// case the product is about 4e16; converting such a float to int is undefined in C++, so the limit
// has to be applied before the conversion.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntModifierContribution,
    testing::Values(IntCase{"NormalIgnoresBase", IntType::NORMAL, 12, 1000, 12},
                    IntCase{"NormalNegative", IntType::NORMAL, -4, 50, -4},
                    IntCase{"PercentTruncatesPositive", IntType::PERCENT, 15, 50, 7},
                    IntCase{"PercentTruncatesTowardZeroWhenNegative", IntType::PERCENT, -15, 50, -7},
                    // 5 x 0.01f x 100 is 4.9999997 in single precision, so it truncates to 4.
                    IntCase{"PercentInSinglePrecision", IntType::PERCENT, 5, 100, 4},
                    IntCase{"PercentNegativeInSinglePrecision", IntType::PERCENT, -5, 100, -4},
                    IntCase{"PercentOfNegativeBase", IntType::PERCENT, 50, -9, -4},
                    IntCase{"PercentSmallerThanOne", IntType::PERCENT, 10, 7, 0},
                    IntCase{"PercentOutOfIntRangeSaturates", IntType::PERCENT, 2000000000, 2000000000, 2147483647},
                    IntCase{"UnknownTypeContributesNothing", UnknownType<IntType>(), 25, 80, 0}),
    [](const testing::TestParamInfo<IntCase>& info) { return std::string(info.param.name); });

struct FloatCase {
    const char* name;
    FloatType type;
    float modifierValue;
    float baseValue;
    float expected;
};

void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }

class FloatModifierContribution : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatModifierContribution, MatchesSinglePrecisionRule) {
    const FloatCase& c = GetParam();
    FloatValueModifier modifier(c.modifierValue, 3, c.type);
    // The comparison is exact on purpose: EXPECT_FLOAT_EQ accepts a few rounding steps, and
    // 0.099999994f is just one step below 0.1f, so it would not tell the two apart.
    EXPECT_EQ(modifier.GetModifierValue(c.baseValue), c.expected);
}

// Nothing is truncated here: 50% of 1 stays 0.5, and -25% of 2000 is -500.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatModifierContribution,
    testing::Values(FloatCase{"NormalIgnoresBase", FloatType::NORMAL, 0.25f, 2000.0f, 0.25f},
                    FloatCase{"PercentOfMultiplier", FloatType::PERCENT, 50.0f, 1.0f, 0.5f},
                    FloatCase{"PercentNegative", FloatType::PERCENT, -25.0f, 2000.0f, -500.0f},
                    // (1 x 0.01f) x 10 rounds below 0.1f; a double computation would give 0.1f.
                    FloatCase{"PercentInSinglePrecision", FloatType::PERCENT, 1.0f, 10.0f, 0.099999994f},
                    FloatCase{"UnknownTypeContributesNothing", UnknownType<FloatType>(), 25.0f, 80.0f, 0.0f}),
    [](const testing::TestParamInfo<FloatCase>& info) { return std::string(info.param.name); });

TEST(ValueModifierTest, IdIsTheSourceId) {
    IntValueModifier modifier(5, 42, IntType::NORMAL);
    EXPECT_EQ(modifier.ID(), 42);
    EXPECT_TRUE(modifier.IDEqual(42));
    // 5 is the amount, so a match here would mean the wrong field is compared.
    EXPECT_FALSE(modifier.IDEqual(5));
    // The ID follows a later change of the source, and a negative source is kept as given.
    modifier.SetSourceId(-1);
    EXPECT_EQ(modifier.ID(), -1);
    EXPECT_TRUE(modifier.IDEqual(-1));
}

TEST(ValueModifierTest, ToStringNamesSourceTypeAndAmount) {
    EXPECT_EQ(IntValueModifier(25, 2, IntType::PERCENT).ToString(), "[Modifier - source: 2, type: PERCENT, value: 25]");
    EXPECT_EQ(IntValueModifier(-3, 0, IntType::NORMAL).ToString(), "[Modifier - source: 0, type: NORMAL, value: -3]");
    EXPECT_EQ(FloatValueModifier(1.5f, -1, FloatType::NORMAL).ToString(),
              "[Modifier - source: -1, type: NORMAL, value: 1.5]");
    // The float is written in short form, 0.1 and not 0.100000001, and 200 has no trailing
    // decimals.
    EXPECT_EQ(FloatValueModifier(0.1f, 7, FloatType::PERCENT).ToString(),
              "[Modifier - source: 7, type: PERCENT, value: 0.1]");
    EXPECT_EQ(FloatValueModifier(200.0f, 7, FloatType::PERCENT).ToString(),
              "[Modifier - source: 7, type: PERCENT, value: 200]");
    // A type without a name is printed as its number.
    EXPECT_EQ(IntValueModifier(1, 1, UnknownType<IntType>()).ToString(), "[Modifier - source: 1, type: 7, value: 1]");
}

// Amount comes first and source second. Both are plain ints in the int helpers, so the compiler
// would not notice a swap; the differing numbers in each call make it show.
TEST(ModifiersUtilsTest, BuildsEachKindWithAmountAndSource) {
    const FloatValueModifier floatPercent = ModifiersUtils::GetFloatPercentModifier(12.5f, 4);
    EXPECT_EQ(floatPercent.ModType(), FloatType::PERCENT);
    EXPECT_EQ(floatPercent.ModifierValue(), 12.5f);
    EXPECT_EQ(floatPercent.SourceId(), 4);

    const FloatValueModifier floatNormal = ModifiersUtils::GetFloatNormalModifier(-300.0f, 5);
    EXPECT_EQ(floatNormal.ModType(), FloatType::NORMAL);
    EXPECT_EQ(floatNormal.ModifierValue(), -300.0f);
    EXPECT_EQ(floatNormal.SourceId(), 5);

    const IntValueModifier intPercent = ModifiersUtils::GetIntPercentModifier(20, 6);
    EXPECT_EQ(intPercent.ModType(), IntType::PERCENT);
    EXPECT_EQ(intPercent.ModifierValue(), 20);
    EXPECT_EQ(intPercent.SourceId(), 6);

    const IntValueModifier intNormal = ModifiersUtils::GetIntNormalModifier(-2, 7);
    EXPECT_EQ(intNormal.ModType(), IntType::NORMAL);
    EXPECT_EQ(intNormal.ModifierValue(), -2);
    EXPECT_EQ(intNormal.SourceId(), 7);
}

}  // namespace
