#pragma once

namespace lumi {

// Calendar fields of one moment in local time.
struct LocalTime {
    int year = 1970;
    int month = 1;        // 1 to 12
    int day = 1;          // 1 to 31
    int hour = 0;         // 0 to 23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int weekday = 4;      // 0 = Sunday
    int yearDay = 0;      // 0 = 1 January

    bool operator==(const LocalTime&) const = default;
};

// The calendar fields of a moment given as milliseconds since the Unix epoch, read in a zone
// whose local time is UTC plus `utcPlusMinutes`. Valid for the whole range of 64-bit
// milliseconds that a calendar can name; the proleptic Gregorian calendar throughout.
LocalTime calendarFields(long long wallMs, int utcPlusMinutes);

}  // namespace lumi
