#pragma once

#include "server/command/BaseActionCommand.h"

namespace lumi {

// The command of an action whose name has no command of its own ("DefaultAction"): the
// action is done at once.
class DefaultActionCommand : public BaseActionCommand {
public:
    void execute() override { currentActionDone(); }
};

}  // namespace lumi
