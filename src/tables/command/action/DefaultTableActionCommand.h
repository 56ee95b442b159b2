#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// The command of a table action without one of its own ("HandAction", "Forced StandAction",
// "DealerDoneAction"): the bookkeeping, and the record is done.
class DefaultTableActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
