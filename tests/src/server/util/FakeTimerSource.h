#pragma once

#include <functional>
#include <map>
#include <vector>

#include "server/util/ITimerSource.h"

namespace lumi::test {

// A run clock moved by hand: advance() fires each repeating timer every time it falls due,
// in due order (ties in start order), with the clock standing at the due time during the call.
class FakeTimerSource : public ITimerSource {
public:
    int64_t nowMs() const override { return now_; }

    TimerId startRepeating(int64_t periodMs, std::function<void()> onTick) override {
        const TimerId id = ++lastId_;
        timers_[id] = Timer{periodMs, now_ + periodMs, std::move(onTick)};
        return id;
    }
    void stopTimer(TimerId id) override { timers_.erase(id); }

    void advance(int64_t ms) {
        const int64_t until = now_ + ms;
        for (;;) {
            auto next = timers_.end();
            for (auto it = timers_.begin(); it != timers_.end(); ++it)
                if (it->second.due <= until && (next == timers_.end() || it->second.due < next->second.due)) next = it;
            if (next == timers_.end()) break;
            now_ = next->second.due;
            next->second.due += next->second.period;
            auto tick = next->second.onTick;  // the call may stop the timer
            tick();
        }
        now_ = until;
    }

    std::size_t activeTimers() const { return timers_.size(); }
    std::vector<int64_t> periods() const {
        std::vector<int64_t> out;
        for (const auto& [id, t] : timers_) out.push_back(t.period);
        return out;
    }

private:
    struct Timer {
        int64_t period;
        int64_t due;
        std::function<void()> onTick;
    };
    int64_t now_ = 0;
    TimerId lastId_ = 0;
    std::map<TimerId, Timer> timers_;
};

}  // namespace lumi::test
