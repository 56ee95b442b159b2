#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// Chips credited to a player: their seat, when seated, and for the local player the table
// balance take the new total.
class ChipsAddedActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
