#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// A hand won: the reaction, then the win paid.
class WinActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
