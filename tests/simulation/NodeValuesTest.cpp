/*
 * Drives a single NodeValues record through growth ticks, clamping setters, mode changes, attacks
 * and copies, and checks both the stored numbers and the notifications raised. The fixture gives
 * the record an all-zero mode and then attaches a recorder, which turns each callback into text in
 * one shared list. Most tests set a starting point with Give, act, and compare the whole list, so
 * a missing, extra or reordered notification fails as surely as a wrong value. The tests after the
 * parameter tables build their own records, because they need one without a mode, without a
 * recorder, or one that is copied or moved.
 */
#include "simulation/NodeValues.h"

#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "simulation/ValuesSystem/ModifiersUtils.h"

namespace {

using FernDock::Scripts::ValuesSystem::ModifiersUtils;

// "charge 5": one notification as the recorder writes it.
std::string Note(const char* what, int value) { return fmt::format("{} {}", what, value); }

// Records every notification of one record, in the order they arrive.
struct Recorder {
    // One list of text for all three sources keeps their relative order, which separate lists of
    // ints would lose.
    std::vector<std::string> calls;

    // The callbacks capture this recorder's address, so it must stay where it is for as long as
    // the record can notify.
    void Attach(NodeValues& values) {
        values.SetListeners([this](int v) { calls.push_back(Note("charge", v)); },
                            [this](int v) { calls.push_back(Note("shields", v)); });
        values.OnValueChanged.Subscribe(this, [this](int v) { calls.push_back(Note("value", v)); });
    }
};

// A node as the map builds it: base modifiers (charge limit 50, shield limit 4, periods 2000 and
// 1750 ms, multiplier 1.0) in a mode whose values are all zero.
class NodeValuesTest : public testing::Test {
protected:
    // SetNodeMode itself notifies, so the recorder is attached after it; the other order would
    // leave entries in the log before a test begins.
    void SetUp() override {
        values.SetNodeMode(NodeModeType::NORMAL, NodeModeValues{});
        recorder.Attach(values);
    }

    // Sets charge and shields without going through the notifications under test.
    void Give(int charge, int shields) {
        // These are the ordinary clamping setters, so a value above the current limit is cut here.
        // A test that wants more than 50 charge or 4 shields must raise the limit first. Clearing
        // the log afterwards drops the notifications the setters have just raised.
        values.SetChargeValue(charge);
        values.SetShieldsValue(shields);
        recorder.calls.clear();
    }

    NodeValues values;
    Recorder recorder;
};

TEST_F(NodeValuesTest, NewRecordStartsEmptyWithBaseLimits) {
    // The fixture's own record already has a mode from SetUp, so the state before any mode can be
    // seen only on a separate one.
    NodeValues fresh;
    EXPECT_EQ(fresh.ProfileModeType(), NodeModeType::DEFAULT);
    EXPECT_EQ(fresh.ChargeValue(), 0);
    EXPECT_EQ(fresh.CurrentShields(), 0);
    EXPECT_EQ(fresh.ChargeTimeCounter(), 0.0f);
    EXPECT_EQ(fresh.ShieldsTimeCounter(), 0.0f);
    EXPECT_EQ(fresh.CurrentModeValues(), nullptr);
    EXPECT_EQ(fresh.GetChargeMaxValue(), 50);
    EXPECT_EQ(fresh.GetShieldsMaxValue(), 4);
    EXPECT_EQ(fresh.ValuesModifiers().ShieldsRegenerationMsModifier().FinalValue(), 1750.0f);
    EXPECT_EQ(fresh.ValuesModifiers().ChargeRegenerationMsModifier().FinalValue(), 2000.0f);
    EXPECT_EQ(fresh.ValuesModifiers().AttackChargeValueModifier().FinalValue(), 1.0f);
    fresh.SetChargeValue(3);  // listeners that do nothing are safe to raise
    EXPECT_EQ(fresh.ChargeValue(), 3);
}

TEST_F(NodeValuesTest, FirstUnitOfChargeGrowsOnTheTickThatReachesThePeriod) {
    // 124 ticks of 16 ms make 1984 ms, still short of the 2000 ms period; tick 125 reaches it
    // exactly. These sums are whole numbers that a float holds exactly, so comparing the counter
    // with EXPECT_EQ is sound.
    for (int tick = 1; tick <= 124; ++tick) values.RefreshChargeValue(16.0f);
    EXPECT_EQ(values.ChargeValue(), 0);
    EXPECT_EQ(values.ChargeTimeCounter(), 1984.0f);
    EXPECT_TRUE(recorder.calls.empty());

    values.RefreshChargeValue(16.0f);
    EXPECT_EQ(values.ChargeValue(), 1);
    EXPECT_EQ(values.ChargeTimeCounter(), 0.0f);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"charge 1", "value 1"}));
}

