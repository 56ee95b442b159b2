#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// The dealer peeks at the hole card; done after the peek.
class DealerCheckCardActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
