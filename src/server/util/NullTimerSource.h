#pragma once

#include "server/util/ITimerSource.h"

namespace lumi {

// A run clock that stands still and timers that never fire: what a helper has before the
// runtime's timers are wired in. Caches on it keep their entries until cleared.
class NullTimerSource : public ITimerSource {
public:
    int64_t nowMs() const override { return 0; }
    TimerId startRepeating(int64_t, std::function<void()>) override { return ++lastId_; }
    void stopTimer(TimerId) override {}

private:
    TimerId lastId_ = 0;
};

}  // namespace lumi
