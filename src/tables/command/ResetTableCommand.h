#pragma once

#include <memory>

namespace lumi {

class BaseSignal;
class ConsoleModel;
class Injector;
class PlayerModel;
class TableModel;
class TableService;

// Rebuilds the table from the last snapshot (ResetTableCommandSignal): the model is reset,
// then, with its signals off, rebuilt from the snapshot with the snapshot's id, revision and
// round; "ResetTableCompleteSignal" follows when the rebuilt table seats the player. The
// table screen stops its own work on the same signal, before this runs.
class ResetTableCommand {
public:
    void inject(Injector& injector);
    void execute();

private:
    std::shared_ptr<TableService> tables_;
    std::shared_ptr<TableModel> table_;
    std::shared_ptr<PlayerModel> player_;
    std::shared_ptr<ConsoleModel> console_;
    std::shared_ptr<BaseSignal> complete_;
};

}  // namespace lumi
