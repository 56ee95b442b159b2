/*
 * Registers a win counted by columns: what SlotsWin describes, plus the offsets, the count and an
 * outcome multiplier. That multiplier is separate from SlotsOutcome's `multiplier`, the one used
 * in the payout totals.
 */
#include "slots/dataModel/slots/SlotsColumnCountWin.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SlotsColumnCountWin::classInfo() {
    using W = SlotsColumnCountWin;
    static const ClassInfo info = RecordClass<W>("dataModel.slots.SlotsColumnCountWin")
                                      .extends<SlotsWin>()
                                      .field("offsets", &W::offsets)
                                      .field("count", &W::count)
                                      .field("outcomeMultiplier", &W::outcomeMultiplier)
                                      .build();
    return info;
}

}  // namespace lumi
