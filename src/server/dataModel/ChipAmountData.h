#pragma once

#include <cstdint>

#include "core/record/Record.h"

namespace lumi {

// An amount of chips that grows with the player's level, as data names it.
class ChipAmountData : public Record {
    LUMI_RECORD(ChipAmountData)

    double base = 0;
    double levelBonus = 0;

    double compute(int32_t level) const { return base + level * levelBonus; }
};

}  // namespace lumi
