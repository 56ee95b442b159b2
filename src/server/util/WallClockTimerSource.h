#pragma once

#include "platform/time/IClock.h"
#include "platform/time/WallClockTimers.h"
#include "server/util/ITimerSource.h"

namespace lumi {

// The runtime's timers as a timer source: the run clock is the monotonic clock, and timers
// are the wall-clock timers, which fire from their poll on the frame loop and go on while
// rendering is stopped. Both must outlive this source.
class WallClockTimerSource : public ITimerSource {
public:
    WallClockTimerSource(const IClock& clock, WallClockTimers& timers) : clock_(clock), timers_(timers) {}

    int64_t nowMs() const override { return clock_.monotonicMs(); }
    TimerId startRepeating(int64_t periodMs, std::function<void()> onTick) override {
        return timers_.repeat(periodMs, std::move(onTick));
    }
    void stopTimer(TimerId id) override { timers_.cancel(id); }

private:
    const IClock& clock_;
    WallClockTimers& timers_;
};

}  // namespace lumi