TEST_F(NodeValuesTest, LongTickGrowsOneUnitAndDropsTheRest) {
    // 5000 ms holds two whole charge periods and 1000 ms more, yet a single unit grows and the
    // counter returns to zero. Growth is therefore at most one unit per call, and the surplus is
    // not carried over.
    values.RefreshChargeValue(5000.0f);
    EXPECT_EQ(values.ChargeValue(), 1);
    EXPECT_EQ(values.ChargeTimeCounter(), 0.0f);
    values.RefreshShieldsValue(5000.0f);
    EXPECT_EQ(values.CurrentShields(), 1);
    EXPECT_EQ(values.ShieldsTimeCounter(), 0.0f);
}

TEST_F(NodeValuesTest, ShieldsGrowOnTheirOwnPeriod) {
    // 1749 + 1 equals the period, so reaching it is enough and exceeding it is not required. The
    // log has no "value" entry because OnValueChanged reports charge alone.
    values.RefreshShieldsValue(1749.0f);
    EXPECT_EQ(values.CurrentShields(), 0);
    values.RefreshShieldsValue(1.0f);
    EXPECT_EQ(values.CurrentShields(), 1);
    EXPECT_EQ(values.ShieldsTimeCounter(), 0.0f);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"shields 1"}));
}

TEST_F(NodeValuesTest, RefreshValuesGrowsChargeBeforeShields) {
    // 2000 ms satisfies both the 2000 ms and the 1750 ms period, so both grow in one call and the
    // log reveals their order.
    values.RefreshValues(2000.0f);
    EXPECT_EQ(values.ChargeValue(), 1);
    EXPECT_EQ(values.CurrentShields(), 1);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"charge 1", "value 1", "shields 1"}));
}

TEST_F(NodeValuesTest, GrowthKeepsCountingAtTheLimit) {
    Give(50, 4);
    // At the limit the counters still run and restart. The finished period tries to add a unit,
    // the clamp brings 51 back to 50 and 5 back to 4, and listeners are told although the number
    // is the same.
    values.RefreshChargeValue(1999.0f);
    values.RefreshShieldsValue(1749.0f);
    EXPECT_TRUE(recorder.calls.empty());
    values.RefreshChargeValue(1.0f);
    values.RefreshShieldsValue(1.0f);
    EXPECT_EQ(values.ChargeValue(), 50);
    EXPECT_EQ(values.CurrentShields(), 4);
    EXPECT_EQ(values.ChargeTimeCounter(), 0.0f);
    EXPECT_EQ(values.ShieldsTimeCounter(), 0.0f);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"charge 50", "value 50", "shields 4"}));
}

TEST_F(NodeValuesTest, GrowthPeriodsAddModifiersAndModeDelays) {
    // The percent perk applies to the base period only: 2000 ms less 50% is 1000, and the mode's
    // 500 is added afterwards. Were the percent taken from the sum, the period would be 1250 ms
    // and the 1499 ms step below would already grow a unit.
    values.ValuesModifiers().ChargeRegenerationMsModifier().AddPerksModifier(
        ModifiersUtils::GetFloatPercentModifier(-50.0f, 1));
    // The arguments are the shields limit, the shields delay, the charge delay and the charge
    // limit, so the shields pair does not sit beside a matching charge pair.
    values.SetNodeMode(NodeModeType::DEFEND, NodeModeValues(0, 250.0f, 500.0f, 0));
    recorder.calls.clear();

    values.RefreshChargeValue(1499.0f);
    EXPECT_EQ(values.ChargeValue(), 0);
    values.RefreshChargeValue(1.0f);  // 1000 ms from the perk plus 500 ms from the mode
    EXPECT_EQ(values.ChargeValue(), 1);

    values.RefreshShieldsValue(1999.0f);
    EXPECT_EQ(values.CurrentShields(), 0);
    values.RefreshShieldsValue(1.0f);  // 1750 + 250 ms
    EXPECT_EQ(values.CurrentShields(), 1);
}

