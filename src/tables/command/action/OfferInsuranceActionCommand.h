#pragma once

#include <string_view>

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// Insurance is offered: the table asks the local player for it only when their seat is among
// the seats offered. (The bookkeeping gives the buttons to every hand of that seat anyway.)
class OfferInsuranceActionCommand : public TableActionCommand {
public:
    static constexpr std::string_view INSURANCE = "INSURANCE";

    void execute() override;
};

}  // namespace lumi
