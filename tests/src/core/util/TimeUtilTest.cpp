/*
 * Covers duration formatting, relative date phrases, local calendar fields and unit conversions. A
 * fake clock supplies both the current time and the zone offset in minutes, so the expected texts
 * do not depend on the machine. Most dates are built as offsets from one fixed instant, which
 * makes weekdays and month changes easy to work out.
 */
#include "core/util/TimeUtil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/time/FakeClock.h"

using namespace lumi;

namespace {

// Wednesday 1 February 2023, 12:05:00 UTC.
constexpr int64_t kNoon = 1'675'253'100'000;
constexpr int64_t kSecond = 1000;
constexpr int64_t kHour = 3'600'000;

Date at(int64_t ms) { return Date{static_cast<double>(ms)}; }

}  // namespace

TEST(TimeUtilTest, clock_format_with_and_without_hours) {
    struct Row {
        double ms;
        bool hours;
        const char* text;
    };
    // 3'700'000 ms are 1 h 1 min 40 s; without hours the hour is dropped, not added to the
    // minutes, so the text is "1:40". Hours do not wrap at a day, partial seconds are cut off, and
    // the first field is not padded.
    const Row rows[] = {
        {0, true, "0:00:00"},          {59'000, false, "0:59"},      {3'700'000, true, "1:01:40"},
        {3'700'000, false, "1:40"},    {999, true, "0:00:00"},       {36'000'000 * 10.0, true, "100:00:00"},
        {-61'000, true, "-0:01:01"},   {-61'000, false, "-1:01"},
    };
    for (const Row& r : rows) EXPECT_EQ(TimeUtil::clockFormat(r.ms, r.hours), r.text) << r.ms;
    EXPECT_THROW(TimeUtil::clockFormat(std::nan("")), std::invalid_argument);
}

TEST(TimeUtilTest, relative_date_phrases_by_distance) {
    const FakeClock clock(kNoon);
    struct Row {
        int64_t secondsAgo;  // negative: ahead
        const char* phrase;
    };
    // The wording changes with distance: seconds, minutes, hours, then a neighbouring day, a
    // weekday, and from 259'200 s (three days) a month and day. Dates ahead use the same limits
    // where these rows test them, with "from now" or "tomorrow".
    const Row rows[] = {
        {30, "just now"},
        {-59, "just now"},
        {90, "1 minute ago"},
        {45 * 60, "45 minutes ago"},
        {-45 * 60, "45 minutes from now"},
        {90 * 60, "about an hour ago"},
        {5 * 3600, "5 hours ago"},
        {-30 * 3600, "tomorrow at 6:05 pm"},    // Thursday 18:05
        {30 * 3600, "yesterday at 6:05 am"},    // Tuesday 06:05
        {60 * 3600, "Monday at 12:05 am"},      // Monday 00:05
        {259'200, "January 29 at 12:05 pm"},    // at the limit the month row takes over
        {-40 * 86'400, "March 13 at 12:05 pm"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(TimeUtil::getRelativeDate(clock, at(kNoon - r.secondsAgo * kSecond), at(kNoon)), r.phrase)
            << r.secondsAgo;
    }
}

// Four days before is 12:05 UTC on January 28, shown as 2:05 pm through the 120-minute offset. The
// last argument capitalises the phrase, which changes "just now" but not a text that already
// begins with a month.
TEST(TimeUtilTest, relative_date_reads_now_and_the_zone_from_the_clock) {
    FakeClock clock(kNoon, 120);  // two hours east of Greenwich
    const Date first = at(kNoon - 4 * 86'400 * kSecond);
    EXPECT_EQ(TimeUtil::getRelativeDateFromNow(clock, first), "January 28 at 2:05 pm");
    EXPECT_EQ(TimeUtil::getRelativeDateFromNow(clock, first, true), "January 28 at 2:05 pm");
    EXPECT_EQ(TimeUtil::getRelativeDateFromNow(clock, at(kNoon - 10 * kSecond), true), "Just now");
    clock.advance(3 * kHour);
    EXPECT_EQ(TimeUtil::getRelativeDateFromNow(clock, at(kNoon)), "3 hours ago");
}

// The second check puts now ten days later, so that the phrase takes the form with the month name.
TEST(TimeUtilTest, february_is_spelt_right) {
    const FakeClock clock(kNoon);
    EXPECT_EQ(TimeUtil::getFullMonthName(clock, at(kNoon)), "February");
    EXPECT_EQ(TimeUtil::getRelativeDate(clock, at(kNoon), at(kNoon + 10 * 86'400 * kSecond)), "February 1 at 12:05 pm");
}

// The offset can change the day too: eight hours before is 04:05 UTC on Wednesday, but 23:05 on
// Tuesday in this zone. Five hours after is 12:05 local, the first hour that counts as PM.
TEST(TimeUtilTest, local_fields_of_a_date) {
    const FakeClock clock(0, -300);  // five hours west
    const Date date = at(kNoon);     // 07:05 local
    EXPECT_EQ(TimeUtil::getMinutesString(clock, date), "05");
    EXPECT_EQ(TimeUtil::getAMPM(clock, date), "AM");
    EXPECT_EQ(TimeUtil::getShortHour(clock, date), 7);
    EXPECT_EQ(TimeUtil::getFullDayName(clock, date), "Wednesday");
    EXPECT_EQ(TimeUtil::getAMPM(clock, at(kNoon + 5 * kHour)), "PM");
    EXPECT_EQ(TimeUtil::getFullDayName(clock, at(kNoon - 8 * kHour)), "Tuesday");
}

// Hours 0 and 12 both read 12, which a plain remainder by 12 would turn into 0.
TEST(TimeUtilTest, short_hour_is_a_twelve_hour_clock) {
    const int expected[24] = {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int h = 0; h < 24; ++h) EXPECT_EQ(TimeUtil::shortHour(h), expected[h]) << h;
}

// 1e300 is a finite number but far outside any calendar, so it is refused just like NaN.
TEST(TimeUtilTest, dates_that_name_no_time_are_refused) {
    const FakeClock clock(kNoon);
    EXPECT_THROW(TimeUtil::getRelativeDate(clock, Date{std::nan("")}), std::invalid_argument);
    EXPECT_THROW(TimeUtil::getShortHour(clock, Date{1e300}), std::invalid_argument);
}

// The differences are second argument minus first: 1000 to 4000 gives 3 s, and the reverse order
// gives a negative result.
TEST(TimeUtilTest, conversions) {
    EXPECT_DOUBLE_EQ(TimeUtil::msecToSec(1500), 1.5);
    EXPECT_DOUBLE_EQ(TimeUtil::msecToMin(90'000), 1.5);
    EXPECT_DOUBLE_EQ(TimeUtil::msecToHour(5'400'000), 1.5);
    EXPECT_DOUBLE_EQ(TimeUtil::dayToMsec(2), 172'800'000);
    EXPECT_DOUBLE_EQ(TimeUtil::timeDeltaSec(1000, 4000), 3);
    EXPECT_DOUBLE_EQ(TimeUtil::timeDeltaMSec(4000, 1000), -3000);
    const FakeClock clock(kNoon);
    EXPECT_EQ(TimeUtil::epoch(clock), kNoon);
}
