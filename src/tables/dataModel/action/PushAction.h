#pragma once

#include <string>

#include "tables/dataModel/action/ChipsAction.h"

namespace lumi {

// A hand tied with the dealer.
class PushAction : public ChipsAction {
    LUMI_RECORD(PushAction)

    std::string action() const override { return "PushAction"; }
};

}  // namespace lumi
