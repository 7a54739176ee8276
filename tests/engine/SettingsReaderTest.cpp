/*
 * Feeds small JSON texts to a SettingsReader and checks the values it returns, the warnings it
 * counts and the lines it logs. Most tests go through ClockSettings::Read, which asks for fields
 * by name and then has the reader report whatever was not asked for. A log capture is opened
 * before the reads whose messages matter, since the reader logs while it works. The later tests
 * call the reader directly for nested objects, raw values and unsigned numbers.
 */
#include "engine/files/SettingsReader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"

namespace {

using engine::SettingsReader;
using nlohmann::json;

// What a settings class looks like: each field declared once, with its type and default.
struct ClockSettings {
    float oneStarMs = 60000.0f;
    int rewardPoints = 10;
    bool countsDown = false;
    std::string pattern = "mm:ss";
    std::vector<int> thresholds = {1, 2, 3};

    // The unknown-field report has to come last: a field counts as known once it has been asked
    // for, so an earlier report would name good fields that were still to be read.
    static ClockSettings Read(SettingsReader& reader) {
        ClockSettings defaults;
        ClockSettings s;
        s.oneStarMs = reader.Get("oneStarMs", defaults.oneStarMs);
        // Both bounds are legal values. A number outside them is moved to the nearest bound, while
        // a value of the wrong type gives the default.
        s.rewardPoints = reader.Get("rewardPoints", defaults.rewardPoints, 0, 1000);
        s.countsDown = reader.Get("countsDown", defaults.countsDown);
        s.pattern = reader.Get("pattern", defaults.pattern);
        s.thresholds = reader.Get("thresholds", defaults.thresholds);
        reader.ReportUnknownFields();
        return s;
    }
};

// 1500 is written as a JSON integer and still has to be accepted for a float field without a
// warning.
TEST(SettingsReaderTest, GoodObjectIsReadWithoutWarnings) {
    json object = json::parse(R"({"oneStarMs": 1500, "rewardPoints": 25, "countsDown": true,
                                  "pattern": "ss", "thresholds": [5, 6]})");
    SettingsReader reader(object, "ClockSettings.json");
    engine::LogCapture log;
    ClockSettings s = ClockSettings::Read(reader);
    EXPECT_EQ(s.oneStarMs, 1500.0f);
    EXPECT_EQ(s.rewardPoints, 25);
    EXPECT_TRUE(s.countsDown);
    EXPECT_EQ(s.pattern, "ss");
    EXPECT_EQ(s.thresholds, (std::vector<int>{5, 6}));
    EXPECT_EQ(reader.Warnings(), 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SettingsReaderTest, MissingFieldsTakeTheirDefaultsQuietly) {
    json object = json::object();
    SettingsReader reader(object, "ClockSettings.json");
    ClockSettings s = ClockSettings::Read(reader);
    EXPECT_EQ(s.rewardPoints, 10);
    EXPECT_EQ(s.pattern, "mm:ss");
    EXPECT_EQ(reader.Warnings(), 0);
}

// One bad field per case: it is reported with the file and the field, and only it falls back.
TEST(SettingsReaderTest, BadFieldsAreReportedAndTakeTheirDefaults) {
    // The field is looked for in the log with quotes around it, and the last member is a fragment
    // of the message that explains the fault.
    struct Case {
        const char* text;
        const char* field;
        std::function<bool(const ClockSettings&)> tookDefault;
        const char* logged;
    };
    // Two rows are valid JSON numbers that do not fit their C++ type: 1e300 is beyond the range of
    // float, and 3000000000 is above 2147483647, the largest 32-bit int. They are treated like a
    // wrong type, not clamped.
    const std::vector<Case> cases = {
        {R"({"oneStarMs": "fast"})", "oneStarMs", [](const auto& s) { return s.oneStarMs == 60000.0f; },
         "found the text \"fast\""},
        {R"({"oneStarMs": 1e300})", "oneStarMs", [](const auto& s) { return s.oneStarMs == 60000.0f; },
         "should be a number"},
        {R"({"rewardPoints": 2.5})", "rewardPoints", [](const auto& s) { return s.rewardPoints == 10; },
         "should be a whole number"},
        {R"({"rewardPoints": 3000000000})", "rewardPoints", [](const auto& s) { return s.rewardPoints == 10; },
         "should be a whole number"},
        {R"({"countsDown": 1})", "countsDown", [](const auto& s) { return !s.countsDown; }, "should be true or false"},
        {R"({"pattern": 5})", "pattern", [](const auto& s) { return s.pattern == "mm:ss"; }, "should be a text"},
        {R"({"thresholds": [1, "two"]})", "thresholds[1]",
         [](const auto& s) {
             // One bad element discards the whole list: the good 1 at index 0 is not kept on its
             // own, although the warning names element 1.
             return s.thresholds == std::vector<int>{1, 2, 3};
         },
         "should be a whole number, found the text \"two\""},
        {R"({"thresholds": {"a": 1}})", "thresholds",
         [](const auto& s) {
             return s.thresholds == std::vector<int>{1, 2, 3};
         },
         "should be a list, found an object"},
        {R"({"speed": 3})", "speed", [](const auto&) { return true; }, "is not a known field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        json object = json::parse(c.text);
        SettingsReader reader(object, "Settings/ClockSettings.json");
        // This count is shared by all readers in the process, so it carries warnings from earlier
        // cases and tests. Only the difference can be checked.
        const int totalBefore = SettingsReader::TotalWarnings();
        engine::LogCapture log;
        ClockSettings s = ClockSettings::Read(reader);
        EXPECT_TRUE(c.tookDefault(s));
        EXPECT_EQ(reader.Warnings(), 1);
        EXPECT_EQ(SettingsReader::TotalWarnings(), totalBefore + 1);
        // This must stop the test on failure, because the next line takes the first entry and
        // would read past the end of an empty log.
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0];
        EXPECT_NE(line.find("Settings/ClockSettings.json"), std::string::npos) << line;
        // The quotes make the match exact: a warning about "thresholds[1]" would not satisfy a
        // case that expects "thresholds".
        EXPECT_NE(line.find(std::string("\"") + c.field + "\""), std::string::npos) << line;
        EXPECT_NE(line.find(c.logged), std::string::npos) << line;
    }
}

TEST(SettingsReaderTest, ValueOutsideItsRangeIsReportedAndClamped) {
    // -5 becomes 0 and 5000 becomes 1000. Neither result is the default of 10, so the test can
    // tell clamping from falling back.
    for (auto [text, expected] :
         {std::pair{R"({"rewardPoints": -5})", 0}, std::pair{R"({"rewardPoints": 5000})", 1000}}) {
        SCOPED_TRACE(text);
        json object = json::parse(text);
        SettingsReader reader(object, "ClockSettings.json");
        engine::LogCapture log;
        EXPECT_EQ(ClockSettings::Read(reader).rewardPoints, expected);
        EXPECT_TRUE(log.Contains("should be a whole number from 0 to 1000"));
        // The message must also tell the user which value took effect, such as "; using 1000".
        EXPECT_TRUE(log.Contains("; using " + std::to_string(expected)));
        EXPECT_EQ(reader.Warnings(), 1);
    }
}

TEST(SettingsReaderTest, NestedObjectsNameTheirFieldPath) {
    json object = json::parse(R"({"audio": {"volume": "loud", "extra": 1}, "notObject": 3})");
    SettingsReader reader(object, "Game.json");
    engine::LogCapture log;
    SettingsReader audio = reader.Object("audio");
    EXPECT_EQ(audio.Get("volume", 0.5f), 0.5f);
    // The nested reader reports its own leftovers, here "extra". The parent's later report adds no
    // line for it.
    audio.ReportUnknownFields();
    // A value of the wrong kind costs one warning, and the reader handed back still works: it
    // answers with defaults and logs nothing more.
    SettingsReader wrong = reader.Object("notObject");
    EXPECT_EQ(wrong.Get("anything", 7), 7);
    // A missing object is as quiet as a missing field, so optional groups need no check by the
    // caller.
    SettingsReader absent = reader.Object("absent");
    EXPECT_EQ(absent.Get("anything", 8), 8);
    reader.ReportUnknownFields();

    EXPECT_TRUE(log.Contains("\"audio.volume\""));
    EXPECT_TRUE(log.Contains("field \"audio.extra\" is not a known field"));
    EXPECT_TRUE(log.Contains("\"notObject\" should be an object"));
    EXPECT_EQ(log.Lines().size(), 3u);
    // The count on the parent includes the two warnings raised through the nested reader, for
    // "audio.volume" and "audio.extra", plus its own for "notObject".
    EXPECT_EQ(reader.Warnings(), 3);
}

TEST(SettingsReaderTest, FieldsReadOtherwiseCanBeDeclaredKnown) {
    json object = json::parse(R"({"palette": ["#FF0000"], "colour": "#00FF00", "unsignedValue": 7})");
    SettingsReader reader(object, "Palette.json");
    engine::LogCapture log;
    // Marks a field as expected without reading it, so it has to happen before the unknown-field
    // report.
    reader.MarkKnown("palette");
    // Asking for the raw value also makes the field known, so "colour" needs no separate mark.
    const json* colour = reader.Raw("colour");
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(*colour, "#00FF00");
    EXPECT_EQ(reader.Get<std::uint32_t>("unsignedValue", 0), 7u);
    reader.ReportUnknownFields();
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SettingsReaderTest, UnsignedFieldRefusesNegativeNumbers) {
    json object = json::parse(R"({"count": -1})");
    SettingsReader reader(object, "X.json");
    engine::LogCapture log;
    // A plain conversion of -1 to 32 unsigned bits would give 4294967295. The field takes its
    // default of 4 instead, with one warning.
    EXPECT_EQ(reader.Get<std::uint32_t>("count", 4), 4u);
    EXPECT_EQ(reader.Warnings(), 1);
}

}  // namespace
