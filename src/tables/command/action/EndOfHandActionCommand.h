#pragma once

#include <string_view>

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// A seat's turn on a hand is over: the local player's table goes idle, and no seat or hand
// is active.
class EndOfHandActionCommand : public TableActionCommand {
public:
    static constexpr std::string_view IDLE = "IDLE";

    void execute() override;
};

}  // namespace lumi
