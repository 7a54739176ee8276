/*
 * Checks that JSON text is refused beyond a fixed nesting depth, that brackets inside strings do
 * not count towards it, and that a failure explains itself through the optional second argument.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/files/JsonText.h"

namespace {

// N lists around one number: the number sits N levels deep.
std::string JsonTextNumberInLists(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') + "1" +
           std::string(static_cast<std::size_t>(levels), ']');
}

// One text and whether it must be read; the rows that fail must all fail because of depth.
struct JsonTextCase {
    const char* name;
    std::string text;
    bool reads;
};

class JsonTextDepthTest : public ::testing::TestWithParam<JsonTextCase> {};

// The limit holds at its edge whichever way the text is read, and brackets inside strings never
// count as nesting.
TEST_P(JsonTextDepthTest, ReadsUpToTheDepthLimitAndNoDeeper) {
    std::string why;
    const auto document = engine::ParseJsonText(GetParam().text, &why);
    EXPECT_EQ(document.has_value(), GetParam().reads) << why;
    if (!GetParam().reads) {
        EXPECT_NE(why.find("nested deeper than"), std::string::npos) << why;
    }
}

// DeepAfterAString puts a text at the limit inside one more list, so it is one level too deep.
// Counting the three closing brackets in the string would lower the depth and let it pass. In
// EscapedQuoteInAString, a scanner that ended the string at the escaped quote would count the 500
// braces.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextDepthTest,
    ::testing::Values(JsonTextCase{"AtTheLimit", JsonTextNumberInLists(engine::kMaxJsonDepth), true},
                      JsonTextCase{"OneLevelTooDeep", JsonTextNumberInLists(engine::kMaxJsonDepth + 1), false},
                      JsonTextCase{"ListsInAString", "{\"a\": \"" + std::string(500, '[') + "\"}", true},
                      JsonTextCase{"EscapedQuoteInAString", "[\"\\\"" + std::string(500, '{') + "\", 2]", true},
                      JsonTextCase{"DeepAfterAString",
                                   "[\"]]]\", " + JsonTextNumberInLists(engine::kMaxJsonDepth) + "]", false}),
    [](const ::testing::TestParamInfo<JsonTextCase>& info) { return std::string(info.param.name); });

TEST(JsonTextTest, AStringFullOfBracketsKeepsItsText) {
    const auto document = engine::ParseJsonText("{\"a\": \"[[{\\\"}\"}");
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ((*document)["a"].get<std::string>(), "[[{\"}");
}

TEST(JsonTextTest, ASyntaxErrorGivesTheParsersReason) {
    // The list is closed by a brace, so the depth is fine and the reason has to come from the
    // parser.
    std::string why;
    EXPECT_FALSE(engine::ParseJsonText("{\"a\": [1, 2}", &why).has_value());
    EXPECT_NE(why.find("parse error"), std::string::npos) << why;
}

}  // namespace
