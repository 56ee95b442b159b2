/*
 * Checks that seeded numbers are repeatable, stay at or above 0 and below 1, and spread evenly.
 * The fixed seeds make each run draw the same numbers, so the statistical bound cannot fail by
 * chance from one run to the next.
 */
#include "platform/random/SeededRandomSource.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

using namespace lumi;

TEST(SeededRandomSourceTest, a_seed_gives_the_same_numbers_and_another_seed_others) {
    SeededRandomSource a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const double x = a.next();
        EXPECT_EQ(x, b.next());
        differs = differs || x != c.next();
    }
    EXPECT_TRUE(differs);
}

TEST(SeededRandomSourceTest, the_extreme_words_map_to_zero_and_to_just_below_one) {
    EXPECT_EQ(SeededRandomSource::toUnitInterval(0), 0.0);
    const double top = SeededRandomSource::toUnitInterval(std::numeric_limits<uint64_t>::max());
    EXPECT_LT(top, 1.0);
    // This is the largest double below 1. Turning the whole word into a double first would round
    // 2^64 - 1 up to 2^64 and give exactly 1.
    EXPECT_EQ(top, 1.0 - 0x1.0p-53);
}

TEST(SeededRandomSourceTest, draws_stay_in_the_unit_interval_and_fill_ten_buckets_evenly) {
    SeededRandomSource source(7);
    std::array<int, 10> buckets{};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const double x = source.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        // The assertions above must come first: an x of 1.0 would index bucket 10, one past the
        // end.
        ++buckets[static_cast<std::size_t>(x * 10)];
    }
    // 10,000 expected per bucket; the standard deviation is 95, so 600 is over six of them.
    for (int count : buckets) EXPECT_NEAR(count, 10000, 600);
}

TEST(SeededRandomSourceTest, sources_from_entropy_differ_from_each_other) {
    SeededRandomSource a = SeededRandomSource::fromEntropy(), b = SeededRandomSource::fromEntropy();
    bool differs = false;
    for (int i = 0; i < 4; ++i) differs = differs || a.next() != b.next();
    EXPECT_TRUE(differs);
}
