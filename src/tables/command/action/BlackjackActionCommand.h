#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// A hand's blackjack: the reaction, then the win paid.
class BlackjackActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