// The expected number serves twice: as the value stored and as the value the listeners receive.
struct ClampCase {
    const char* name;
    int requested;
    int expected;
};

// GoogleTest finds this overload through the type's namespace and prints the case name instead of
// raw bytes when a check fails.
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// testing::TestWithParam would bring in a second Test base.
class ChargeClamp : public NodeValuesTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(ChargeClamp, StoresWithinZeroAndLimitAndNotifies) {
    const ClampCase& c = GetParam();
    values.SetChargeValue(c.requested);
    EXPECT_EQ(values.ChargeValue(), c.expected);
    // Listeners hear the clamped number, not the request: -5 is announced as 0 and 70 as 50. The
    // "Zero" case also notifies, although the charge was zero before.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{Note("charge", c.expected), Note("value", c.expected)}));
}

// The lambda turns the case name into part of the test name, so names must be unique within the
// suite and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ChargeClamp,
                         testing::Values(ClampCase{"Negative", -5, 0}, ClampCase{"Zero", 0, 0},
                                         ClampCase{"Within", 20, 20}, ClampCase{"AtLimit", 50, 50},
                                         ClampCase{"AboveLimit", 70, 50}),
                         [](const testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

class ShieldsClamp : public NodeValuesTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(ShieldsClamp, StoresWithinZeroAndLimitAndNotifiesOnlyShields) {
    const ClampCase& c = GetParam();
    values.SetShieldsValue(c.requested);
    EXPECT_EQ(values.CurrentShields(), c.expected);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{Note("shields", c.expected)}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShieldsClamp,
                         testing::Values(ClampCase{"Negative", -1, 0}, ClampCase{"Within", 3, 3},
                                         ClampCase{"AboveLimit", 9, 4}),
                         [](const testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

TEST_F(NodeValuesTest, SettersNotifyAlsoWhenNothingChanges) {
    Give(20, 2);
    values.SetChargeValue(20);
    values.SetShieldsValue(2);
    // Accounts for the last three log entries: the limits are applied to shields first and charge
    // second, and both setters notify even though 2 and 20 are already within bounds.
    values.RefreshLimits();
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"charge 20", "value 20", "shields 2", "shields 2", "charge 20", "value 20"}));
}

TEST_F(NodeValuesTest, EveryEventListenerHearsTheCharge) {
    std::vector<int> heard;
    int owner = 0;
    // This is a second subscriber beside the recorder, registered under a different address. It
    // hears the resulting charge rather than the change: 0 + 7 = 7, 7 - 3 = 4, 4 + 1 = 5.
    values.OnValueChanged.Subscribe(&owner, [&](int v) { heard.push_back(v); });
    values.AddChargeValue(7);
    values.SubstractCharge(3);
    values.IncreaseChargeValue();
    EXPECT_EQ(heard, (std::vector<int>{7, 4, 5}));
}

TEST_F(NodeValuesTest, ArithmeticHelpersGoThroughTheClampingSetters) {
    // The raw results would be 80, then 50 - 60 = -10, and for shields 2 - 5 = -3; each is pulled
    // back into range before it is stored.
    values.AddChargeValue(80);
    EXPECT_EQ(values.ChargeValue(), 50);
    values.SubstractCharge(60);
    EXPECT_EQ(values.ChargeValue(), 0);
    values.IncreaseShieldsValue();
    values.IncreaseShieldsValue();
    EXPECT_EQ(values.CurrentShields(), 2);
    values.SubstractShields(5);
    EXPECT_EQ(values.CurrentShields(), 0);
}

TEST_F(NodeValuesTest, SubstractShieldsTakesWhatIsThere) {
    Give(0, 4);
    values.SubstractShields(3);
    EXPECT_EQ(values.CurrentShields(), 1);
    values.SubstractShields(1);
    EXPECT_EQ(values.CurrentShields(), 0);
}

