#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// A hand stood: the stand reaction and the turn indicator off. (A forced stand has no
// command of its own.)
class StandActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
