#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "server/dataModel/CompetitionPlayer.h"

namespace lumi {

// The current game of a competition: its times and phase (a CompetitionState name), the
// player's place (NOT_PLACED when the player is not on the board), a slice of the board in
// order, the board's size, the seated players, the prize pool, and the client time of the
// answer. The ids are whole numbers beyond the 32-bit range, so they are kept as 64-bit ints.
class CompetitionSummary : public Record {
    LUMI_RECORD(CompetitionSummary)

    static constexpr int32_t NOT_PLACED = -1;

    int64_t id = 0;
    int64_t gameId = 0;
    std::optional<Date> start;
    std::optional<Date> closed;
    std::optional<Date> end;
    std::optional<std::string> state;
    int32_t place = NOT_PLACED;
    std::vector<std::shared_ptr<CompetitionPlayer>> players;
    int32_t numberOfPlayers = 0;
    int32_t numberOfSittingPlayers = 0;
    double prizePool = 0;
    // Stamped by every receiver after mapping, over whatever the server sent.
    std::optional<Date> age;
};

}  // namespace lumi
