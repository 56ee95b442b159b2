/*
 * Checks with a table of values how a context value is incremented, and what type of arithmetic
 * its current value selects.
 */
#include "screen/util/ContextIncrement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lumi {
namespace {

TEST(ContextIncrement, whole_numbers_add_as_32_bit_integers_and_everything_else_as_numbers) {
    struct Row {
        Value current;
        double amount;
        double expected;
    };
    // The fraction is cut after adding: -3 plus 0.5 is -2.5 and becomes -2. The largest 32-bit
    // integer wraps to the smallest. Text is added as a number and keeps its fraction, so "3"
    // gives 3.5.
    for (const Row& row : std::vector<Row>{{Value(3), 1, 4},
                                           {Value(3), 0.5, 3},
                                           {Value(-3), 0.5, -2},
                                           {Value(3.0), 1, 4},
                                           {Value(2147483647), 1, -2147483648.0},
                                           {Value("2.5"), 1, 3.5},
                                           {Value("3"), 0.5, 3.5},
                                           {Value(2.5), 1, 3.5}}) {
        const Value next = incrementedContextValue(row.current, row.amount);
        ASSERT_TRUE(next.asNumber()) << row.expected;
        EXPECT_EQ(*next.asNumber(), row.expected);
    }
    // Null gives NaN, which equals nothing, so it cannot be a row above.
    EXPECT_TRUE(std::isnan(*incrementedContextValue(Value(), 1).asNumber()));
}

}  // namespace
}  // namespace lumi
