/*
 * Registers the free spin entry and its spin count; since it keeps the money defaults of IPayout,
 * it adds no chips to a MultiPayout.
 */
#include "slots/dataModel/slots/FreeSpinPayout.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& FreeSpinPayout::classInfo() {
    using P = FreeSpinPayout;
    static const ClassInfo info = RecordClass<P>("dataModel.slots.FreeSpinPayout")
                                      .implements(IPayout::classInfo())
                                      .field("spins", &P::spins)
                                      .build();
    return info;
}

}  // namespace lumi
