#pragma once

#include <memory>
#include <string>

#include "platform/value/HostObject.h"

namespace lumi {

class SlotGameSummary;
class SlotMachineSpec;

// One page of the side bar's carousel: a tournament game in which the player has a seat and
// its machine.
struct ColumnData : HostObject {
    ColumnData(std::shared_ptr<SlotMachineSpec> spec, std::shared_ptr<SlotGameSummary> summary)
        : spec(std::move(spec)), summary(std::move(summary)) {}
    std::string describe() const override { return "[ColumnData]"; }

    std::shared_ptr<SlotMachineSpec> spec;
    std::shared_ptr<SlotGameSummary> summary;
};

}  // namespace lumi
