/*
 * Checks the seeded random source in three ways: repeatability, by running two generators with
 * equal seeds side by side; bounds and spread, over many draws; and the path from UUID to hash to
 * id. Fixed seeds make the statistical checks give the same result on each run. The last suite
 * covers a separate id stream, which must not repeat an id within about a million draws.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Random;

// Everything drawn in one mixed sequence, so any draw that ignores the seed shows.
std::vector<double> Draws(Random& random) {
    // A double holds every 32-bit int and every float exactly, so comparing these lists hides no
    // difference.
    std::vector<double> draws;
    for (int i = 0; i < 50; ++i) {
        // Int arguments choose the overload that excludes its upper bound; the float arguments on
        // the next line choose the other one.
        draws.push_back(random.Range(-10, 10));
        draws.push_back(random.Range(-1.0f, 1.0f));
        draws.push_back(random.Value());
        draws.push_back(random.NewId());
    }
    return draws;
}

TEST(RandomTest, SameSeedGivesTheSameDrawsAndIds) {
    Random a(1234);
    Random b(1234);
    EXPECT_EQ(Draws(a), Draws(b));
    Random c(1235);
    Random d(1234);
    EXPECT_NE(Draws(c), Draws(d));
    // By now a is 200 results into its sequence; seeding must discard that position completely to
    // match a new generator.
    a.Seed(1234);
    Random e(1234);
    EXPECT_EQ(Draws(a), Draws(e));
}

// The raw source is the standard Mersenne Twister; its 10000th output is fixed by the standard.
TEST(RandomTest, SourceIsTheStandardMersenneTwister) {
    // The known value belongs to seed 5489, the default of std::mt19937, and to an untouched
    // sequence: one extra draw in the constructor would shift the count.
    Random random(5489u);
    std::uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) value = random.NextUInt();
    EXPECT_EQ(value, 4123659995u);
}

TEST(RandomTest, IntRangeStaysWithinItsBounds) {
    struct Case {
        int min;
        int maxExclusive;
    };
    // From INT_MIN to INT_MAX the span is 4294967295, which does not fit in an int, so a plain
    // signed subtraction would overflow. {0, 1} leaves 0 as the one possible result.
    const std::vector<Case> cases = {
        {0, 1}, {0, 2}, {-5, 5}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 3}, {7, 1000000007}};
    Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        for (int i = 0; i < 2000; ++i) {
            int value = random.Range(c.min, c.maxExclusive);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.maxExclusive);
        }
    }
    // An empty or reversed range gives back min instead of failing.
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(3, -2), 3);
}

TEST(RandomTest, IntRangeHitsEveryValueAboutEquallyOften) {
    Random random(99);
    std::array<int, 6> counts{};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[random.Range(0, 6)];
    // Each value is expected 10000 times, and the limits are 9500 and 10500. The standard
    // deviation is about 91, so an even generator stays well inside.
    for (int count : counts) {
        EXPECT_GT(count, draws / 6 * 95 / 100);
        EXPECT_LT(count, draws / 6 * 105 / 100);
    }
}

TEST(RandomTest, FloatsStayWithinTheirBounds) {
    Random random(3);
    double sum = 0.0;
    for (int i = 0; i < 20000; ++i) {
        float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        sum += value;
        float ranged = random.Range(-2.5f, 4.0f);
        ASSERT_GE(ranged, -2.5f);
        // The ranged float may equal its upper bound, unlike Value, which stays below 1.
        ASSERT_LE(ranged, 4.0f);
    }
    EXPECT_NEAR(sum / 20000.0, 0.5, 0.01);
}

TEST(RandomTest, UuidsAreVersionFourWithTheStandardLayout) {
    Random random(11);
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        Random::Uuid uuid = random.NewUuid();
        // The text is 32 hex digits and 4 hyphens in groups of 8-4-4-4-12. Index 14 starts the
        // third group and holds the version; index 19 starts the fourth, where the variant bits 10
        // allow just 8, 9, a or b.
        std::string text = Random::UuidText(uuid);
        ASSERT_EQ(text.size(), 36u);
        EXPECT_EQ(text[8], '-');
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 100u);
    Random::Uuid zero{};
    EXPECT_EQ(Random::UuidText(zero), "00000000-0000-0000-0000-000000000000");
}

TEST(RandomTest, IdIsTheHashOfTheNextUuid) {
    Random ids(21);
    // Both generators start from the same seed and stay in step as long as NewId uses up exactly
    // one UUID per id.
    Random uuids(21);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(ids.NewId(), static_cast<int>(Random::UuidHash(uuids.NewUuid())));
    }
}

// Under this seed the third UUID hashes to -1, the "no id" value: it must be passed over.
TEST(RandomTest, IdNeverComesOutAsNoId) {
    const std::uint32_t seed = 1209268094u;
    Random uuids(seed);
    std::vector<std::uint32_t> hashes;
    for (int i = 0; i < 4; ++i) hashes.push_back(Random::UuidHash(uuids.NewUuid()));
    // Guards the premise: if UUID making or hashing changes, another seed has to be found, or the
    // checks below prove nothing about skipping.
    ASSERT_EQ(static_cast<int>(hashes[2]), -1) << "the seed no longer leads to a -1 hash";

    Random ids(seed);
    EXPECT_EQ(ids.NewId(), static_cast<int>(hashes[0]));
    EXPECT_EQ(ids.NewId(), static_cast<int>(hashes[1]));
    // The third id comes from the fourth UUID: the one that hashed to -1 is used up but not
    // returned.
    EXPECT_EQ(ids.NewId(), static_cast<int>(hashes[3]));
}

}  // namespace

namespace {

// Ids of the battle's own stream: the same seed walks the same order, another seed another one,
// and no id comes twice (the walk is a bijection of 32-bit values) nor is ever "no id".
TEST(IdStreamTest, SeededWalksRepeatAndNeverGiveAnIdTwice) {
    engine::IdStream first(77u);
    engine::IdStream again(77u);
    engine::IdStream other(78u);
    std::vector<int> drawn;
    constexpr int kDraws = 1 << 20;
    drawn.reserve(kDraws);
    int sameAsOther = 0;
    for (int i = 0; i < kDraws; ++i) {
        const int id = first.NextId();
        ASSERT_EQ(again.NextId(), id) << i;
        // Unrelated 32-bit streams agree at a given position about once in 4 billion, so over
        // 1048576 draws even one match is unlikely; the limit of 4 leaves room for chance.
        if (other.NextId() == id) ++sameAsOther;
        ASSERT_NE(id, -1);
        drawn.push_back(id);
    }
    EXPECT_LT(sameAsOther, 4);
    // Sorting puts equal ids next to each other, so one pass over neighbours finds any repeat.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end()) << "an id came twice";
    first.Seed(77u);
    engine::IdStream fresh(77u);
    EXPECT_EQ(first.NextId(), fresh.NextId()) << "seeding again starts the walk again";
}

}  // namespace
