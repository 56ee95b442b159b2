#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record/Record.h"
#include "slots/dataModel/bonus/BonusOutcome.h"
#include "slots/dataModel/slots/SlotsWinData.h"

namespace lumi {

// One outcome of a spin as the server computed it. `outcome` is the kind: "win" (a line or
// scatter win), "Jackpot" (a progressive jackpot), "mysteryJackpot"; other kinds are carried.
// Its wins are split by the spin answer's totals.
class SlotsOutcome : public Record {
    LUMI_RECORD(SlotsOutcome)

    bool mysteryBonus = false;
    std::string outcome;
    // The played payline the outcome lies on, one row per reel; none off a payline.
    std::optional<std::vector<int32_t>> payline;
    std::shared_ptr<SlotsWinData> win;
    int32_t freeSpins = 0;
    // Present when the outcome starts a bonus game; its kinds are named in the bonus group.
    std::shared_ptr<BonusOutcome> bonusResult;
    std::string pteName;
    // The payline index: the highlight colour and the per-line counters.
    int32_t index = 0;
    std::vector<std::string> symbols;
    double payout = 0;
    double multiplier = 1;
};

}  // namespace lumi
