/*
 * Registers the jackpot entry of a paytable with its tier index. IPayout is declared through
 * implements(), not extends(), although it is the C++ base class.
 */
#include "slots/dataModel/slots/ProgressiveJackpotPayout.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ProgressiveJackpotPayout::classInfo() {
    using P = ProgressiveJackpotPayout;
    static const ClassInfo info = RecordClass<P>("dataModel.slots.ProgressiveJackpotPayout")
                                      .implements(IPayout::classInfo())
                                      .field("tierIndex", &P::tierIndex)
                                      .build();
    return info;
}

}  // namespace lumi
