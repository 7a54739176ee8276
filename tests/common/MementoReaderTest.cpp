/*
 * Checks that values written by MementoWriter come back unchanged through MementoReader, and that
 * a reader stops at its first problem. Reads return a bool and can be chained with &&; after a
 * failure the reader keeps one message with the path of the bad field and refuses further reads.
 * Classes take part by offering FromJson, which the reader calls for a field or for each list
 * element.
 */
#include "common/MementoReader.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using SaveLoadSystem::MementoReader;
using SaveLoadSystem::MementoWriter;

struct ValueItem {
    int value = 0;
    bool FromJson(MementoReader& data) { return data.Read("value", value); }
};

// Gives up without saying why.
struct Silent {
    // No field is read here, so no message exists when false comes back; the reader then has to
    // name the field itself, as the last row of the cases below expects.
    bool FromJson(MementoReader&) { return false; }
};

TEST(MementoReaderTest, FloatsComeBackBitForBitThroughTheFileText) {
    const std::vector<float> values = {0.1f,
                                       -0.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    // Dumping and parsing again sends the values through real text. JSON has no number for
    // infinity or NaN, so those values need a form of their own to survive this step.
    const json written = json::parse(json{{"values", MementoWriter::Value(values)}}.dump(2));
    MementoReader reader(written);
    std::vector<float> read;
    ASSERT_TRUE(reader.Read("values", read)) << reader.Why();
    ASSERT_EQ(read.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Bits are compared because == would fail for NaN, which never equals itself, and would
        // let -0.0f pass as 0.0f.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read[i]), std::bit_cast<std::uint32_t>(values[i])) << i;
    }
    double infinity = 0.0;
    ASSERT_TRUE(MementoReader(json{{"d", "-Infinity"}}).Read("d", infinity));
    EXPECT_EQ(infinity, -std::numeric_limits<double>::infinity());
}

// The first problem is kept, named by its path, and nothing is read after it.
TEST(MementoReaderTest, TheFirstProblemFailsTheReadAndIsNamedByItsPath) {
    struct Case {
        const char* name;
        json data;
        const char* why;
    };
    // In the first row both items[1] and count are bad, but only the earlier read may be reported.
    // The later rows hold good values for the fields read before the failing one, so that the
    // chain gets that far.
    const Case cases[] = {
        {"element of a list of classes", json::parse(R"({"items": [{"value": 1}, {"value": "x"}], "count": "y"})"),
         "field \"items[1].value\" should be a whole number, found the text \"x\""},
        {"element that is no object", json::parse(R"({"items": [3], "count": 1})"),
         "field \"items[0]\" should be an object, found the number 3"},
        {"missing list", json::parse(R"({"count": 1})"), "field \"items\" is missing"},
        {"text that is no float", json::parse(R"({"items": [], "count": 1, "speed": "nan"})"),
         "field \"speed\" should be a number, found the text \"nan\""},
        {"class that cannot be read", json::parse(R"({"items": [], "count": 1, "speed": 1, "silent": {}})"),
         "field \"silent\" cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MementoReader reader(c.data);
        std::vector<ValueItem> items;
        int count = 0;
        float speed = 0.0f;
        Silent silent;
        const bool read = reader.Read("items", items) && reader.Read("count", count) && reader.Read("speed", speed) &&
                          reader.Read("silent", silent);
        EXPECT_FALSE(read);
        EXPECT_TRUE(reader.Failed());
        EXPECT_EQ(reader.Why(), c.why);
        // In the first row items[0] was readable, with value 1, and must still not appear in the
        // list.
        EXPECT_TRUE(items.empty()) << "a list with a bad element is not read";
        int later = 0;
        // In the last two rows count holds a valid 1 and was read before, so only the failed state
        // of the reader can refuse it now.
        EXPECT_FALSE(reader.Read("count", later)) << "a failed reader reads nothing more";
    }
}

TEST(MementoReaderTest, AMissingFieldIsRecordedWhenItIsAskedFor) {
    const json data = {{"present", {{"value", 2}}}};
    MementoReader reader(data);
    EXPECT_EQ(reader.Why(), "");
    MementoReader present = reader.Field("present");
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(present.Path(), "present");
    // Asking for an absent field still returns a reader, one over a null value; the problem is
    // recorded in the reader that was asked.
    MementoReader absent = reader.Field("absent");
    EXPECT_TRUE(absent.Value().is_null());
    EXPECT_EQ(reader.Why(), "field \"absent\" is missing");
}

}  // namespace
