#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// The insurance is settled: always on hand 0 of the local player's seat, whatever seat the
// record names.
class ResolveInsuranceActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
