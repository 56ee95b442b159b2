#pragma once

#include "slots/dataModel/slots/match/BaseMatch.h"

namespace lumi {

// A paytable entry that starts a bonus game; it counts like the base (not at all).
class BonusMatch : public BaseMatch {
    LUMI_RECORD(BonusMatch)
};

}  // namespace lumi
