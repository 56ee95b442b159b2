#pragma once

#include "slots/dataModel/slots/IPayout.h"

namespace lumi {

// A paytable entry that starts a bonus game; it pays no chips itself.
class Bonus : public IPayout {
    LUMI_RECORD(Bonus)
};

}  // namespace lumi
