/*
 * Checks which texts ParseToBool reads as false: the false and no words, zero and blank text, with
 * surrounding white space ignored; other texts, even a lone x, give true.
 */
#include <gtest/gtest.h>

#include "common/ParseToBool.h"

namespace {

struct BoolTextCase {
    const char* text;
    bool value;
};

class ParseToBoolTest : public ::testing::TestWithParam<BoolTextCase> {};

TEST_P(ParseToBoolTest, FalseWordsZeroAndTheEmptyTextAreFalse) {
    // The text is printed in quotes so that a failing blank case can be told apart.
    EXPECT_EQ(ParseToBool(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseToBoolTest,
    ::testing::Values(BoolTextCase{"False", false}, BoolTextCase{"false", false}, BoolTextCase{"FALSE", false},
                      BoolTextCase{"0", false}, BoolTextCase{"no", false}, BoolTextCase{"No", false},
                      BoolTextCase{"", false}, BoolTextCase{"  ", false}, BoolTextCase{" false\n", false},
                      BoolTextCase{"True", true}, BoolTextCase{"true", true}, BoolTextCase{"1", true},
                      BoolTextCase{"yes", true}, BoolTextCase{"yes\n", true}, BoolTextCase{"x", true}));

}  // namespace
