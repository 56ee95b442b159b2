/*
 * Counts whole seconds by folding the time since a start mark into a total; a mark of -1 means
 * stopped.
 */
#include "core/schedule/ElapsedTimer.h"

#include "platform/time/IClock.h"

namespace lumi {

ElapsedTimer::ElapsedTimer(const IClock& clock, bool autoStart) : clock_(clock) {
    if (autoStart) start();
}

void ElapsedTimer::start() { startMs_ = clock_.monotonicMs(); }

void ElapsedTimer::stop() {
    if (!running()) return;
    const int64_t intervalMs = clock_.monotonicMs() - startMs_;
    elapsed_ = static_cast<int32_t>(elapsed_ + intervalMs / 1000);
    startMs_ = -1;
}

int32_t ElapsedTimer::elapsedSeconds() {
    if (running()) {
        stop();
        start();
    }
    return elapsed_;
}

void ElapsedTimer::reset() {
    elapsed_ = 0;
    // Moves the mark to now without folding, so the interval run so far is dropped.
    if (running()) start();
}

}  // namespace lumi
