#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/IClock.h"
#include "platform/value/Value.h"

namespace lumi {

// Time conversions and the English time texts of the game. Whatever needs "now" or the local
// time zone reads it from the clock it is given, so the same inputs give the same text.
// Dates that are not finite, or lie beyond what a date can name, are refused with
// std::invalid_argument.
class TimeUtil {
public:
    static constexpr int SECONDS_PER_MINUTE = 60;
    static constexpr int SECONDS_PER_HOUR = 3'600;
    static constexpr int SECONDS_PER_DAY = 86'400;
    // Where the relative date stops counting minutes, hours, "yesterday" and day names.
    static constexpr int RELATIVE_MINUTE_LIMIT = 120;
    static constexpr int RELATIVE_HOUR_LIMIT = 7'200;
    static constexpr int RELATIVE_DAY_LIMIT = 172'800;
    static constexpr int RELATIVE_WEEKDAY_LIMIT = 259'200;

    static constexpr std::array<std::string_view, 7> DAYS{"Sunday", "Monday", "Tuesday", "Wednesday",
                                                          "Thursday", "Friday", "Saturday"};
    static constexpr std::array<std::string_view, 12> MONTHS{"January", "February", "March", "April",
                                                             "May", "June", "July", "August",
                                                             "September", "October", "November", "December"};

    static double msecToSec(double ms) { return ms * 0.001; }
    static double msecToMin(double ms) { return ms * 0.001 / 60; }
    static double msecToHour(double ms) { return ms * 0.001 / 3600; }
    static double dayToMsec(double days) { return days * 86'400'000.0; }
    static double timeDeltaMSec(double t0, double t1) { return t1 - t0; }
    static double timeDeltaSec(double t0, double t1) { return msecToSec(t1 - t0); }
    static double timeDeltaMin(double t0, double t1) { return msecToMin(t1 - t0); }
    static double timeDeltaHour(double t0, double t1) { return msecToHour(t1 - t0); }

    // The wall-clock time in ms since the Unix epoch.
    static int64_t epoch(const IClock& clock) { return clock.wallClockMs(); }

    // A duration as a clock text: "H:MM:SS", or "M:SS" without hours (the hours are dropped,
    // the minutes not padded). A negative duration is the text of its size after "-".
    // Throws std::invalid_argument for a number that is not finite.
    static std::string clockFormat(double msec, bool includeHours = true);

    // An English phrase for the first date seen from the second (from now when there is none):
    // "just now", "5 minutes ago", "about an hour from now", "yesterday at 4:05 pm",
    // "Friday at 9:30 am", "March 3 at 12:05 pm".
    static std::string getRelativeDate(const IClock& clock, Date firstDate, std::optional<Date> secondDate = std::nullopt,
                                       bool capitalizeFirstLetter = false);
    static std::string getRelativeDateFromNow(const IClock& clock, Date date, bool capitalizeFirstLetter = false) {
        return getRelativeDate(clock, date, std::nullopt, capitalizeFirstLetter);
    }

    // Fields of the date's local time.
    static std::string getMinutesString(const IClock& clock, Date date);  // "05"
    static std::string getAMPM(const IClock& clock, Date date);           // "AM" before noon, else "PM"
    static int getShortHour(const IClock& clock, Date date);              // 1 to 12
    static std::string getFullDayName(const IClock& clock, Date date);
    static std::string getFullMonthName(const IClock& clock, Date date);

    // The hour of a 24-hour clock on a 12-hour one: 0 and 12 give 12, 13 to 23 give 1 to 11.
    static int shortHour(int hour);
};

}  // namespace lumi
