#pragma once

#include <cstdint>

#include "platform/value/Value.h"

namespace lumi {

// A duration as a whole number of milliseconds (the floor of what it was made from); it may
// be negative, and then every part is negative too.
class TimeSpan {
public:
    static constexpr int64_t MILLISECONDS_IN_DAY = 86'400'000;
    static constexpr int64_t MILLISECONDS_IN_HOUR = 3'600'000;
    static constexpr int64_t MILLISECONDS_IN_MINUTE = 60'000;
    static constexpr int64_t MILLISECONDS_IN_SECOND = 1'000;

    // Throws std::invalid_argument for a number that is not finite or lies beyond the
    // milliseconds a date can name (about 285,000 years either way).
    explicit TimeSpan(double milliseconds);

    // end minus start.
    static TimeSpan fromDates(Date start, Date end);
    static TimeSpan fromMilliseconds(double ms) { return TimeSpan(ms); }
    static TimeSpan fromSeconds(double s) { return TimeSpan(s * MILLISECONDS_IN_SECOND); }
    static TimeSpan fromMinutes(double m) { return TimeSpan(m * MILLISECONDS_IN_MINUTE); }
    static TimeSpan fromHours(double h) { return TimeSpan(h * MILLISECONDS_IN_HOUR); }
    static TimeSpan fromDays(double d) { return TimeSpan(d * MILLISECONDS_IN_DAY); }

    // Parts, each truncated toward zero.
    int64_t days() const { return ms_ / MILLISECONDS_IN_DAY; }
    int hours() const { return static_cast<int>(ms_ / MILLISECONDS_IN_HOUR % 24); }
    int minutes() const { return static_cast<int>(ms_ / MILLISECONDS_IN_MINUTE % 60); }
    int seconds() const { return static_cast<int>(ms_ / MILLISECONDS_IN_SECOND % 60); }
    int milliseconds() const { return static_cast<int>(ms_ % 1000); }

    double totalDays() const { return static_cast<double>(ms_) / MILLISECONDS_IN_DAY; }
    double totalHours() const { return static_cast<double>(ms_) / MILLISECONDS_IN_HOUR; }
    double totalMinutes() const { return static_cast<double>(ms_) / MILLISECONDS_IN_MINUTE; }
    double totalSeconds() const { return static_cast<double>(ms_) / MILLISECONDS_IN_SECOND; }
    double totalMilliseconds() const { return static_cast<double>(ms_); }

    // A new date: the given one plus this span.
    Date add(Date date) const { return Date{date.ms + static_cast<double>(ms_)}; }

    bool operator==(const TimeSpan&) const = default;

private:
    int64_t ms_;
};

}  // namespace lumi
