#pragma once

#include <cstdint>

#include "platform/time/LocalTime.h"

namespace lumi {

// The real-time clocks of the runtime. The application shell reads them; everything below it
// gets time handed in. Behind an interface so that tests drive time by hand.
class IClock {
public:
    virtual ~IClock() = default;

    // Milliseconds since the application started; never goes backwards.
    virtual int64_t monotonicMs() const = 0;
    // Milliseconds since the Unix epoch (UTC); may jump when the system clock is set.
    virtual int64_t wallClockMs() const = 0;
    // The local calendar fields of a wall-clock time.
    virtual LocalTime localTime(int64_t wallMs) const = 0;
    // UTC minus local time, in minutes, at a wall-clock time (so a zone east of Greenwich
    // gives a negative number): the form the server expects.
    virtual int timeZoneOffsetMinutes(int64_t wallMs) const = 0;
};

}  // namespace lumi
