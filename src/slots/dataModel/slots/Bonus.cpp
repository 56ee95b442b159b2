/*
 * Registers the bonus entry as a payout without fields of its own, so its class alone carries the
 * meaning.
 */
#include "slots/dataModel/slots/Bonus.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& Bonus::classInfo() {
    static const ClassInfo info = RecordClass<Bonus>("dataModel.slots.Bonus")
                                      .implements(IPayout::classInfo())
                                      .build();
    return info;
}

}  // namespace lumi
