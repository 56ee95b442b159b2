#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// A card turned over (the dealer's reveal first for the dealer's seat); once the screen has
// flipped it, the hand's totals.
class RevealCardActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
