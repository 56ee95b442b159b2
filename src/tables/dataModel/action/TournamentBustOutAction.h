/*
 * Declares the bust-out record, in which the player id and the results may be absent while the
 * seat always has a number.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/dataModel/action/ActionData.h"
#include "slots/dataModel/TournamentResult.h"

namespace lumi {

// A player was knocked out of the table's tournament.
class TournamentBustOutAction : public ActionData {
    LUMI_RECORD(TournamentBustOutAction)

    std::optional<std::string> playerId;
    int32_t seat = 0;
    // No list and an empty list are distinct states. Copying the action copies the pointers, so
    // both copies share the same result objects.
    std::optional<std::vector<std::shared_ptr<TournamentResult>>> results;

    std::string action() const override { return "TournamentBustOutAction"; }
    std::string params() const override;
};

}  // namespace lumi
