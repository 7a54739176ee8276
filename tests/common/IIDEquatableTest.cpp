/*
 * Exercises the helpers that find and remove elements by their ID() in vectors of items, unique
 * pointers or raw pointers. Items that share an ID carry different tags, so the tags tell which
 * one was found or removed and in what order the others remain.
 */
#include "common/IIDEquatable.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct TaggedItem : IIDEquatable {
    int id;
    std::string tag;
    TaggedItem(int i, std::string t) : id(i), tag(std::move(t)) {}
    int ID() const override { return id; }
};

std::string Tags(const std::vector<TaggedItem>& items) {
    std::string out;
    for (const auto& item : items) out += item.tag;
    return out;
}

TEST(IIDEquatableTest, LookupsReturnTheFirstMatch) {
    std::vector<TaggedItem> items{{1, "a"}, {2, "b"}, {1, "c"}};
    ASSERT_NE(GetElementByID(items, 1), nullptr);
    EXPECT_EQ(GetElementByID(items, 1)->tag, "a");
    EXPECT_EQ(GetElementByID(items, 9), nullptr);
    EXPECT_TRUE(ContainsElementByID(items, 2));
    EXPECT_FALSE(ContainsElementByID(items, 3));
}

TEST(IIDEquatableTest, RemoveTakesTheFirstMatchAndRemoveAllTakesEvery) {
    // Removing the first item with ID 1 leaves b, c and d in their order; removing the rest of
    // that ID then takes c and d, hence the count of 2.
    std::vector<TaggedItem> items{{1, "a"}, {2, "b"}, {1, "c"}, {1, "d"}};
    EXPECT_TRUE(RemoveElementByID(items, 1));
    EXPECT_EQ(Tags(items), "bcd");
    EXPECT_FALSE(RemoveElementByID(items, 7));
    EXPECT_EQ(RemoveAllElementsByID(items, 1), 2);
    EXPECT_EQ(Tags(items), "b");
}

TEST(IIDEquatableTest, WorksOverPointerCollections) {
    auto a = std::make_unique<TaggedItem>(5, "a");
    TaggedItem b(6, "b");
    std::vector<std::unique_ptr<TaggedItem>> owned;
    owned.push_back(std::move(a));
    // Mixes a local item with one owned by the other vector. Removing from this vector drops just
    // the pointer, so neither item is deleted.
    std::vector<TaggedItem*> raw{&b, owned[0].get()};
    EXPECT_EQ(GetElementByID(owned, 5)->tag, "a");
    EXPECT_EQ(GetElementByID(raw, 5)->tag, "a");
    EXPECT_TRUE(RemoveElementByID(raw, 6));
    EXPECT_EQ(raw.size(), 1u);
}

}  // namespace
