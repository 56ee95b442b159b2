/*
 * Registers the timing record of a jackpot tier. The three dates are optional, and
 * ProgressiveState::getValueOfTier tests each for presence before it works out the tier's value.
 */
#include "slots/dataModel/slots/ProgressiveTier.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ProgressiveTier::classInfo() {
    using T = ProgressiveTier;
    static const ClassInfo info = RecordClass<T>("dataModel.slots.ProgressiveTier")
                                      .field("won", &T::won)
                                      .field("start", &T::start)
                                      .field("max", &T::max)
                                      .field("reset", &T::reset)
                                      .build();
    return info;
}

}  // namespace lumi
