#pragma once

#include "slots/dataModel/slots/SlotsOutcome.h"

namespace lumi {

// A line or scatter win; the base of the column-count win and the progressive jackpot.
class SlotsWin : public SlotsOutcome {
    LUMI_RECORD(SlotsWin)
};

}  // namespace lumi
