#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// A hand split in two: the new hand takes the second card and the same bet, the turn
// indicator shows the hand being split; done once the screen has shown the split.
class SplitActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
