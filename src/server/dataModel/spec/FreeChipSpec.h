#pragma once

#include <cstdint>
#include <limits>

#include "platform/value/Value.h"
#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// The hourly free chips (id 1): the interval in minutes, and two tables the server fills that
// the client keeps as the data gives them: the line bets by level (a level key to a list of
// numbers) and the hourly bonus scalars.
class FreeChipSpec : public BaseSpec {
    LUMI_RECORD(FreeChipSpec)

    double chipDripMinutes = std::numeric_limits<double>::quiet_NaN();
    Value validLineBetsByLevel;
    Value hourlyBonusScalar;

    // The first line bet listed under the highest level key that is not above the level (keys
    // read as numbers); 0 without the table, without such a key or with an empty list there.
    double getMinBet(int32_t level) const;
};

}  // namespace lumi
