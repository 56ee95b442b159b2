#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// A hand went over 21: the bust, its chips lost and the turn indicator off.
class BustActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
