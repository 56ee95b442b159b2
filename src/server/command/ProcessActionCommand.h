#pragma once

#include <memory>
#include <string>

namespace lumi {

class ActionData;
class ActionModel;
class ConsoleModel;
class Injector;

// The pump of the game-action stream, run once per dispatch of the game screens' per-frame
// signal. While an action is current, or nothing is queued, it does nothing more than find
// that out. Otherwise it takes the first action in order, makes it current and dispatches it
// on the ActionCommandSignal bound under the action's name (or under the model's
// baseActionCommandId when none is); an action of a revision already run is declared done
// without a command.
//
// A command that fails is logged, and its action, when still current, declared done, so
// the stream goes on.
class ProcessActionCommand {
public:
    void inject(Injector& injector);
    void execute();

private:
    void fail(const std::shared_ptr<ActionData>& action, const std::string& name, const std::string& stack);

    std::shared_ptr<ActionModel> actionModel_;
    std::shared_ptr<ConsoleModel> console_;
    // The container that holds the action signals by name; the command lives for one run.
    std::weak_ptr<Injector> injector_;
};

}  // namespace lumi
