#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/dataModel/BaseGameData.h"
#include "slots/dataModel/SlotMachinePlayer.h"

namespace lumi {

// The slot game record under "game" of every slots answer: the machine, the players (the
// map's keys mean nothing) and, for a tournament, its start and end.
class SlotsBankData : public BaseGameData {
    LUMI_RECORD(SlotsBankData)

    int32_t specId = 0;
    int32_t spinNumber = 0;
    std::map<std::string, std::shared_ptr<SlotMachinePlayer>> players;
    std::optional<Date> tournamentEnd;
    std::optional<Date> tournamentStart;
};

}  // namespace lumi
