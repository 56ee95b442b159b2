#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/dataModel/action/ActionData.h"
#include "server/dataModel/action/Deadliner.h"
#include "tables/dataModel/TablePlayer.h"

namespace lumi {

// A player sat down: the seat, who, their chips and experience, and the buttons for hand 0
// of the new seat (given by its command: the sit is not a button enabler). Its deadline is
// the time to bet.
class SitAction : public ActionData, public Deadliner {
    LUMI_RECORD(SitAction)

    std::optional<Date> betDeadline;
    int32_t toSeat = 0;
    std::shared_ptr<TablePlayer> player;
    double chips = std::numeric_limits<double>::quiet_NaN();
    double xp = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::vector<std::string>> enabledButtons;
    std::optional<std::string> houseSuit;

    std::string action() const override { return "SitAction"; }
    std::string params() const override;
    std::optional<Date> getDeadline() const override { return betDeadline; }
};

}  // namespace lumi
