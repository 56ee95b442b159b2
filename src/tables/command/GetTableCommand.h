#pragma once

#include <memory>

namespace lumi {

class ConsoleModel;
class Injector;
class TableService;

// Runs on each tick of the table's poll ("GetTableCommandSignal"): polls when the table
// service is idle. A request loading for more than 30 s is logged and the poll asked for
// anyway; the table rule lets it through only in place of an older poll.
class GetTableCommand {
public:
    static constexpr double STUCK_REQUEST_SECONDS = 30;

    void inject(Injector& injector);
    void execute();

private:
    std::shared_ptr<TableService> tables_;
    std::shared_ptr<ConsoleModel> console_;
};

}  // namespace lumi
