/*
 * Checks that picture sizes are read from the first bytes of PNG and SVG data, and that sizes over
 * the limits are refused. Reading and judging are separate steps: the readers return a huge size
 * as it is stated, or nothing when the header is unusable, and SizeRefusal then decides whether
 * such a size is acceptable. Each test walks a table of cases and names the current one in its
 * failure messages.
 */
#include "engine/drawing/ImageHeader.h"

#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using engine::ImageHeader;

// Builds the first 24 bytes of a PNG: the 8-byte signature, the chunk's length and type, then
// width and height. Numbers are written with the highest byte first, as PNG requires, so 96
// becomes 00 00 00 60. The rest of the chunk is left out, which shows that the size can be read
// without it.
std::string PngHeaderBytes(std::uint32_t width, std::uint32_t height, std::string_view chunk = "IHDR") {
    std::string bytes("\x89PNG\r\n\x1A\n", 8);
    auto word = [&bytes](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    };
    word(13);
    bytes += chunk;
    word(width);
    word(height);
    return bytes;
}

TEST(ImageHeaderTest, APngHeaderGivesTheSizeItsIhdrStates) {
    // The failing rows each break one thing. Cutting at 20 bytes drops the height, and the GIF row
    // replaces 6 signature bytes with 6 others, so the fields behind them stay in place and the
    // signature alone is at fault.
    const struct {
        const char* name;
        std::string bytes;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> size;
    } cases[] = {
        {"small", PngHeaderBytes(96, 54), std::pair{96u, 54u}},
        {"huge", PngHeaderBytes(30000, 30000), std::pair{30000u, 30000u}},
        {"largest word", PngHeaderBytes(0xFFFFFFFFu, 1), std::pair{0xFFFFFFFFu, 1u}},
        {"cut short", PngHeaderBytes(96, 54).substr(0, 20), std::nullopt},
        {"another first chunk", PngHeaderBytes(96, 54, "IDAT"), std::nullopt},
        {"no signature", "GIF89a" + PngHeaderBytes(96, 54).substr(6), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ImageHeader::PngSize> size = ImageHeader::ReadPngSize(c.bytes);
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (!size) continue;
        EXPECT_EQ(size->width, c.size->first);
        EXPECT_EQ(size->height, c.size->second);
    }
}

TEST(ImageHeaderTest, AnSvgSizeComesFromItsRootElement) {
    // Width and height count when both are usable lengths; otherwise the last two view box numbers
    // are taken. An inch is 96 pixels, so 0.5in gives 48. The prolog row hides decoy svg tags in a
    // comment and in an entity, which must be skipped to reach the real root with 40 by 30.
    const struct {
        const char* name;
        const char* text;
        std::optional<std::pair<double, double>> size;
    } cases[] = {
        {"width and height", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)",
         std::pair{64.0, 32.0}},
        {"view box only", R"(<svg viewBox="0 0 300 100"></svg>)", std::pair{300.0, 100.0}},
        {"view box with commas", R"(<svg viewBox="-5,-5, 20 ,40"/>)", std::pair{20.0, 40.0}},
        {"attributes win over the view box", R"(<svg width="10px" height="20" viewBox="0 0 300 100">)",
         std::pair{10.0, 20.0}},
        {"percent falls back on the view box", R"(<svg width="100%" height="100%" viewBox="0 0 30 10">)",
         std::pair{30.0, 10.0}},
        {"inches", R"(<svg width="1in" height="0.5in">)", std::pair{96.0, 48.0}},
        {"single quotes and spaces", "<svg width = '8' height='4' >", std::pair{8.0, 4.0}},
        {"after a prolog",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
         "<!DOCTYPE svg [<!ENTITY a \"<svg>\">]>\n<svg width=\"40\" height=\"30\">",
         std::pair{40.0, 30.0}},
        {"a quoted > inside an attribute", R"(<svg data-x="a>b" width="5" height="6">)", std::pair{5.0, 6.0}},
        {"huge but stated", R"(<svg width="30000" height="30000">)", std::pair{30000.0, 30000.0}},
        {"no size at all", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)", std::nullopt},
        {"percent without a view box", R"(<svg width="100%" height="50">)", std::nullopt},
        {"zero width", R"(<svg width="0" height="50" viewBox="0 0 0 50">)", std::nullopt},
        {"negative view box", R"(<svg viewBox="0 0 -10 10">)", std::nullopt},
        {"not finite", R"(<svg width="1e999" height="5">)", std::nullopt},
        {"another root element", R"(<html width="5" height="5">)", std::nullopt},
        {"a longer root name", R"(<svgx width="5" height="5">)", std::nullopt},
        {"an unclosed tag", R"(<svg width="5" height="5")", std::nullopt},
        {"an unclosed comment", "<!-- <svg width=\"5\" height=\"5\">", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ImageHeader::SvgSize> size = ImageHeader::ReadSvgSize(c.text);
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (!size) continue;
        EXPECT_DOUBLE_EQ(size->width, c.size->first);
        EXPECT_DOUBLE_EQ(size->height, c.size->second);
    }
}

TEST(ImageHeaderTest, PicturesOverEitherLimitAreRefusedWithTheLimitNamed) {
    // An empty refusal means the size is accepted. 8192 by 8192 is exactly 64 * 1024 * 1024 pixels
    // and passes, while one more pixel on either side does not.
    const struct {
        std::uint64_t width;
        std::uint64_t height;
        bool refused;
    } cases[] = {
        {960, 540, false},    {8192, 8192, false}, {8193, 1, true}, {1, 8193, true},
        {30000, 30000, true}, {0, 10, true},       {10, 0, true},   {0xFFFFFFFFull, 0xFFFFFFFFull, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::string refusal = ImageHeader::SizeRefusal(c.width, c.height);
        EXPECT_EQ(!refusal.empty(), c.refused) << refusal;
        // A zero side is refused too, but its message need not name the limits.
        if (c.refused && c.width > 0 && c.height > 0) {
            EXPECT_NE(refusal.find("8192 pixels a side and 64 M pixels"), std::string::npos) << refusal;
        }
    }
}

}  // namespace
