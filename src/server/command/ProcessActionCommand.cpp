#include "server/command/ProcessActionCommand.h"

#include <exception>

#include "core/model/ConsoleModel.h"
#include "core/signals/ActionCommandSignal.h"
#include "platform/error/UncaughtErrorCapture.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/inject/Injector.h"
#include "server/model/ActionModel.h"

namespace lumi {

void ProcessActionCommand::inject(Injector& injector) {
    injector.fill(actionModel_);
    injector.fill(console_);
    injector.fill(injector_);
}

void ProcessActionCommand::execute() {
    if (!actionModel_ || actionModel_->currentAction() || !actionModel_->hasNextAction()) return;

    const std::shared_ptr<ActionData> action = actionModel_->getNextAction();
    if (console_) {
        console_->logDebug(std::to_string(action->revision) + ") PROCESS " + action->toString() +
                           " (req:" + std::to_string(action->requestNumber) + ")");
    }
    actionModel_->setCurrentAction(action);
    if (actionModel_->lastActionRevision >= action->revision) {
        actionModel_->doneCurrentAction();
        return;
    }
    actionModel_->lastActionRound = action->round;
    actionModel_->lastActionRevision = action->revision;

    std::string name = action->action();
    const std::shared_ptr<Injector> injector = injector_.lock();
    if (!injector || !injector->hasMapping<ActionCommandSignal>(name)) name = actionModel_->baseActionCommandId;
    const std::shared_ptr<ActionCommandSignal> signal =
        injector && injector->hasMapping<ActionCommandSignal>(name) ? injector->get<ActionCommandSignal>(name) : nullptr;
    if (!signal) {
        fail(action, name, "Error: no command is bound under '" + name + "'");
        return;
    }

    // The signal runs its command guarded, so the command's errors are taken here rather than
    // left to the uncaught-error hook: this command answers for them.
    std::string failure;
    {
        UncaughtErrorCapture capture;
        try {
            signal->dispatch(action);
        } catch (...) {
            failure = UncaughtErrors::describe(std::current_exception()).stackTrace();
        }
        if (failure.empty() && !capture.errors().empty()) failure = capture.errors().front().stackTrace();
    }
    if (!failure.empty()) fail(action, name, failure);
}

void ProcessActionCommand::fail(const std::shared_ptr<ActionData>& action, const std::string& name,
                                const std::string& stack) {
    if (console_) console_->logError("ProcessActionCommand Failed to properly process '" + name + "' " + stack);
    // The command may have ended its action, and another may have become current, before it
    // failed: only the failing action is ended here.
    if (actionModel_->currentAction() == action) actionModel_->doneCurrentAction();
}

}  // namespace lumi
