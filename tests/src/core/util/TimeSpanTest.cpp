/*
 * Covers a time span stored as whole milliseconds. The total functions express the entire span in
 * one unit, while the part functions give what is left after the larger units are taken out. Input
 * is rounded down, but parts are cut towards zero.
 */
#include "core/util/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lumi;

// The negative case tells rounding down from truncation, which would turn -0.5 into 0.
TEST(TimeSpanTest, holds_the_floor_of_its_milliseconds) {
    const TimeSpan span(1500.9);
    EXPECT_EQ(span.totalMilliseconds(), 1500);
    EXPECT_EQ(span.seconds(), 1);
    EXPECT_EQ(span.milliseconds(), 500);
    EXPECT_DOUBLE_EQ(span.totalSeconds(), 1.5);
    EXPECT_EQ(TimeSpan(-0.5).totalMilliseconds(), -1);
}

TEST(TimeSpanTest, parts_are_truncated_and_wrap_at_their_unit) {
    const TimeSpan month = TimeSpan::fromDays(30);
    EXPECT_EQ(month.days(), 30);
    EXPECT_EQ(month.hours(), 0);
    EXPECT_EQ(month.milliseconds(), 0);
    EXPECT_DOUBLE_EQ(month.totalHours(), 720);

    const TimeSpan mixed(93'784'005);  // 1 d 2 h 3 min 4 s 5 ms
    EXPECT_EQ(mixed.days(), 1);
    EXPECT_EQ(mixed.hours(), 2);
    EXPECT_EQ(mixed.minutes(), 3);
    EXPECT_EQ(mixed.seconds(), 4);
    EXPECT_EQ(mixed.milliseconds(), 5);
    EXPECT_DOUBLE_EQ(TimeSpan::fromMinutes(90).totalHours(), 1.5);
    EXPECT_EQ(TimeSpan::fromHours(1.5), TimeSpan::fromSeconds(5400));
}

// The span runs from the first date to the second, so it is negative here. It is about -1.09 days:
// cutting gives -1, where rounding down would give -2.
TEST(TimeSpanTest, a_negative_span_has_negative_parts) {
    const TimeSpan back = TimeSpan::fromDates(Date{93'784'005}, Date{0});
    EXPECT_EQ(back.days(), -1);
    EXPECT_EQ(back.hours(), -2);
    EXPECT_EQ(back.minutes(), -3);
    EXPECT_EQ(back.seconds(), -4);
    EXPECT_EQ(back.milliseconds(), -5);
    EXPECT_LT(back.totalDays(), -1);
}

TEST(TimeSpanTest, add_moves_a_date_by_the_span) {
    EXPECT_EQ(TimeSpan::fromSeconds(90).add(Date{1000}), Date{91'000});
    EXPECT_EQ(TimeSpan(-1000).add(Date{1000}), Date{0});
}

// 1e17 is finite and would fit a 64-bit integer, so the accepted range is narrower than that.
TEST(TimeSpanTest, numbers_that_name_no_duration_are_refused) {
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -1e300, 1e17}) {
        EXPECT_THROW(TimeSpan{bad}, std::invalid_argument) << bad;
    }
    EXPECT_THROW(TimeSpan::fromDates(Date{0}, Date{std::nan("")}), std::invalid_argument);
}
