#pragma once

#include <vector>

#include "core/record/Record.h"

namespace lumi {

// One entry of a machine's paytable: what a match pays. Only money payouts carry chips; a
// payout made of others pays what its money parts pay.
class IPayout : public Record {
public:
    static const ClassInfo& classInfo();

    virtual bool hasMoneyPayout() const { return false; }
    virtual std::vector<double> getMoneyPayouts() const { return {}; }
};

}  // namespace lumi
