#pragma once

#include <cstdint>

#include "platform/event/ScopedConnection.h"

namespace lumi {

class BaseSignal;

// The pace of session restarts that follow each other without the game becoming interactive.
// The first round after a reset starts at once; each later one waits FIRST_PAUSE_MS, then
// twice as long as the round before, never more than MAX_PAUSE_MS, and never gives up: a
// fixed server recovers every client without a tap, and a broken one is not asked as fast as
// frames allow. A round is a restart's start or, inside a restart, a new try after its
// static-data version refresh failed; both draw on this one schedule.
//
// The game becoming interactive ("GameInteractiveSignal") resets it.
class RestartSchedule {
public:
    static constexpr int64_t FIRST_PAUSE_MS = 500;
    static constexpr int64_t MAX_PAUSE_MS = 30'000;

    RestartSchedule() = default;
    RestartSchedule(const RestartSchedule&) = delete;
    RestartSchedule& operator=(const RestartSchedule&) = delete;

    // The pause before the next round, in milliseconds, counted as taken.
    int64_t takePauseMs();
    // The next round starts at once again.
    void reset();
    // Resets whenever the signal is dispatched, for as long as this schedule lives.
    void resetOn(BaseSignal& signal);

    // Rounds taken since the last reset.
    int rounds() const { return rounds_; }

private:
    int rounds_ = 0;
    int64_t nextPauseMs_ = 0;
    ScopedConnection resetter_;
};

}  // namespace lumi
