#include "simulation/ValuesSystem/InlineList.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using FernDock::Scripts::ValuesSystem::InlineList;

// Strings, so that a copy or a move that loses an element, or frees one twice, shows.
using InlineStrings = InlineList<std::string, 2>;

std::vector<std::string> ItemsOf(const InlineStrings& list) { return {list.begin(), list.end()}; }

InlineStrings Filled(int count) {
    InlineStrings list;
    for (int i = 0; i < count; ++i) list.push_back("item number " + std::to_string(i) + " long enough for the heap");
    return list;
}

// Inside the list (fewer than two) and past it (on the heap): the same behaviour either way.
class InlineListTest : public ::testing::TestWithParam<int> {};

TEST_P(InlineListTest, KeepsOrderThroughCopiesMovesAndErases) {
    const int count = GetParam();
    InlineStrings list = Filled(count);
    std::vector<std::string> expected = Filled(count).ToVector();
    ASSERT_EQ(ItemsOf(list), expected);

    InlineStrings copy(list);
    EXPECT_EQ(ItemsOf(copy), expected);
    InlineStrings moved(std::move(copy));
    EXPECT_EQ(ItemsOf(moved), expected);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
    InlineStrings assigned = Filled(5);
    assigned = moved;
    EXPECT_EQ(ItemsOf(assigned), expected);
    assigned = Filled(1);
    EXPECT_EQ(assigned.size(), 1u);

    if (count > 0) {
        list.erase(list.begin());
        expected.erase(expected.begin());
        EXPECT_EQ(ItemsOf(list), expected);
    }
    // An element of the list itself appended when the list must grow.
    if (!list.empty()) {
        list.push_back(list[0]);
        expected.push_back(expected[0]);
        EXPECT_EQ(ItemsOf(list), expected);
    }
    list.clear();
    EXPECT_TRUE(list.empty());
    list.push_back("again");
    EXPECT_EQ(ItemsOf(list), std::vector<std::string>{"again"});
}

INSTANTIATE_TEST_SUITE_P(Sizes, InlineListTest, ::testing::Values(0, 1, 2, 3, 7));

}  // namespace
