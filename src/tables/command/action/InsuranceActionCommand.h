#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// A seat took (an amount above 0) or declined insurance, or took even money.
class InsuranceActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
