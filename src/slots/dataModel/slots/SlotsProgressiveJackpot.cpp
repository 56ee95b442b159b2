/*
 * Builds, on the first call, the description of a progressive jackpot record: the win's
 * description extended by the integer field `tierIndex`, bound through a member pointer.
 */
#include "slots/dataModel/slots/SlotsProgressiveJackpot.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SlotsProgressiveJackpot::classInfo() {
    static const ClassInfo info = RecordClass<SlotsProgressiveJackpot>("dataModel.slots.SlotsProgressiveJackpot")
                                      .extends<SlotsWin>()
                                      .field("tierIndex", &SlotsProgressiveJackpot::tierIndex)
                                      .build();
    return info;
}

}  // namespace lumi
