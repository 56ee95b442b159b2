#include "core/util/VersionUtil.h"

#include <gtest/gtest.h>

using namespace lumi;

TEST(VersionUtilTest, parts_that_are_not_numbers_count_as_zero) {
    EXPECT_EQ(VersionUtil::parseVersion("1.12.3"), (std::vector<int32_t>{1, 12, 3}));
    EXPECT_EQ(VersionUtil::parseVersion("1.b.2x"), (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(VersionUtil::parseVersion(""), (std::vector<int32_t>{0}));
    EXPECT_EQ(VersionUtil::parseVersion("1..-2"), (std::vector<int32_t>{1, 0, -2}));
    EXPECT_EQ(VersionUtil::parseVersion("99999999999.-99999999999"), (std::vector<int32_t>{INT32_MAX, INT32_MIN}));
}

struct CompareCase {
    const char* a;
    const char* b;
    int sign;
};

TEST(VersionUtilTest, compare_orders_by_part_count_first_then_by_parts) {
    const CompareCase cases[] = {
        {"1.2", "1.2.0", -1},   // fewer parts is smaller
        {"1.10", "1.9", 1},     // parts compare as numbers, not text
        {"1.b", "1.0", 0},      // a part that is not a number is 0
        {"1.0.0", "2.0", 1},    // more parts wins whatever the numbers
        {"2.3.4", "2.3.4", 0},  //
        {"2.3.4", "2.4.0", -1},
        {"2147483647", "-2147483648", 1},  // a difference beyond int keeps its sign
    };
    for (const auto& c : cases) {
        const int result = VersionUtil::compare(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(VersionUtil::compare("1.2", "1.2.0.0"), -2);
}
