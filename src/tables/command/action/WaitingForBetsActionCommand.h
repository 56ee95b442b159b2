#pragma once

#include <memory>
#include <string_view>

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

class TableServiceResponseSignal;

// Betting opens: the table shows the bet panel ("BET"), with the record's buttons on every
// hand of the local player's seat and the countdown to its deadline. Not on a tournament
// table whose balance cannot pay the smallest bet (no buttons, no countdown); nor while a
// bet the player placed ahead waits for its answer: then the next table answer that is "OK"
// drops that bet and the table goes idle (that wait does not hold the record). A seat that
// sits out gets no countdown.
class WaitingForBetsActionCommand : public TableActionCommand {
public:
    static constexpr std::string_view BET = "BET";
    static constexpr std::string_view IDLE = "IDLE";
    static constexpr std::string_view OUT = "OUT";

    void inject(Injector& injector) override;
    void execute() override;

private:
    std::shared_ptr<TableServiceResponseSignal> response_;
};

}  // namespace lumi