TEST_F(NodeValuesTest, SetListenersReplacesTheSingleCallbacks) {
    std::vector<std::string> later;
    // Both callbacks are replaced together, so the recorder stops hearing "charge" and "shields"
    // while its event subscription goes on.
    values.SetListeners([&](int v) { later.push_back(Note("c", v)); }, [&](int v) { later.push_back(Note("s", v)); });
    values.SetChargeValue(5);
    values.SetShieldsValue(1);
    EXPECT_EQ(later, (std::vector<std::string>{"c 5", "s 1"}));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"value 5"}));  // the event keeps its listener

    // The setters below must cope with callbacks that were passed as null, and the size of 2 shows
    // that the earlier lambdas are gone.
    values.SetListeners(nullptr, nullptr);  // empty callbacks do nothing
    values.SetChargeValue(6);
    values.SetShieldsValue(2);
    EXPECT_EQ(later.size(), 2u);
}

TEST_F(NodeValuesTest, SetNodeModeStoresModeAndClampsShieldsThenCharge) {
    Give(40, 4);
    // Mode limits are added to the base ones: 50 - 15 = 35 and 4 - 2 = 2. Both stored values lie
    // above the new limits, so the call has to cut both, shields first.
    values.SetNodeMode(NodeModeType::ATTACK, NodeModeValues(-2, 0.0f, 0.0f, -15));
    EXPECT_EQ(values.ProfileModeType(), NodeModeType::ATTACK);
    ASSERT_NE(values.CurrentModeValues(), nullptr);
    EXPECT_EQ(*values.CurrentModeValues(), NodeModeValues(-2, 0.0f, 0.0f, -15));
    EXPECT_EQ(values.GetChargeMaxValue(), 35);
    EXPECT_EQ(values.GetShieldsMaxValue(), 2);
    EXPECT_EQ(values.ChargeValue(), 35);
    EXPECT_EQ(values.CurrentShields(), 2);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"shields 2", "charge 35", "value 35"}));
}

TEST_F(NodeValuesTest, ModeLimitBelowZeroForcesChargeToZero) {
    Give(30, 3);
    // 50 - 60 gives a limit of -10, which the getter returns as it is. The clamp must apply the
    // limit first and zero last: min(30, -10) = -10, then max(-10, 0) = 0. The reverse order would
    // store -10, and std::clamp is undefined when its upper bound is below its lower one.
    values.SetNodeMode(NodeModeType::SUICIDE, NodeModeValues(0, 0.0f, 0.0f, -60));
    EXPECT_EQ(values.GetChargeMaxValue(), -10);
    EXPECT_EQ(values.ChargeValue(), 0);
    EXPECT_EQ(values.CurrentShields(), 3);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"shields 3", "charge 0", "value 0"}));
    values.RefreshChargeValue(2000.0f);  // growth cannot lift it either
    EXPECT_EQ(values.ChargeValue(), 0);
}

TEST_F(NodeValuesTest, ModeValuesAreTheRecordsOwnCopy) {
    NodeModeValues profileValues(1, 0.0f, 0.0f, 10);
    values.SetNodeMode(NodeModeType::DEFEND, profileValues);
    // Had the record kept a reference, the limit would now be 50 - 100 = -50 instead of 50 + 10 =
    // 60.
    profileValues.SetChargeLimit(-100);
    EXPECT_EQ(values.GetChargeMaxValue(), 60);
}

TEST_F(NodeValuesTest, RefreshLimitsClampsAfterAPerkIsTakenBack) {
    // The perk lifts the limit to 50 + 20 = 70 and has to be there before Give, which would
    // otherwise store 50. The second argument is the source id by which the perk is removed below.
    values.ValuesModifiers().ChargeLimitModifier().AddPerksModifier(ModifiersUtils::GetIntNormalModifier(20, 2));
    Give(70, 0);
    EXPECT_EQ(values.ChargeValue(), 70);
    values.ValuesModifiers().ChargeLimitModifier().RemoveAllPerksModifiers(2);
    EXPECT_EQ(values.ChargeValue(), 70);  // modifiers never touch the stored charge themselves
    values.RefreshLimits();
    EXPECT_EQ(values.ChargeValue(), 50);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"shields 0", "charge 50", "value 50"}));
}

