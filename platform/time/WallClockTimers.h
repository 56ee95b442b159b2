#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/time/IClock.h"

namespace lumi {

// One-shot and repeating timers in real milliseconds, fired from poll() on the frame loop.
//
// Unlike the frame clock they keep running while rendering is stopped (the application in the
// background). They measure elapsed time on the monotonic clock, so setting the system clock
// neither fires them early nor holds them back.
//
// poll() fires every timer that is due, earliest due time first and, for equal times, in the
// order they were started. A timer started or restarted inside a callback fires on a later
// poll at the earliest, so a zero-delay timer that restarts itself cannot stall the frame. A
// repeating timer that fell behind by several periods fires once and keeps its phase. Each
// callback runs through the uncaught-error hook: one that throws does not stop the others.
class WallClockTimers {
public:
    using Id = uint64_t;  // 0 is never an id; ids are never reused

    explicit WallClockTimers(const IClock& clock) : clock_(clock) {}
    WallClockTimers(const WallClockTimers&) = delete;
    WallClockTimers& operator=(const WallClockTimers&) = delete;

    // Fires once, `delayMs` from now (0 or less: at the next poll).
    Id once(int64_t delayMs, std::function<void()> callback);
    // Fires every `periodMs` (at least 1; anything less is refused with std::invalid_argument).
    Id repeat(int64_t periodMs, std::function<void()> callback);
    // Stops a timer; false when it had already fired (one-shot), was cancelled or never existed.
    bool cancel(Id id);
    bool isActive(Id id) const { return byId_.count(id) != 0; }
    std::size_t size() const { return byId_.size(); }

    void poll();

private:
    using Key = std::pair<int64_t, uint64_t>;  // due time, start sequence
    struct Timer {
        Id id;
        int64_t periodMs;  // 0 for one-shot timers
        std::function<void()> callback;
    };

    Id add(int64_t dueMs, int64_t periodMs, std::function<void()> callback);

    const IClock& clock_;
    std::map<Key, Timer> queue_;
    std::unordered_map<Id, Key> byId_;
    uint64_t nextSequence_ = 1;
    Id nextId_ = 1;
};

}  // namespace lumi
