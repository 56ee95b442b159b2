#pragma once

#include <string>

#include "server/dataModel/action/ActionData.h"

namespace lumi {

// The dealer has blackjack.
class DealerBlackjackAction : public ActionData {
    LUMI_RECORD(DealerBlackjackAction)

    std::string action() const override { return "DealerBlackjackAction"; }
};

}  // namespace lumi
