#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// A seat surrendered: its hand's bet halved and the turn indicator off.
class SurrenderActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
