#pragma once

#include <memory>

#include "server/command/BaseActionCommand.h"

namespace lumi {

class ITableModel;

// The base of the commands of table actions (and of a tournament's end): execute() keeps the
// table model up to date with what the action carries, before the subclass's own work:
//   - a hand action other than a bet makes its seat and hand the active ones;
//   - a chips action sets that seat's chips, and the player's table balance when the seat is
//     the player's own;
//   - an action that enables buttons replaces the enabled buttons: on its own hand for a hand
//     action, else on every hand of the player's seat (unless skipEnabledButtons);
//   - an action with a deadline starts the count of the time left to act (unless skipDeadline).
// An action with none of these changes nothing. Without a table model bound the bookkeeping
// goes to a table that keeps nothing.
class BaseTableActionCommand : public BaseActionCommand {
public:
    void inject(Injector& injector) override;
    // The bookkeeping; subclasses set their switches, call this first, then do their work.
    void execute() override;

protected:
    std::shared_ptr<ITableModel> _tableModel;
    bool _skipEnabledButtons = false;
    bool _skipDeadline = false;
};

}  // namespace lumi
