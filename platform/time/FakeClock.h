#pragma once

#include "platform/time/IClock.h"

namespace lumi {

// A clock that moves only when told: both clocks advance together, and the local zone is a
// fixed offset. For tests and for replaying a recorded session.
class FakeClock : public IClock {
public:
    explicit FakeClock(int64_t wallMs = 0, int utcPlusMinutes = 0)
        : wallMs_(wallMs), utcPlusMinutes_(utcPlusMinutes) {}

    void advance(int64_t ms) {
        monotonicMs_ += ms;
        wallMs_ += ms;
    }
    // Sets the wall clock alone, as when the user changes the system time.
    void setWallClockMs(int64_t ms) { wallMs_ = ms; }
    void setUtcPlusMinutes(int minutes) { utcPlusMinutes_ = minutes; }

    int64_t monotonicMs() const override { return monotonicMs_; }
    int64_t wallClockMs() const override { return wallMs_; }
    LocalTime localTime(int64_t wallMs) const override { return calendarFields(wallMs, utcPlusMinutes_); }
    int timeZoneOffsetMinutes(int64_t) const override { return -utcPlusMinutes_; }

private:
    int64_t monotonicMs_ = 0;
    int64_t wallMs_;
    int utcPlusMinutes_;
};

}  // namespace lumi
