/*
 * Puts a one-entry catalogue in place of the shipped one and takes it out again, checking through
 * Instance() which of the two answers at each point.
 */
#include <optional>

#include <gtest/gtest.h>

#include "scenarios/ScenarioInfo.h"
#include "scenarios/ScenariosContentSettings.h"

namespace {

TEST(CatalogueOverrideTest, AStandInCatalogueAnswersUntilItIsRemoved) {
    // Taken before the override, to be compared once it is gone.
    const std::size_t shippedCount = ScenariosContentSettings::Instance().ScenariosCollection().size();
    ASSERT_FALSE(ScenariosContentSettings::HasOverride());

    ScenariosContentSettings catalogue;
    ScenarioInfo entry("Tool", "TOOL_KEY", 4242);
    entry.SetOrderNo(7);
    catalogue.AddScenario(entry);
    ScenariosContentSettings::SetOverride(catalogue);
    EXPECT_TRUE(ScenariosContentSettings::HasOverride());
    EXPECT_EQ(ScenariosContentSettings::Instance().ScenariosCollection().size(), 1u);
    EXPECT_EQ(ScenariosContentSettings::Instance().GetScenarioInfoByDirectory("Tool").OrderNo(), 7);
    // The number is not the entry's order number: 1 finds the entry whose OrderNo is 7.
    EXPECT_EQ(ScenariosContentSettings::Instance().GetScenarioIdByNo(1), 4242);

    ScenariosContentSettings::SetOverride(std::nullopt);
    EXPECT_FALSE(ScenariosContentSettings::HasOverride());
    EXPECT_EQ(ScenariosContentSettings::Instance().ScenariosCollection().size(), shippedCount);
    EXPECT_NE(ScenariosContentSettings::Instance().GetScenarioInfoByDirectory("Tool").ScenarioId(), 4242);
}

}  // namespace
