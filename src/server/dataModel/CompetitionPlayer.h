#pragma once

#include <limits>
#include <optional>
#include <string>

#include "core/record/Record.h"

namespace lumi {

// One player on a competition's board.
class CompetitionPlayer : public Record {
    LUMI_RECORD(CompetitionPlayer)

    std::optional<std::string> playerId;
    double score = std::numeric_limits<double>::quiet_NaN();
    double lastScore = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace lumi
