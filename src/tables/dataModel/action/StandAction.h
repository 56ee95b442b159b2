#pragma once

#include <string>

#include "tables/dataModel/action/HandAction.h"

namespace lumi {

// A hand stood. A stand imposed on the player is named apart and has no command of its own:
// only the hand becomes the active one and its buttons change.
class StandAction : public HandAction {
    LUMI_RECORD(StandAction)

    bool forced = false;
    bool onStrategy = false;

    std::string action() const override { return forced ? "Forced StandAction" : "StandAction"; }
};

}  // namespace lumi
