#pragma once

#include <cstdint>
#include <string>

#include "platform/value/Value.h"

namespace lumi::devserver {

// A demo competition that follows the server's clock: one game after another, each PLAY_MS of
// play then RESULTS_MS of results, so the game's id, times and phase follow from the time alone.
// A few bots hold scores that grow through the game; the asking player stands on the board at
// its place by a score of its own. The competition's id lies beyond the 32-bit range, as the
// real server's ids may.
class DemoCompetition {
public:
    static constexpr int64_t ID = 3'000'000'001;
    static constexpr int64_t PLAY_MS = 10 * 60 * 1000;
    static constexpr int64_t RESULTS_MS = 60 * 1000;
    static constexpr int64_t GAME_MS = PLAY_MS + RESULTS_MS;

    // The summary of the current game for the player ("competition" of an answer).
    static Value summary(const std::string& playerId, int64_t nowMs);
};

}  // namespace lumi::devserver
