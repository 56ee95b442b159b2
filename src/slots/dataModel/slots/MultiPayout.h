#pragma once

#include <memory>
#include <vector>

#include "slots/dataModel/slots/IPayout.h"

namespace lumi {

// A paytable entry made of several others, any of which may itself be made of others. It pays
// the money of every money part, in list order.
class MultiPayout : public IPayout {
    LUMI_RECORD(MultiPayout)

    std::vector<std::shared_ptr<IPayout>> payouts;

    bool hasMoneyPayout() const override { return !getMoneyPayouts().empty(); }
    std::vector<double> getMoneyPayouts() const override;
    // Whether a part, or a part of a part, is of that class (or derives from it).
    bool contains(const ClassInfo& payoutClass) const;
};

}  // namespace lumi
