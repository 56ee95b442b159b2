#pragma once

#include <memory>
#include <string_view>

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

class ProcessManager;

// A hand is ready to be played: a log line, and the local player's hand goes into play while
// the table's tutorial is showing.
class ReadyToPlayActionCommand : public TableActionCommand {
public:
    static constexpr std::string_view PLAY = "PLAY";

    void inject(Injector& injector) override;
    void execute() override;

private:
    std::shared_ptr<ProcessManager> processManager_;
};

}  // namespace lumi
