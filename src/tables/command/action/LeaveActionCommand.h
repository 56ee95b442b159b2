#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// A player left: their seat is emptied.
class LeaveActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
