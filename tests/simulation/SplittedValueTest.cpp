/*
 * Checks that a value made of a normal and a percent part keeps the two apart: adding to or
 * setting one leaves the other as it was. The adders are called through the shared base type for
 * int and float, and the results are read back from the derived object.
 */
#include "simulation/ValuesSystem/SplittedFloatValue.h"
#include "simulation/ValuesSystem/SplittedIntValue.h"

#include <gtest/gtest.h>

namespace {

using FernDock::Scripts::ValuesSystem::SplittedFloatValue;
using FernDock::Scripts::ValuesSystem::SplittedIntValue;
using FernDock::Scripts::ValuesSystem::SplittedValue;

TEST(SplittedValueTest, NewValueHoldsZeroAndZero) {
    SplittedIntValue intValue;
    SplittedFloatValue floatValue;
    EXPECT_EQ(intValue.NormalValue(), 0);
    EXPECT_EQ(intValue.PercentValue(), 0);
    EXPECT_EQ(floatValue.NormalValue(), 0.0f);
    EXPECT_EQ(floatValue.PercentValue(), 0.0f);
}

TEST(SplittedValueTest, AddersAccumulateEachPartSeparately) {
    SplittedIntValue value;
    SplittedValue<int>& asBase = value;  // upgrade effects reach it through the base
    asBase.AddNormalValue(5);
    asBase.AddNormalValue(-2);
    asBase.AddPercentValue(10);
    asBase.AddPercentValue(15);
    EXPECT_EQ(value.NormalValue(), 3);
    EXPECT_EQ(value.PercentValue(), 25);
}

TEST(SplittedValueTest, FloatAddersAccumulateEachPartSeparately) {
    SplittedFloatValue value;
    SplittedValue<float>& asBase = value;
    // The amounts have exact binary forms, so exact comparison holds: 12.5 - 2.5 is 10.
    asBase.AddPercentValue(12.5f);
    asBase.AddPercentValue(-2.5f);
    asBase.AddNormalValue(-250.0f);
    EXPECT_EQ(value.PercentValue(), 10.0f);
    EXPECT_EQ(value.NormalValue(), -250.0f);
}

TEST(SplittedValueTest, SettersReplaceThePart) {
    SplittedFloatValue value;
    value.AddNormalValue(4.0f);
    value.AddPercentValue(20.0f);
    // Setting discards what was added before: the part becomes 1.5, not 4 + 1.5, and the percent
    // part stays at 20.
    value.SetNormalValue(1.5f);
    EXPECT_EQ(value.NormalValue(), 1.5f);
    EXPECT_EQ(value.PercentValue(), 20.0f);
    value.SetPercentValue(-5.0f);
    EXPECT_EQ(value.PercentValue(), -5.0f);
    EXPECT_EQ(value.NormalValue(), 1.5f);
}

}  // namespace
