#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "server/dataModel/CompetitionPlayer.h"

namespace lumi {

// The competition of the current slot machine: its id, the player's place (NOT_PLACED when
// the player is not on the board), the players in order, and the client time of the answer.
class CompetitionSummary : public Record {
    LUMI_RECORD(CompetitionSummary)

    static constexpr int32_t NOT_PLACED = -1;

    int32_t id = 0;
    int32_t place = NOT_PLACED;
    std::vector<std::shared_ptr<CompetitionPlayer>> players;
    std::optional<Date> age;
};

}  // namespace lumi
