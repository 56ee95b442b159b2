#pragma once

#include <string_view>

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// A card dealt: one card fewer in the shoe, the card onto the hand (in place of a face-down
// one on a player's hand), the table dealing unless the seat sits out; once the screen has
// dealt it, the hand's totals.
class DealActionCommand : public TableActionCommand {
public:
    static constexpr std::string_view DEAL = "DEAL";
    static constexpr std::string_view OUT = "OUT";

    void execute() override;
};

}  // namespace lumi
