#include "server/command/BaseActionCommand.h"

#include "core/model/ConsoleModel.h"
#include "platform/inject/Injector.h"
#include "server/model/ActionModel.h"
#include "server/model/PlayerModel.h"

namespace lumi {

void BaseActionCommand::inject(Injector& injector) {
    // The action signal hands its action over under its value type's name.
    Value action;
    if (injector.fill(action, "ActionData")) _action = action.asHost<ActionData>();
    injector.fill(_actionModel);
    injector.fill(_playerModel);
    injector.fill(_consoleModel);
}

void BaseActionCommand::currentActionDone() {
    if (done_) return;
    done_ = true;
    if (_actionModel) _actionModel->doneCurrentAction();
}

}  // namespace lumi