// Kept is what remains in the node; sent is what the call returns, after any scaling.
struct ExtractCase {
    const char* name;
    int charge;
    float factor;
    bool sameParent;
    float attackPercent;  // added to the multiplier of 1.0
    int expectedKept;
    int expectedSent;
};

void PrintTo(const ExtractCase& c, std::ostream* os) { *os << c.name; }

class ExtractCharge : public NodeValuesTest, public testing::WithParamInterface<ExtractCase> {};

TEST_P(ExtractCharge, NodeLosesTheShareAndOnlyHostileSendsAreScaled) {
    const ExtractCase& c = GetParam();
    // A percent of 50 makes the multiplier 1.5, and -90 makes it 0.1. It is set for the friendly
    // case too, so getting 9 back there proves that it was skipped.
    values.ValuesModifiers().AttackChargeValueModifier().AddPerksModifier(
        ModifiersUtils::GetFloatPercentModifier(c.attackPercent, 1));
    Give(c.charge, 0);
    EXPECT_EQ(values.ExtractChargeValue(c.factor, c.sameParent), c.expectedSent);
    EXPECT_EQ(values.ChargeValue(), c.expectedKept);
    // A share that rounds down to nothing still writes the charge back, so "charge 9" and "value
    // 9" are expected even when nothing was sent.
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{Note("charge", c.expectedKept), Note("value", c.expectedKept)}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtractCharge,
                         testing::Values(ExtractCase{"HalfToEnemyScaled", 9, 0.5f, false, 50.0f, 5, 6},
                                         ExtractCase{"TooSmallShareSendsNothing", 9, 0.1f, false, 50.0f, 9, 0},
                                         ExtractCase{"AllToFriendIgnoresMultiplier", 9, 1.0f, true, 50.0f, 0, 9},
                                         ExtractCase{"ScaledAmountTruncates", 3, 1.0f, false, 50.0f, 0, 4},
                                         ExtractCase{"WeakenedAttackTruncatesTowardZero", 10, 0.5f, false, -90.0f, 5,
                                                     0}),
                         [](const testing::TestParamInfo<ExtractCase>& info) { return std::string(info.param.name); });

struct PercentCase {
    const char* name;
    int charge;
    float factor;
    int expected;
};

void PrintTo(const PercentCase& c, std::ostream* os) { *os << c.name; }

class ChargePercent : public NodeValuesTest, public testing::WithParamInterface<PercentCase> {};

TEST_P(ChargePercent, FloorsTheSinglePrecisionProduct) {
    const PercentCase& c = GetParam();
    Give(c.charge, 0);
    // Half of 9 gives 4, so fractions are dropped. Computing in double would turn the 0.7f case
    // into 6. NaN needs handling before the cast, since converting it to int is undefined
    // behaviour.
    EXPECT_EQ(values.GetChargePercent(c.factor), c.expected);
    EXPECT_EQ(values.ChargeValue(), c.charge);  // asking takes nothing
}

// 10 x 0.7f is 6.99999988 exactly but rounds to 7 in single precision.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChargePercent,
    testing::Values(PercentCase{"Half", 9, 0.5f, 4}, PercentCase{"All", 37, 1.0f, 37}, PercentCase{"None", 37, 0.0f, 0},
                    PercentCase{"ProductRoundedInSinglePrecision", 10, 0.7f, 7},
                    PercentCase{"NotANumberTakesNothing", 10, std::numeric_limits<float>::quiet_NaN(), 0}),
    [](const testing::TestParamInfo<PercentCase>& info) { return std::string(info.param.name); });

struct IncomingCase {
    const char* name;
    int incoming;
    bool takesOver;
    int expectedShields;  // after absorbing, when it does not take over
    int expectedCharge;   // after absorbing, or the remainder on takeover
};

void PrintTo(const IncomingCase& c, std::ostream* os) { *os << c.name; }

class IncomingCharge : public NodeValuesTest, public testing::WithParamInterface<IncomingCase> {};

