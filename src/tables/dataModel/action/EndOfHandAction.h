#pragma once

#include <string>

#include "tables/dataModel/action/ChipsAction.h"

namespace lumi {

// The seat's turn on the hand is over.
class EndOfHandAction : public ChipsAction {
    LUMI_RECORD(EndOfHandAction)

    std::string action() const override { return "EndOfHandAction"; }
};

}  // namespace lumi
