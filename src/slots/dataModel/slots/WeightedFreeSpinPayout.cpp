/*
 * Describes a payout by two integer lists, `spins` and `weights`, and ties it to the payout
 * interface through `implements`, where the reel-set and match records name their base with
 * `extends`.
 */
#include "slots/dataModel/slots/WeightedFreeSpinPayout.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& WeightedFreeSpinPayout::classInfo() {
    using P = WeightedFreeSpinPayout;
    static const ClassInfo info = RecordClass<P>("dataModel.slots.WeightedFreeSpinPayout")
                                      .implements(IPayout::classInfo())
                                      .field("spins", &P::spins)
                                      .field("weights", &P::weights)
                                      .build();
    return info;
}

}  // namespace lumi