TEST_P(IncomingCharge, ShieldsAbsorbFirstThenChargeOrTheNodeFalls) {
    const IncomingCase& c = GetParam();
    // Charge and shields together make 14, the number that every case in the table is measured
    // against.
    Give(10, 4);
    EXPECT_EQ(values.GetTotalValue(), 14);
    // An ASSERT, because the two branches below check different things and the wrong one would
    // only add misleading failures.
    ASSERT_EQ(values.CheckValueTakeover(c.incoming), c.takesOver);
    if (c.takesOver) {
        // On takeover the remainder is the incoming charge less the total, so 20 - 14 leaves 6.
        // Nothing is subtracted from the record here, and expectedShields is not read for these
        // cases.
        EXPECT_EQ(values.CalculateChargeValueAfterTakeover(c.incoming), c.expectedCharge);
        return;
    }
    // Shields take the first 4 units and charge pays the rest: 7 leaves 10 - 3 = 7, and 13 leaves
    // 10 - 9 = 1. When shields absorb everything the charge is still written back, so "charge 10"
    // is announced as well.
    values.SubstractReceivedChargeValue(c.incoming);
    EXPECT_EQ(values.CurrentShields(), c.expectedShields);
    EXPECT_EQ(values.ChargeValue(), c.expectedCharge);
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{Note("shields", c.expectedShields), Note("charge", c.expectedCharge),
                                        Note("value", c.expectedCharge)}));
}

// Takeover starts at equality: 13 against 14 leaves the node with one unit, while 14 takes it with
// a remainder of 0.
INSTANTIATE_TEST_SUITE_P(Cases, IncomingCharge,
                         testing::Values(IncomingCase{"ShieldsTakeItAll", 3, false, 1, 10},
                                         IncomingCase{"ExactlyTheShields", 4, false, 0, 10},
                                         IncomingCase{"PastTheShields", 7, false, 0, 7},
                                         IncomingCase{"OneShortOfTakeover", 13, false, 0, 1},
                                         IncomingCase{"EqualTakesWithNothingLeft", 14, true, 0, 0},
                                         IncomingCase{"MoreTakesWithRemainder", 20, true, 0, 6}),
                         [](const testing::TestParamInfo<IncomingCase>& info) { return std::string(info.param.name); });

TEST(NodeValuesWithoutModeTest, OperationsBeforeTheFirstModeCountModeValuesAsZero) {
    // Without the fixture no mode is ever set, so every call below has to work while
    // CurrentModeValues is null.
    NodeValues values;
    values.SetChargeValue(70);
    EXPECT_EQ(values.ChargeValue(), 50);
    values.SetShieldsValue(9);
    EXPECT_EQ(values.CurrentShields(), 4);
    values.SubstractCharge(45);
    values.RefreshValues(2000.0f);
    values.RefreshLimits();
    // 70 is clamped to 50, 45 are taken, and the 2000 ms refresh grows one: 5 + 1 = 6. Half of
    // that is 3, sent unscaled because the multiplier is 1.0.
    EXPECT_EQ(values.ChargeValue(), 6);
    EXPECT_EQ(values.CurrentModeValues(), nullptr);
    EXPECT_EQ(values.ExtractChargeValue(0.5f, false), 3);
}

TEST(NodeValuesCopyTest, CopyTakesOnlyThePersistedFields) {
    NodeValues source;
    source.ValuesModifiers().ChargeLimitModifier().AddPerksModifier(ModifiersUtils::GetIntNormalModifier(30, 1));
    // Perk and mode raise the limits to 50 + 30 + 10 = 90 and 4 + 2 = 6, so 85 and 6 are stored
    // uncut. They lengthen the periods as well, and the 300 ms below merely stay in both counters.
    source.SetNodeMode(NodeModeType::DEFEND, NodeModeValues(2, 100.0f, 200.0f, 10));
    source.SetChargeValue(85);
    source.SetShieldsValue(6);
    source.RefreshValues(300.0f);
    int sourceCalls = 0;
    // Installed after the source has its values, so the counter can rise only through the copying
    // or through what is done to the copy.
    source.SetListeners([&](int) { ++sourceCalls; }, [&](int) { ++sourceCalls; });
    source.OnValueChanged.Subscribe(&sourceCalls, [&](int) { ++sourceCalls; });

    NodeValues copy(source);
    EXPECT_EQ(copy.ProfileModeType(), NodeModeType::DEFEND);
    EXPECT_EQ(copy.ChargeValue(), 85);  // kept as is, although above the copy's own limit
    EXPECT_EQ(copy.CurrentShields(), 6);
    EXPECT_EQ(copy.ChargeTimeCounter(), 300.0f);
    EXPECT_EQ(copy.ShieldsTimeCounter(), 300.0f);
    EXPECT_EQ(copy.CurrentModeValues(), nullptr);
    EXPECT_FALSE(copy.ValuesModifiers().ChargeLimitModifier().HasModifiers());
    EXPECT_EQ(copy.OnValueChanged.Count(), 0);

    // The copy has neither the perk nor the mode, so its limits are the base 50 and 4 and this
    // call cuts 85 and 6 down. The zero count that follows shows that the copy did not inherit the
    // source's listeners.
    copy.RefreshLimits();
    EXPECT_EQ(copy.ChargeValue(), 50);
    EXPECT_EQ(copy.CurrentShields(), 4);
    EXPECT_EQ(sourceCalls, 0);
    EXPECT_EQ(source.ChargeValue(), 85);  // the source is untouched
}

