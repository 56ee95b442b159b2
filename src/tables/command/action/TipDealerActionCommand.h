#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// A player tipped the dealer: announced for their seat, when seated.
class TipDealerActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
