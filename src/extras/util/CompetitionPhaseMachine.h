#pragma once

#include <cstdint>
#include <string>

namespace lumi {

class CompetitionSummary;
class CompetitionSpec;

// The competition board's own phase over the server's: it takes the server's phase when it
// first hears of a game, then moves on by the server's reports ("IN_PROGRESS" after the
// countdown, "ENDING" after play) and by its own countdowns (play ends after the spec's
// duration, results after its grace, and a countdown that runs out with too few seated
// players turns into waiting for more). The results phase is held while the player is on the
// board and the game's reward has not been found. Times are epoch milliseconds.
class CompetitionPhaseMachine {
public:
    static constexpr int64_t NO_GAME = -1;

    std::string phase;
    // The date-time to which the countdown runs.
    double nextPhaseChangeMs = 0;
    double secondsWaiting = 0;
    int64_t joinedGameId = NO_GAME;
    bool endOfGameRewardReceived = false;
    bool playerOnBoard = false;
    // The own row has shown the player in this game.
    bool ownRowShown = false;

    explicit CompetitionPhaseMachine(double createdMs = 0);

    // One step with the summary held (none when there is none), the spec in force, the number
    // of seated players, the time and the gap in seconds of the latest update. True when the
    // board should apply its polling policy at once (the results wait for the end or another
    // game).
    bool run(const CompetitionSummary* summary, const CompetitionSpec* spec, int32_t seatedPlayers, double nowMs,
             double gapSeconds);
};

}  // namespace lumi
