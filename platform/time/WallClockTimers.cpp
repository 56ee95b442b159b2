/*
 * Keeps timers in a map sorted by due time and start sequence, beside an index from id to current
 * key. Both change together before any callback runs, so cancel and isActive work by id even
 * though a repeating timer gets a new key at each firing.
 */
#include "platform/time/WallClockTimers.h"

#include <stdexcept>
#include <vector>

#include "platform/error/UncaughtErrors.h"

namespace lumi {

WallClockTimers::Id WallClockTimers::once(int64_t delayMs, std::function<void()> callback) {
    return add(clock_.monotonicMs() + (delayMs > 0 ? delayMs : 0), 0, std::move(callback));
}

WallClockTimers::Id WallClockTimers::repeat(int64_t periodMs, std::function<void()> callback) {
    if (periodMs < 1) throw std::invalid_argument("a repeating timer needs a period of at least 1 ms");
    return add(clock_.monotonicMs() + periodMs, periodMs, std::move(callback));
}

WallClockTimers::Id WallClockTimers::add(int64_t dueMs, int64_t periodMs, std::function<void()> callback) {
    if (!callback) throw std::invalid_argument("a timer needs a callback");
    const Id id = nextId_++;
    // The sequence number keeps keys unique when two timers fall due in the same millisecond.
    const Key key{dueMs, nextSequence_++};
    queue_.emplace(key, Timer{id, periodMs, std::move(callback)});
    byId_.emplace(id, key);
    return id;
}

bool WallClockTimers::cancel(Id id) {
    const auto found = byId_.find(id);
    if (found == byId_.end()) return false;
    queue_.erase(found->second);
    byId_.erase(found);
    return true;
}

void WallClockTimers::poll() {
    const int64_t now = clock_.monotonicMs();
    // Only what was due when the poll began: timers started by the callbacks below wait.
    std::vector<Key> due;
    for (const auto& [key, timer] : queue_) {
        if (key.first > now) break;
        due.push_back(key);
    }
    // Keys are looked up afresh because a callback may erase a timer further down this list.
    for (const Key& key : due) {
        const auto found = queue_.find(key);
        if (found == queue_.end()) continue;  // cancelled by an earlier callback
        Timer timer = std::move(found->second);
        queue_.erase(found);
        std::function<void()> callback;
        if (timer.periodMs > 0) {
            // Rescheduled before the call, so the callback can cancel its own timer.
            const int64_t behind = now - key.first;
            // Skips missed periods: due at 100 with period 50 and polled at 230, behind is 130 and
            // next is 100 + 50 * 3 = 250.
            const int64_t next = key.first + timer.periodMs * (behind / timer.periodMs + 1);
            const Key nextKey{next, nextSequence_++};
            // Copied, so the running callback outlives the queued timer if it cancels itself.
            callback = timer.callback;
            byId_[timer.id] = nextKey;
            queue_.emplace(nextKey, std::move(timer));
        } else {
            byId_.erase(timer.id);
            callback = std::move(timer.callback);
        }
        UncaughtErrors::runGuarded(callback);
    }
}

}  // namespace lumi
