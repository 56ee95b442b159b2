#pragma once

#include <optional>
#include <string>

#include "server/dataModel/action/ActionData.h"

namespace lumi {

// The dealer's play is over; no command of its own.
class DealerDoneAction : public ActionData {
    LUMI_RECORD(DealerDoneAction)

    std::optional<std::string> reason;

    std::string action() const override { return "DealerDoneAction"; }
    std::string params() const override;
};

}  // namespace lumi
