#pragma once

#include <cstdint>
#include <functional>

namespace lumi {

// The run clock and repeating timers of the runtime, as long-lived helpers need them: the
// time since the application started, in milliseconds, and timers that fire on the frame loop
// (never in the middle of other work). Behind an interface so that tests advance time by hand.
class ITimerSource {
public:
    using TimerId = uint64_t;

    virtual ~ITimerSource() = default;
    virtual int64_t nowMs() const = 0;
    // Calls onTick every periodMs until stopped.
    virtual TimerId startRepeating(int64_t periodMs, std::function<void()> onTick) = 0;
    virtual void stopTimer(TimerId id) = 0;
};

}  // namespace lumi
