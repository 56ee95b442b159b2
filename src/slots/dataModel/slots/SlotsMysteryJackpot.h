#pragma once

#include "slots/dataModel/slots/SlotsOutcome.h"

namespace lumi {

// A mystery jackpot; read through the outcome's own fields only.
class SlotsMysteryJackpot : public SlotsOutcome {
    LUMI_RECORD(SlotsMysteryJackpot)
};

}  // namespace lumi
