#pragma once

#include <cstdint>
#include <string>

#include "server/dataModel/action/ActionData.h"

namespace lumi {

// A player left the slot game and freed a seat.
class SlotsLeaveAction : public ActionData {
    LUMI_RECORD(SlotsLeaveAction)

    std::string playerId;
    int32_t seatNumber = 0;

    std::string action() const override { return "SlotsLeaveAction"; }
    // "<player id> (<seat>)".
    std::string params() const override { return playerId + " (" + std::to_string(seatNumber) + ")"; }
};

}  // namespace lumi