TEST(NodeValuesCopyTest, RestoringConstructorStoresTheSavedFieldsUnclamped) {
    // The numbers are charge, shields, charge counter and shields counter. 120 and 9 exceed the
    // base limits on purpose: no mode is set yet, and clamping here would cut them to 50 and 4.
    NodeValues restored(NodeModeType::ATTACK, 120, 9, 1500.0f, 20.5f);
    EXPECT_EQ(restored.ProfileModeType(), NodeModeType::ATTACK);
    EXPECT_EQ(restored.ChargeValue(), 120);
    EXPECT_EQ(restored.CurrentShields(), 9);
    EXPECT_EQ(restored.ChargeTimeCounter(), 1500.0f);
    EXPECT_EQ(restored.ShieldsTimeCounter(), 20.5f);
    EXPECT_EQ(restored.CurrentModeValues(), nullptr);
}

TEST(NodeValuesCopyTest, RecordsKeepEverythingWhenTheirContainerGrows) {
    std::vector<NodeValues> records;
    records.emplace_back();
    records[0].ValuesModifiers().ChargeLimitModifier().AddPerksModifier(ModifiersUtils::GetIntNormalModifier(30, 1));
    records[0].SetNodeMode(NodeModeType::DEFEND, NodeModeValues(0, 0.0f, 0.0f, 20));
    records[0].SetChargeValue(100);
    // A growing std::vector moves its elements only if the move constructor is noexcept, and
    // otherwise copies a copyable type. Copying a record drops its mode and modifiers, so losing
    // noexcept would bring the limit from 50 + 30 + 20 = 100 down to 50 and leave the mode null.
    for (int i = 0; i < 64; ++i) records.emplace_back();  // forces reallocation
    EXPECT_EQ(records[0].GetChargeMaxValue(), 100);
    EXPECT_EQ(records[0].ChargeValue(), 100);
    ASSERT_NE(records[0].CurrentModeValues(), nullptr);
}

TEST(NodeValuesTextTest, ToStringListsTheFiveModifiersInOrder) {
    NodeValues values;
    // Added as a mod rather than a perk, so it must appear under MODS with its source 12, and the
    // final value becomes 1 + 50% = 1.5.
    values.ValuesModifiers().AttackChargeValueModifier().AddModsModifier(
        ModifiersUtils::GetFloatPercentModifier(50.0f, 12));
    EXPECT_EQ(values.ToString(),
              "[ShieldsLimitModifier: [Base: 4; Final: 4] \nMODS \nPERKS \n \n"
              " ChargeLimitModifier: [Base: 50; Final: 50] \nMODS \nPERKS \n \n"
              " ShieldsRegenerationMsModifier: [Base: 1750; Final: 1750] \nMODS \nPERKS \n \n"
              " ChargeRegenerationMsModifier: [Base: 2000; Final: 2000] \nMODS \nPERKS \n \n"
              " AttackChargeValueModifier: [Base: 1; Final: 1.5] \nMODS \n"
              "[Mod: [Modifier - source: 12, type: PERCENT, value: 50]] \nPERKS \n \n]");
    EXPECT_EQ(values.ToString(), values.ValuesModifiers().ToString());
}

}  // namespace
