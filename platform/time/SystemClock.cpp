/*
 * Reads elapsed time from the steady clock and the date from the system clock plus the skipped
 * offset. Both zone methods share one lookup for the moment asked about, so daylight saving
 * follows that moment, not the present.
 */
#include "platform/time/SystemClock.h"

#include <ctime>

namespace lumi {
namespace {

// Seconds east of UTC of the local zone at a moment, from the C library's zone rules.
long utcPlusSeconds(int64_t wallMs) {
    // Rounds down before 1970 too: -1 ms becomes second -1, not 0.
    const std::time_t seconds = static_cast<std::time_t>(wallMs >= 0 ? wallMs / 1000 : (wallMs - 999) / 1000);
    std::tm local{};
    // If the C library cannot convert the moment, the zone counts as UTC.
    if (!localtime_r(&seconds, &local)) return 0;
    return local.tm_gmtoff;
}

}  // namespace

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

int64_t SystemClock::monotonicMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

int64_t SystemClock::wallClockMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
               .count() +
           wallOffsetMs_;
}

LocalTime SystemClock::localTime(int64_t wallMs) const {
    return calendarFields(wallMs, static_cast<int>(utcPlusSeconds(wallMs) / 60));
}

int SystemClock::timeZoneOffsetMinutes(int64_t wallMs) const {
    // Two hours east is 7200 seconds, giving -120.
    return static_cast<int>(-utcPlusSeconds(wallMs) / 60);
}

}  // namespace lumi
