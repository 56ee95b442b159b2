#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/dataModel/action/ActionData.h"
#include "slots/dataModel/SlotMachinePlayer.h"

namespace lumi {

// A player took a seat at the slot game.
class SlotsSitAction : public ActionData {
    LUMI_RECORD(SlotsSitAction)

    uint32_t seatNumber = 0;
    std::shared_ptr<SlotMachinePlayer> player;

    std::string action() const override { return "SlotsSitAction"; }
};

}  // namespace lumi
