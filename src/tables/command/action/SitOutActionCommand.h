#pragma once

#include <string_view>

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// The seat sits the round out: the table shows it when it is the local player's.
class SitOutActionCommand : public TableActionCommand {
public:
    static constexpr std::string_view OUT = "OUT";

    void execute() override;
};

}  // namespace lumi
