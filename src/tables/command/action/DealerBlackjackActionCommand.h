#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// The dealer has blackjack; done when the screen has marked it.
class DealerBlackjackActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
