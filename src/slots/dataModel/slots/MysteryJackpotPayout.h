#pragma once

#include <string>

#include "slots/dataModel/slots/IPayout.h"

namespace lumi {

// A paytable entry that awards a mystery jackpot; the server decides its chips.
class MysteryJackpotPayout : public IPayout {
    LUMI_RECORD(MysteryJackpotPayout)

    std::string name;
};

}  // namespace lumi
