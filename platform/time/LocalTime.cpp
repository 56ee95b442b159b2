/*
 * Turns epoch milliseconds into calendar fields with integer arithmetic alone. The moment is
 * shifted by the zone offset, then split into whole days, which give the date and weekday, and
 * milliseconds of the day, which give the time.
 */
#include "platform/time/LocalTime.h"

#include <cstdint>

namespace lumi {
namespace {

// Days since 1970-01-01 to a civil date (H. Hinnant's algorithm, public domain).
void civilFromDays(int64_t z, int& year, int& month, int& day) {
    // Moves day zero to 1 March of year 0, so a leap day falls at the end of a counted year.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Rounds down where / rounds towards zero: -1 ms gives day -1 with 86399999 ms left, which is
// 23:59:59.999 on 31 December 1969.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

LocalTime calendarFields(long long wallMs, int utcPlusMinutes) {
    const int64_t local = static_cast<int64_t>(wallMs) + static_cast<int64_t>(utcPlusMinutes) * 60000;
    const int64_t days = floorDiv(local, 86400000);
    const int64_t msOfDay = local - days * 86400000;
    LocalTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(msOfDay / 3600000);
    t.minute = static_cast<int>(msOfDay / 60000 % 60);
    t.second = static_cast<int>(msOfDay / 1000 % 60);
    t.millisecond = static_cast<int>(msOfDay % 1000);
    // Day 0 was a Thursday, hence the 4; the 7 lifts a negative remainder, so day -1 gives 3,
    // Wednesday.
    t.weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);
    static const int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    t.yearDay = before[t.month - 1] + t.day - 1 + (t.month > 2 && isLeap(t.year) ? 1 : 0);
    return t;
}

}  // namespace lumi
