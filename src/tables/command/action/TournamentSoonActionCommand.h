#pragma once

#include <cstdint>
#include <memory>

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

class ProcessManager;

// The table's tournament is about to start: the time left is logged (an error once it has
// passed, a warning in its last seconds) and every present seat, the dealer's too, takes the
// starting chips.
class TournamentSoonActionCommand : public TableActionCommand {
public:
    void inject(Injector& injector) override;
    void execute() override;

private:
    std::shared_ptr<ProcessManager> processManager_;
};

}  // namespace lumi
