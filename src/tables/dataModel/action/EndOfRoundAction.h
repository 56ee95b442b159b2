#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/dataModel/action/ActionData.h"
#include "slots/dataModel/slots/SeatSummary.h"

namespace lumi {

// The round is over: per seated player the chips, experience and tournament place after it.
// The client waits longer for it, as its command asks the server for the next round.
class EndOfRoundAction : public ActionData {
    LUMI_RECORD(EndOfRoundAction)

    int32_t shoeCardsRemaining = 0;
    std::optional<std::vector<std::shared_ptr<SeatSummary>>> seatSummaries;
    int32_t tournamentRoundsRemaining = 0;

    std::string action() const override { return "EndOfRoundAction"; }
    static constexpr int32_t TIME_OUT = 30000;
    int32_t timeOut() const override { return TIME_OUT; }
};

}  // namespace lumi
