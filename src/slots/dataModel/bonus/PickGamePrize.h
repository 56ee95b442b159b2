#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/Record.h"
#include "platform/value/Value.h"

namespace lumi {

// One prize of a pick or wheel bonus game. `type` is its kind, and `amount` means what the
// kind says: chips for CHIPS and PROGRESSIVE, a multiplier, extra picks, the stage to move to
// for STAGE, and so on. `attributes` are further named values the bonus screen sets before it
// shows the prize ("slice" gives a wheel prize's slice). The additional prizes come with it.
class PickGamePrize : public Record {
    LUMI_RECORD(PickGamePrize)

    static constexpr std::string_view CHIPS = "CHIPS";
    static constexpr std::string_view PROGRESSIVE = "PROGRESSIVE";
    static constexpr std::string_view MULTIPLIER = "MULTIPLIER";
    static constexpr std::string_view PICKS = "PICKS";
    static constexpr std::string_view UPGRADE = "UPGRADE";
    static constexpr std::string_view ACCUMULATE = "ACCUMULATE";
    static constexpr std::string_view BONUS_GAME = "BONUS_GAME";
    static constexpr std::string_view FREE_SPINS = "FREE_SPINS";
    static constexpr std::string_view BUST = "BUST";
    static constexpr std::string_view STAGE = "STAGE";

    std::map<std::string, Value> attributes;
    std::string type;
    std::vector<std::shared_ptr<PickGamePrize>> additionalPrizes;
    double amount = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace lumi
