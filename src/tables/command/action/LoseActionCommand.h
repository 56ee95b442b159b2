#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// A hand lost: its chips go and the loss is shown.
class LoseActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
