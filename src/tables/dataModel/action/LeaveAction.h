#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/dataModel/action/ActionData.h"

namespace lumi {

// A player left the table and freed a seat.
class LeaveAction : public ActionData {
    LUMI_RECORD(LeaveAction)

    std::optional<std::string> playerId;
    int32_t seatNumber = 0;

    std::string action() const override { return "LeaveAction"; }
    std::string params() const override;
};

}  // namespace lumi
