#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/record/Record.h"

namespace lumi {

// The detail of a win: the matched symbols, which the screen highlights as many of as the
// list holds, and the matched positions as [reel, row] pairs, which the screen boxes and the
// reel engine treats as winning. The other fields are carried.
class SlotsWinData : public Record {
    LUMI_RECORD(SlotsWinData)

    double payout = std::numeric_limits<double>::quiet_NaN();
    std::string align;
    std::vector<std::string> symbols;
    bool mysteryBonus = false;
    std::vector<std::vector<int32_t>> payline;
};

}  // namespace lumi
