/*
 * Defines a record that adds no fields to ActionData, only its own action name.
 */
#pragma once

#include <string>

#include "server/dataModel/action/ActionData.h"

namespace lumi {

// Betting is closed.
class FinishedBettingAction : public ActionData {
    LUMI_RECORD(FinishedBettingAction)

    std::string action() const override { return "FinishedBettingAction"; }
};

}  // namespace lumi
