/*
 * Pins down the helpers that format, parse, localize and reparent, mostly with tables of an input
 * and its exact result. The two parsers answer 0 for text they refuse, so an expected 0 stands for
 * a refusal as well as for a real zero. The text lookup is shared between calls, so the test that
 * registers one also has to take it away again. The last test needs a live engine, because it
 * works on real objects and transforms.
 */
#include "common/CommonExtensions.h"

#include <string>

#include <gtest/gtest.h>

#include "common/Constants.h"
#include "engine/core/Engine.h"

namespace {

struct TimeCase {
    float ms;
    const char* format;
    const char* expected;
};

class TimeFormatTest : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeFormatTest, PrintsMinutesSecondsAndMilliseconds) {
    // The value is rounded to a whole millisecond before it is split, and the parts are then cut
    // off, not rounded. So 65432 ms gives 1 min, 5 s and 432 ms, 59999.5 ms becomes 60000 and
    // carries into the minutes, and 3599999 ms still shows 59:59 without its milliseconds. A
    // single m prints the minutes unpadded, and quoted text is copied as it stands, which turns
    // 1234 ms under m's' into 0s.
    const TimeCase& c = GetParam();
    EXPECT_EQ(CommonExtensions::ToTimeFormatt(c.ms, c.format), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeFormatTest,
    testing::Values(TimeCase{0.0f, "mm:ss", "00:00"}, TimeCase{0.0f, "mm:ss:fff", "00:00:000"},
                    TimeCase{65432.0f, "mm:ss:fff", "01:05:432"}, TimeCase{59999.4f, "mm:ss:fff", "00:59:999"},
                    // halves round away from zero, to the next whole millisecond
                    TimeCase{59999.5f, "mm:ss:fff", "01:00:000"}, TimeCase{1.5f, "mm:ss:fff", "00:00:002"},
                    // hours are not printed: 61 min 5 s shows as 01:05
                    TimeCase{(61.0f * 60.0f + 5.0f) * 1000.0f, "mm:ss", "01:05"},
                    TimeCase{3599999.0f, "mm:ss", "59:59"}, TimeCase{3600000.0f, "mm:ss:fff", "00:00:000"},
                    TimeCase{125000.0f, "HH:mm:ss", "00:02:05"}, TimeCase{1234.0f, "m's'", "0s"}));

TEST(CommonExtensionsTest, SetColorWrapsTextWithHexBytes) {
    // Each channel takes two upper-case hex digits, and the alpha is left out.
    EXPECT_EQ(CommonExtensions::SetColor("ok", engine::Color::Green()), "<color=#00FF00>ok</color>");
    EXPECT_EQ(CommonExtensions::SetColor("gold", Constants::GOLD_COLOR), "<color=#FFED33>gold</color>");
    EXPECT_EQ(CommonExtensions::SetColor("red", Constants::RED_COLOR), "<color=#E71D36>red</color>");
}

TEST(CommonExtensionsTest, KiloFormat) {
    struct Case {
        int value;
        const char* expected;
    };
    // From 1000 up the value is divided by 1000 and rounded to one decimal, and a decimal of zero
    // is dropped: 1549 gives 1.5K, 1550 gives 1.6K and 1999 gives 2K. Negative values are not
    // shortened, and there is no unit above K, so the largest int prints as 2147483.6K.
    const Case cases[] = {{0, "0"},       {999, "999"},     {-1500, "-1500"},   {1000, "1K"},
                          {1500, "1.5K"}, {2000, "2K"},     {1549, "1.5K"},     {1550, "1.6K"},
                          {1999, "2K"},   {12345, "12.3K"}, {999949, "999.9K"}, {2147483647, "2147483.6K"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CommonExtensions::ToStringKiloFormat(c.value), c.expected) << c.value;
    }
}

TEST(CommonExtensionsTest, ParseToInt) {
    struct Case {
        const char* text;
        int expected;
    };
    // Blanks around the number are ignored, but the rest must be one whole number: 12ab is not
    // read as 12. A value one past the int range gives 0 and is not clamped to the limit.
    const Case cases[] = {{"42", 42},
                          {"  -7 ", -7},
                          {"+3", 3},
                          {"", 0},
                          {"   ", 0},
                          {"1.5", 0},
                          {"12ab", 0},
                          {"abc", 0},
                          {"2147483647", 2147483647},
                          {"2147483648", 0},
                          {"- 4", 0},
                          // One sign at most.
                          {"+-1", 0},
                          {"-+1", 0},
                          {"++1", 0},
                          {"--1", 0},
                          {" +-1 ", 0},
                          {"+", 0},
                          {"-", 0},
                          {"+0", 0},
                          {"-2147483648", -2147483648}};
    for (const Case& c : cases) {
        EXPECT_EQ(CommonExtensions::ParseToInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(CommonExtensionsTest, ParseToFloatReadsBothSeparators) {
    struct Case {
        const char* text;
        float expected;
    };
    // Comma and point both work as the decimal separator, whatever the locale. Words that stand
    // for special values and numbers too large for a float, such as 1e999, give 0, so no infinity
    // or NaN gets through. The comparison is exact: -1e-3 has to land on the same float as the
    // literal.
    const Case cases[] = {{"1.5", 1.5f},
                          {"1,5", 1.5f},
                          {" 2500 ", 2500.0f},
                          {"-0.25", -0.25f},
                          {"1e3", 1000.0f},
                          {"", 0.0f},
                          {"abc", 0.0f},
                          {"1.2.3", 0.0f},
                          {"nan", 0.0f},
                          {"inf", 0.0f},
                          {"1e999", 0.0f},
                          {"+7,75", 7.75f},
                          // One sign at most, and one more only right after the exponent mark.
                          {"+-1.5", 0.0f},
                          {"-+1.5", 0.0f},
                          {"++1.5", 0.0f},
                          {"--1.5", 0.0f},
                          {" +-1,5 ", 0.0f},
                          {"+", 0.0f},
                          {"-", 0.0f},
                          {"1-2", 0.0f},
                          {"1e+3", 1000.0f},
                          {"-1e-3", -0.001f},
                          {"+2E2", 200.0f},
                          {"1e+-3", 0.0f},
                          {"1e--3", 0.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(CommonExtensions::ParseToFloat(c.text), c.expected) << '"' << c.text << '"';
    }
}

class FakeLookup : public ITextLookup {
public:
    // The prefix tells an answer of the lookup from a key that was merely handed back.
    std::string GetTextByKey(const std::string& key) override { return "text of " + key; }
};

TEST(CommonExtensionsTest, LocalizeAsksTheLanguageManagerWhenOneIsRegistered) {
    EXPECT_EQ(CommonExtensions::Localize(""), "");
    EXPECT_EQ(CommonExtensions::Localize("  "), "");
    EXPECT_EQ(CommonExtensions::Localize("GUI_PLAY"), "GUI_PLAY");

    FakeLookup lookup;
    // The lookup is a local of this test, so it must be unregistered before the test ends. The
    // checks in between are EXPECTs, which do not return early and so cannot skip that step.
    CommonExtensions::SetTextLookup(&lookup);
    EXPECT_EQ(CommonExtensions::Localize("GUI_PLAY"), "text of GUI_PLAY");
    EXPECT_EQ(CommonExtensions::Localize(" \t"), "");
    CommonExtensions::SetTextLookup(nullptr);
    EXPECT_EQ(CommonExtensions::Localize("GUI_PLAY"), "GUI_PLAY");
}

TEST(CommonExtensionsTest, ResetParentAttachesWithoutKeepingTheWorldPositionAndActivates) {
    engine::Engine engine;
    engine::Object* parent = engine.CreateObject("Parent");
    parent->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    engine::Object* child = engine.CreateObject("Child");
    child->GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    child->SetActive(false);

    // A null parent leaves the child as it was, still inactive. That also makes the activation
    // checked below the work of the second call.
    CommonExtensions::ResetParent(child, nullptr);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_FALSE(child->ActiveSelf());

    CommonExtensions::ResetParent(child, parent);
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(child->GetTransform().LocalPosition().x, 1.0f);
    // The local x of 1 is kept under a parent at 10, which gives 11. Keeping the world position
    // would have changed the local x to -9.
    EXPECT_EQ(child->GetTransform().Position().x, 11.0f);
    // A null child has to be tolerated. There is nothing to compare, so the call only has to
    // return.
    CommonExtensions::ResetParent(nullptr, parent);
}

}  // namespace
