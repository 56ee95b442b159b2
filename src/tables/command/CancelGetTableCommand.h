#pragma once

#include <memory>

namespace lumi {

class Injector;
class TableService;

// Runs whenever the table's polling stops ("CancelGetTableCommandSignal"): closes a poll in
// flight; any other request goes on.
class CancelGetTableCommand {
public:
    void inject(Injector& injector);
    void execute();

private:
    std::shared_ptr<TableService> tables_;
};

}  // namespace lumi
