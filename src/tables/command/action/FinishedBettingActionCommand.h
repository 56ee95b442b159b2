#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// Betting is closed: a button the player pressed ahead is dropped.
class FinishedBettingActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
