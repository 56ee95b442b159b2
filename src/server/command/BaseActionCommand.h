#pragma once

#include <memory>

#include "server/dataModel/action/ActionData.h"

namespace lumi {

class ActionModel;
class ConsoleModel;
class Injector;
class PlayerModel;

// The base of every game-action command: run by its action's ActionCommandSignal with the
// dispatched action. A command calls currentActionDone() when it has finished, at once or when
// its animation ends; that ends whatever action is current, also when the command was
// dispatched directly rather than from the queue.
//
// The signal drops its command after execute(); a command that finishes later (after an
// animation) keeps itself alive through shared_from_this() in what it waits for.
class BaseActionCommand : public std::enable_shared_from_this<BaseActionCommand> {
public:
    virtual ~BaseActionCommand() = default;

    // Subclasses that inject more call this first.
    virtual void inject(Injector& injector);
    virtual void execute() = 0;

    const std::shared_ptr<ActionData>& action() const { return _action; }
    // The dispatched action as its own record class; null when it is another.
    template <typename T>
    std::shared_ptr<T> actionAs() const {
        return std::dynamic_pointer_cast<T>(_action);
    }

protected:
    // Tells the action model that the current action is done. Only the first call counts, so
    // a command that finishes twice cannot end the action after its own.
    void currentActionDone();

    std::shared_ptr<ActionData> _action;
    std::shared_ptr<ActionModel> _actionModel;
    std::shared_ptr<PlayerModel> _playerModel;
    std::shared_ptr<ConsoleModel> _consoleModel;

private:
    bool done_ = false;
};

}  // namespace lumi
