#pragma once

#include "slots/dataModel/slots/match/BaseMatch.h"

namespace lumi {

// A count of the match's symbol by column; it has no combination count of its own.
class ColumnCountMatch : public BaseMatch {
    LUMI_RECORD(ColumnCountMatch)

    std::optional<std::string> symbol;
};

}  // namespace lumi
