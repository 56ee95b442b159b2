#include "server/processes/RestartSchedule.h"

#include <algorithm>

#include "core/signals/BaseSignal.h"

namespace lumi {

int64_t RestartSchedule::takePauseMs() {
    const int64_t pause = nextPauseMs_;
    nextPauseMs_ = rounds_ == 0 ? FIRST_PAUSE_MS : std::min(nextPauseMs_ * 2, MAX_PAUSE_MS);
    ++rounds_;
    return pause;
}

void RestartSchedule::reset() {
    rounds_ = 0;
    nextPauseMs_ = 0;
}

void RestartSchedule::resetOn(BaseSignal& signal) {
    // The connection dies with this schedule, so the listener never outlives it.
    resetter_ = signal.add([this](const ValueList&) { reset(); });
}

}  // namespace lumi
