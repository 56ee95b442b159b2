#pragma once

#include <cstdint>

#include "slots/dataModel/slots/IPayout.h"

namespace lumi {

// A paytable entry that awards a progressive jackpot tier (0 is the top one); the server
// decides its chips.
class ProgressiveJackpotPayout : public IPayout {
    LUMI_RECORD(ProgressiveJackpotPayout)

    int32_t tierIndex = 0;
};

}  // namespace lumi
