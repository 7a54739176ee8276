/*
 * Checks that default entries get ids of their own and that a copy keeps the order number, names
 * and id.
 */
#include "scenarios/ScenarioInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(ScenarioInfoTest, DefaultEntriesHaveTheDefaultKeyAndFreshIds) {
    ScenarioInfo a = ScenarioInfo::GetDefault();
    ScenarioInfo b = ScenarioInfo::GetDefault();
    EXPECT_EQ(a.ScenarioNameKey(), "EMPTY KEY!");
    EXPECT_EQ(a.ScenarioDirectoryName(), "");
    EXPECT_EQ(a.OrderNo(), 0);
    // Two defaults with one id would match each other in IDEqual.
    EXPECT_NE(a.ScenarioId(), b.ScenarioId());
    EXPECT_NE(a.ScenarioId(), -1);
}

TEST(ScenarioInfoTest, CopiesAllFieldsAndComparesById) {
    ScenarioInfo info("Nebula", "SCENARIO_NEBULA", 42);
    // Not a constructor argument, so it shows whether copying carries later changes.
    info.SetOrderNo(3);
    ScenarioInfo copy(info);
    EXPECT_EQ(copy.OrderNo(), 3);
    EXPECT_EQ(copy.ScenarioDirectoryName(), "Nebula");
    EXPECT_EQ(copy.ScenarioNameKey(), "SCENARIO_NEBULA");
    EXPECT_TRUE(copy.IDEqual(42));
    EXPECT_EQ(copy.ID(), 42);
}

}  // namespace
