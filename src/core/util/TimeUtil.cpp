/*
 * Writes durations and dates as English text and reads single fields of a local time. Given dates
 * first pass through dateMs, which refuses unusable ones and yields whole milliseconds, and the
 * clock then turns these into local hours, weekdays and months. getRelativeDate chooses its
 * wording by elapsed seconds and needs the local time only from a gap of one day upward. No state
 * is kept between calls.
 */
#include "core/util/TimeUtil.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace lumi {
namespace {

// The range of dates a clock can name; beyond it a double no longer counts milliseconds.
constexpr double kDateLimitMs = 8.64e15;

int64_t dateMs(Date date) {
    if (!std::isfinite(date.ms) || std::fabs(date.ms) > kDateLimitMs) {
        throw std::invalid_argument("TimeUtil needs a finite date within the range of dates");
    }
    return static_cast<int64_t>(std::floor(date.ms));
}

LocalTime local(const IClock& clock, Date date) { return clock.localTime(dateMs(date)); }

std::string twoDigits(int64_t n) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(n));
    return buf;
}

std::string shortTime(const LocalTime& t) {
    return std::to_string(TimeUtil::shortHour(t.hour)) + ":" + twoDigits(t.minute) + (t.hour < 12 ? " am" : " pm");
}

}  // namespace

int TimeUtil::shortHour(int hour) {
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

std::string TimeUtil::clockFormat(double msec, bool includeHours) {
    if (!std::isfinite(msec)) throw std::invalid_argument("clockFormat needs a finite duration");
    const std::string sign = msec < 0 ? "-" : "";
    const double size = std::floor(std::fabs(msec));
    const double hours = std::floor(size / 3'600'000);
    // The remainder is taken while the value is still a double, so the cast only sees 0 to 59
    // however long the duration is. For 3,725,000 ms this gives 2 minutes and, below, 5 seconds,
    // next to 1 hour.
    const auto minutes = static_cast<int64_t>(std::fmod(std::floor(size / 60'000), 60));
    const auto seconds = static_cast<int64_t>(std::fmod(std::floor(size / 1'000), 60));
    if (!includeHours) return sign + std::to_string(minutes) + ":" + twoDigits(seconds);
    char hourText[32];
    std::snprintf(hourText, sizeof hourText, "%.0f", hours);
    return sign + hourText + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
}

std::string TimeUtil::getRelativeDate(const IClock& clock, Date firstDate, std::optional<Date> secondDate,
                                      bool capitalizeFirstLetter) {
    const int64_t first = dateMs(firstDate);
    const int64_t second = secondDate ? dateMs(*secondDate) : clock.wallClockMs();
    // Positive when the first date lies before the second; the sign picks the direction, and the
    // size picks the bracket below.
    double d = static_cast<double>(second - first) / 1000.0;
    const bool ahead = d < 0;
    const std::string direction = ahead ? "from now" : "ago";
    d = std::fabs(d);

    std::string phrase;
    if (d < SECONDS_PER_MINUTE) {
        phrase = "just now";
    } else if (d < RELATIVE_MINUTE_LIMIT) {
        phrase = "1 minute " + direction;
    } else if (d < SECONDS_PER_HOUR) {
        phrase = std::to_string(static_cast<int64_t>(d / SECONDS_PER_MINUTE)) + " minutes " + direction;
    } else if (d < RELATIVE_HOUR_LIMIT) {
        phrase = "about an hour " + direction;
    } else if (d < SECONDS_PER_DAY) {
        phrase = std::to_string(static_cast<int64_t>(d / SECONDS_PER_HOUR)) + " hours " + direction;
    } else {
        const LocalTime t = clock.localTime(first);
        // Measured in elapsed time, not calendar days: 24 up to 48 hours count as yesterday or
        // tomorrow, and from there up to 72 as a weekday name.
        if (d < RELATIVE_DAY_LIMIT) {
            phrase = std::string(ahead ? "tomorrow" : "yesterday") + " at " + shortTime(t);
        } else if (d < RELATIVE_WEEKDAY_LIMIT) {
            phrase = std::string(DAYS.at(static_cast<std::size_t>(t.weekday))) + " at " + shortTime(t);
        } else {
            // Months count from 1 in LocalTime but from 0 in the array.
            phrase = std::string(MONTHS.at(static_cast<std::size_t>(t.month - 1))) + " " + std::to_string(t.day) +
                     " at " + shortTime(t);
        }
    }
    if (capitalizeFirstLetter && !phrase.empty() && phrase[0] >= 'a' && phrase[0] <= 'z') {
        phrase[0] = static_cast<char>(phrase[0] - 'a' + 'A');
    }
    return phrase;
}

std::string TimeUtil::getMinutesString(const IClock& clock, Date date) { return twoDigits(local(clock, date).minute); }

std::string TimeUtil::getAMPM(const IClock& clock, Date date) { return local(clock, date).hour < 12 ? "AM" : "PM"; }

int TimeUtil::getShortHour(const IClock& clock, Date date) { return shortHour(local(clock, date).hour); }

std::string TimeUtil::getFullDayName(const IClock& clock, Date date) {
    return std::string(DAYS.at(static_cast<std::size_t>(local(clock, date).weekday)));
}

std::string TimeUtil::getFullMonthName(const IClock& clock, Date date) {
    return std::string(MONTHS.at(static_cast<std::size_t>(local(clock, date).month - 1)));
}

}  // namespace lumi
