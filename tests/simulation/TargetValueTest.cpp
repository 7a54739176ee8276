/*
 * Checks a table of modifiable float values keyed by target id. Adding a target creates its entry
 * or returns the one already there, and looking one up never creates anything. Callers keep and
 * change entries through the returned reference, so the tests also require that an entry keeps its
 * address and its modifiers while the table changes around it.
 */
#include "simulation/ValuesSystem/TargetModifiableFloatValue.h"

#include <gtest/gtest.h>

#include "simulation/ValuesSystem/ModifiersUtils.h"

namespace {

using FernDock::Scripts::ValuesSystem::ModifiableFloatValue;
using FernDock::Scripts::ValuesSystem::ModifiersUtils;
using FernDock::Scripts::ValuesSystem::TargetModifiableFloatValue;

TEST(TargetValueTest, AbsentKeyYieldsNullAndCreatesNothing) {
    TargetModifiableFloatValue speeds;
    EXPECT_EQ(speeds.GetValueForTarget(2), nullptr);
    EXPECT_TRUE(speeds.TargetsValues().empty());
    speeds.AddTarget(1);
    EXPECT_EQ(speeds.GetValueForTarget(2), nullptr);
    EXPECT_EQ(speeds.TargetsValues().size(), 1u);
}

TEST(TargetValueTest, AddTargetTwiceReturnsTheSameValue) {
    TargetModifiableFloatValue speeds;
    ModifiableFloatValue& first = speeds.AddTarget(3);
    first.SetBaseValue(5.0f);
    ModifiableFloatValue& second = speeds.AddTarget(3);
    // Comparing addresses shows that the second call gave back the stored entry and not an equal
    // copy.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.FinalValue(), 5.0f);  // returned unchanged
    EXPECT_EQ(speeds.GetValueForTarget(3), &first);
    EXPECT_EQ(speeds.TargetsValues().size(), 1u);
}

TEST(TargetValueTest, NewTargetStartsFromTheDefaultValue) {
    TargetModifiableFloatValue speeds;
    const ModifiableFloatValue& value = speeds.AddTarget(4);
    EXPECT_EQ(value.BaseValue(), 0.0f);
    EXPECT_EQ(value.FinalValue(), 0.0f);
    EXPECT_FALSE(value.HasModifiers());
}

TEST(TargetValueTest, StoredValuesStayPutWhileOtherKeysComeAndGo) {
    TargetModifiableFloatValue speeds;
    ModifiableFloatValue& kept = speeds.AddTarget(1, 5.0f);
    // Adds 62 other keys, 2 to 63, then removes the 31 even ones. A container that moves its
    // elements when it grows or erases would leave the held reference dangling.
    for (int id = 2; id < 64; ++id) speeds.AddTarget(id, static_cast<float>(id));
    for (int id = 2; id < 64; id += 2) speeds.RemoveTarget(id);
    EXPECT_EQ(speeds.GetValueForTarget(1), &kept);
    EXPECT_EQ(kept.FinalValue(), 5.0f);
    EXPECT_EQ(speeds.GetValueForTarget(3)->FinalValue(), 3.0f);
}

TEST(TargetValueTest, AddTargetWithBaseKeepsTheEntrysModifiers) {
    TargetModifiableFloatValue speeds;
    speeds.AddTarget(2, 1.0f).AddModsModifier(ModifiersUtils::GetFloatPercentModifier(20.0f, 99));
    // The new base replaces 1 but the 20 percent modifier stays, so the final value is 5 + 20% of
    // 5 = 6.
    ModifiableFloatValue& value = speeds.AddTarget(2, 5.0f);
    EXPECT_EQ(value.BaseValue(), 5.0f);
    EXPECT_EQ(value.FinalValue(), 6.0f);
    EXPECT_EQ(value.ModsModifiers().size(), 1u);
}

TEST(TargetValueTest, RemoveTargetDropsOnlyThatKey) {
    TargetModifiableFloatValue speeds;
    speeds.AddTarget(1, 1.0f);
    speeds.AddTarget(2, 2.0f);
    speeds.RemoveTarget(1);
    speeds.RemoveTarget(7);  // absent: nothing happens
    EXPECT_EQ(speeds.GetValueForTarget(1), nullptr);
    // Stops the test on null, because the next line dereferences the result.
    ASSERT_NE(speeds.GetValueForTarget(2), nullptr);
    EXPECT_EQ(speeds.GetValueForTarget(2)->FinalValue(), 2.0f);
    EXPECT_EQ(speeds.TargetsValues().size(), 1u);
}

TEST(TargetValueTest, ToStringWritesEntriesInInsertionOrder) {
    TargetModifiableFloatValue speeds;
    EXPECT_EQ(speeds.ToString(), "");
    speeds.AddTarget(3, 5.0f);
    speeds.AddTarget(1, 2.5f).AddPerksModifier(ModifiersUtils::GetFloatNormalModifier(0.5f, 1));
    // Target 3 comes before target 1, so the text is not sorted by key. The perk raises 2.5 by 0.5
    // to a final 3.
    EXPECT_EQ(speeds.ToString(),
              "(Target: 3 \n [Base: 5; Final: 5] \nMODS \nPERKS \n)"
              "(Target: 1 \n [Base: 2.5; Final: 3] \nMODS \nPERKS \n"
              "[Perk: [Modifier - source: 1, type: NORMAL, value: 0.5]] \n)");
}

}  // namespace
