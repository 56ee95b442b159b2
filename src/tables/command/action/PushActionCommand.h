#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// A hand tied with the dealer.
class PushActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
