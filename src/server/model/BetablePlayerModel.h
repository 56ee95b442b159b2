#pragma once

#include <limits>
#include <optional>
#include <string>

#include "core/record/Record.h"

namespace lumi {

// A player of the betting back end: names and the real and sandbox balances. The slots
// context binds one with its "BetablePlayerModelChanged" signal; nothing reads it yet.
class BetablePlayerModel : public Record {
    LUMI_RECORD(BetablePlayerModel)

    std::optional<std::string> id;
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    double realBalance = std::numeric_limits<double>::quiet_NaN();
    double sandboxBalance = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace lumi
