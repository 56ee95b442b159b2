#include "platform/locale/LocalCalendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace lumi;

namespace {

// Milliseconds since the epoch of a UTC date and time.
int64_t utc(int year, unsigned month, unsigned day, int hour, int minute) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / month / day};
    return duration_cast<milliseconds>(date.time_since_epoch() + hours{hour} + minutes{minute}).count();
}

}  // namespace

TEST(LocalCalendarTest, days_later_keep_the_local_time_of_day_across_midnight_and_daylight_saving) {
    const LocalCalendar newYork("America/New_York");
    struct Row {
        const char* name;
        int64_t from;
        int32_t days;
        int64_t expected;
    };
    const Row rows[] = {
        // 23:30 local is already the next day in UTC.
        {"late evening, one day", utc(2026, 6, 11, 3, 30), 1, utc(2026, 6, 12, 3, 30)},
        {"three days", utc(2026, 6, 10, 14, 0), 3, utc(2026, 6, 13, 14, 0)},
        // 10:30 EST on the 7th March, 10:30 EDT on the 8th: 23 hours later.
        {"over the spring change", utc(2026, 3, 7, 15, 30), 1, utc(2026, 3, 8, 14, 30)},
        // 10:30 EDT on the 31st October, 10:30 EST on the 1st November: 25 hours later.
        {"over the autumn change", utc(2026, 10, 31, 14, 30), 1, utc(2026, 11, 1, 15, 30)},
        // 02:30 does not exist on the 8th March: it moves on by the hour skipped, to 03:30 EDT.
        {"into the skipped hour", utc(2026, 3, 7, 7, 30), 1, utc(2026, 3, 8, 7, 30)},
        {"no days", utc(2026, 3, 7, 15, 30), 0, utc(2026, 3, 7, 15, 30)},
    };
    for (const Row& row : rows) EXPECT_EQ(newYork.sameTimeDaysLater(row.from, row.days), row.expected) << row.name;
}

TEST(LocalCalendarTest, a_fixed_zone_adds_whole_days_and_an_unknown_zone_is_refused) {
    const LocalCalendar utcZone("UTC");
    EXPECT_EQ(utcZone.sameTimeDaysLater(utc(2026, 12, 31, 23, 59), 1), utc(2027, 1, 1, 23, 59));
    EXPECT_THROW(LocalCalendar("Nowhere/Atlantis"), std::invalid_argument);
}
