#pragma once

#include <cstdint>

#include "slots/dataModel/slots/IPayout.h"

namespace lumi {

// A paytable entry that awards free spins.
class FreeSpinPayout : public IPayout {
    LUMI_RECORD(FreeSpinPayout)

    int32_t spins = 0;
};

}  // namespace lumi
