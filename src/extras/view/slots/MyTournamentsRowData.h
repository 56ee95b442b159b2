#pragma once

#include <memory>
#include <string>

#include "platform/value/HostObject.h"

namespace lumi {

class SlotMachineSpec;
class TournamentPendingReward;

// One row of the my-tournaments pop-up: the machine of the tournament and the player's result.
struct MyTournamentsRowData : HostObject {
    MyTournamentsRowData(std::shared_ptr<SlotMachineSpec> spec, std::shared_ptr<TournamentPendingReward> reward)
        : spec(std::move(spec)), reward(std::move(reward)) {}
    std::string describe() const override { return "[MyTournamentsRowData]"; }

    std::shared_ptr<SlotMachineSpec> spec;
    std::shared_ptr<TournamentPendingReward> reward;
};

}  // namespace lumi
