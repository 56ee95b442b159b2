#pragma once

#include <chrono>

#include "platform/time/IClock.h"

namespace lumi {

// The machine's clocks: a steady clock started at construction and the system's wall clock,
// with the local zone of the C library (TZ and /etc/localtime).
class SystemClock : public IClock {
public:
    SystemClock();

    int64_t monotonicMs() const override;
    int64_t wallClockMs() const override;
    LocalTime localTime(int64_t wallMs) const override;
    int timeZoneOffsetMinutes(int64_t wallMs) const override;

    // Moves the wall clock on by `ms` from now on, as if that time had passed while the
    // application was away (a test's simulated absence); the monotonic clock is unchanged.
    void skipWallClock(int64_t ms) { wallOffsetMs_ += ms; }

private:
    std::chrono::steady_clock::time_point start_;
    int64_t wallOffsetMs_ = 0;
};

}  // namespace lumi
