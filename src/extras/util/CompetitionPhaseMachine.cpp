/*
 * Steps the board's phase once per call, in a fixed order: the summary may move the phase, the
 * move sets the next deadline, and the bookkeeping then counts waiting time and applies deadlines
 * that have passed. The later parts compare with the phase held at entry, so that order matters.
 * Between calls the state lives in the public fields; joinedGameId is what reveals that the server
 * has gone on to another game.
 */
#include "extras/util/CompetitionPhaseMachine.h"

#include "extras/dataModel/spec/CompetitionSpec.h"
#include "extras/dataModel/spec/Durations.h"
#include "server/dataModel/CompetitionState.h"
#include "server/dataModel/CompetitionSummary.h"

namespace lumi {
namespace {

using State = CompetitionState;

bool is(const std::string& phase, std::string_view name) { return phase == name; }

// The two phases before play, which share their deadline rule and their way into "IN_PROGRESS".
bool counting(const std::string& phase) { return is(phase, State::STARTING) || is(phase, State::WAITING_FOR_PLAYERS); }

double dateMs(const std::optional<Date>& date, double fallback) { return date ? date->ms : fallback; }

}  // namespace

CompetitionPhaseMachine::CompetitionPhaseMachine(double createdMs)
    : phase(State::INITIALIZING), nextPhaseChangeMs(createdMs) {}

bool CompetitionPhaseMachine::run(const CompetitionSummary* s, const CompetitionSpec* spec, int32_t seatedPlayers,
                                  double nowMs, double gapSeconds) {
    // A copy is needed because phase is overwritten below, while the tests and the deadline step
    // still ask where this call began.
    const std::string before = phase;
    const std::string state = s && s->state ? *s->state : std::string();
    bool pollNow = false;
    bool bookkeeping = true;
    // 1. The phase by the summary.
    if (!s) {
        phase = State::INITIALIZING;
    } else if (is(before, State::INITIALIZING)) {
        phase = state;
    } else if (counting(before) && is(state, State::IN_PROGRESS)) {
        phase = State::IN_PROGRESS;
    } else if (is(before, State::IN_PROGRESS) && is(state, State::ENDING)) {
        phase = State::ENDING;
    } else if (is(before, State::ENDING) && playerOnBoard && !endOfGameRewardReceived) {
        // The results wait for the reward; another game or the end asks the server again.
        if (s->gameId != joinedGameId || dateMs(s->end, nowMs) <= nowMs) {
            nextPhaseChangeMs = nowMs;
            pollNow = true;
        }
        // Skipping the bookkeeping keeps joinedGameId on the finished game and playerOnBoard true,
        // so the hold lasts until the reward is received. Updating them would make the next game
        // look like the joined one.
        bookkeeping = false;
    } else if (is(before, State::ENDING) && s->gameId != joinedGameId) {
        // The results are no longer held and the summary names another game, so the board starts
        // over and the reward flag is cleared for that game.
        phase = State::STARTING;
        joinedGameId = NO_GAME;
        endOfGameRewardReceived = false;
    }

    // 2. The next phase change.
    const Durations* durations = spec && spec->durations ? spec->durations.get() : nullptr;
    // Without durations all three are 0, so a deadline set from them is due at once: a game
    // entering play moves on to "ENDING" in the same call.
    const double startDelay = durations ? durations->startDelay : 0;
    const double duration = durations ? durations->duration : 0;
    const double endGrace = durations ? durations->endGrace : 0;
    // On first hearing of a game the board may be joining midway, so the server's own dates are
    // used; a missing date keeps the current deadline.
    if (s && is(before, State::INITIALIZING)) {
        if (counting(phase)) {
            nextPhaseChangeMs = dateMs(s->start, nextPhaseChangeMs);
        } else if (is(phase, State::IN_PROGRESS)) {
            nextPhaseChangeMs = dateMs(s->closed, nextPhaseChangeMs);
        } else if (is(phase, State::ENDING)) {
            nextPhaseChangeMs = dateMs(s->end, nextPhaseChangeMs);
        }
    } else if (phase != before) {
        // Later changes count from now. A startDelay of 30 gives a deadline 30000 ms ahead.
        if (counting(phase)) {
            nextPhaseChangeMs = nowMs + startDelay * 1000;
        } else if (is(phase, State::IN_PROGRESS)) {
            nextPhaseChangeMs = nowMs + duration * 1000;
        } else if (is(phase, State::ENDING)) {
            nextPhaseChangeMs = nowMs + endGrace * 1000;
        }
    }
    if (!bookkeeping) return pollNow;

    // 3. Bookkeeping by phase.
    playerOnBoard = s && s->place != CompetitionSummary::NOT_PLACED;
    const int64_t game = s ? s->gameId : NO_GAME;
    const int32_t needed = spec ? spec->playersNeeded : 0;
    if (is(phase, State::STARTING)) {
        secondsWaiting += gapSeconds;
        joinedGameId = game;
        ownRowShown = false;
        // With a startDelay of 30, more than 31 seconds of waiting and 2 seated where 3 are
        // needed, the phase turns to waiting. With enough seated it stays until the server reports
        // play; without a spec 0 are needed, so this never applies.
        if (secondsWaiting > startDelay + 1 && seatedPlayers < needed) {
            phase = State::WAITING_FOR_PLAYERS;
            nextPhaseChangeMs = nowMs + startDelay * 1000;
            secondsWaiting = 0;
        }
    } else if (is(phase, State::WAITING_FOR_PLAYERS)) {
        secondsWaiting += gapSeconds;
        joinedGameId = game;
        ownRowShown = false;
        // The countdown starts again; the phase holds until the server reports play.
        if (secondsWaiting > startDelay + 1) {
            nextPhaseChangeMs = nowMs + startDelay * 1000;
            secondsWaiting = 0;
        }
    } else if (is(phase, State::IN_PROGRESS)) {
        secondsWaiting = 0;
        joinedGameId = game;
        // Play also ends by the board's own clock, without waiting for the server to report it.
        if (nextPhaseChangeMs <= nowMs) {
            phase = State::ENDING;
            nextPhaseChangeMs = nowMs + endGrace * 1000;
        }
    } else if (is(phase, State::ENDING)) {
        secondsWaiting = 0;
        joinedGameId = game;
        ownRowShown = false;
        // Reached only when the results are not held, so the reward wait takes precedence over
        // this deadline.
        if (nextPhaseChangeMs <= nowMs) {
            phase = State::STARTING;
            nextPhaseChangeMs = nowMs + startDelay * 1000;
        }
    } else {
        secondsWaiting = 0;
    }
    return pollNow;
}

}  // namespace lumi
