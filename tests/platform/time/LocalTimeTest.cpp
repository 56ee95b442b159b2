/*
 * Checks calendarFields against a table of hand-set dates, and then the offset and hour that a
 * FakeClock reports.
 */
#include "platform/time/LocalTime.h"

#include <gtest/gtest.h>

#include "platform/time/FakeClock.h"

using namespace lumi;

TEST(LocalTimeTest, calendar_fields_across_epochs_leap_days_and_zones) {
    // The expected values run year, month from 1, day, hour, minute, second, millisecond, weekday
    // with Sunday as 0, and day of the year from 0. 1 January 1970, a Thursday, therefore ends in
    // 4, 0.
    struct Row {
        long long ms;
        int utcPlus;
        LocalTime expected;
    };
    const Row rows[] = {
        {0, 0, {1970, 1, 1, 0, 0, 0, 0, 4, 0}},
        {-1, 0, {1969, 12, 31, 23, 59, 59, 999, 3, 364}},
        {1709164800000LL, 0, {2024, 2, 29, 0, 0, 0, 0, 4, 59}},           // leap day
        {1709164800000LL, -60, {2024, 2, 28, 23, 0, 0, 0, 3, 58}},        // west of UTC: the day before
        {1735687800123LL, 330, {2025, 1, 1, 5, 0, 0, 123, 3, 0}},         // +05:30
        {951782400000LL, 0, {2000, 2, 29, 0, 0, 0, 0, 2, 59}},            // century leap year
        {4107542400000LL, 0, {2100, 3, 1, 0, 0, 0, 0, 1, 59}},            // 2100 is not a leap year
    };
    for (const Row& row : rows) {
        EXPECT_EQ(calendarFields(row.ms, row.utcPlus), row.expected) << row.ms << " at " << row.utcPlus;
    }
}

TEST(LocalTimeTest, fake_clock_offset_is_utc_minus_local) {
    FakeClock clock(1700000000000LL, 120);  // two hours east of Greenwich
    EXPECT_EQ(clock.timeZoneOffsetMinutes(clock.wallClockMs()), -120);
    // The start time is 22:13 UTC, so two hours east wraps past midnight to hour 0.
    EXPECT_EQ(clock.localTime(clock.wallClockMs()).hour, (22 + 2) % 24);
    clock.setUtcPlusMinutes(-300);
    EXPECT_EQ(clock.timeZoneOffsetMinutes(0), 300);
}
