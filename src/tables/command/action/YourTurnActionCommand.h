#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

class TableService;

// A hand's turn. On the local player's hand: a button pressed ahead (the table's pending
// button) is sent at once as its request and the hand gets the record's buttons, without a
// countdown; else the hand goes into play. The turn indicator shows on any player's hand.
class YourTurnActionCommand : public TableActionCommand {
public:
    static constexpr std::string_view PLAY = "PLAY";

    void inject(Injector& injector) override;
    void execute() override;

private:
    // The request a pressed button names; nothing for any other id.
    void send(const std::string& button);

    std::shared_ptr<TableService> service_;
};

}  // namespace lumi
