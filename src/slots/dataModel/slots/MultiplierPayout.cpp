/*
 * Registers the multiplier entry. It reports no money payouts, so a MultiPayout leaves its factor
 * out of the amounts; an unset factor stays NaN.
 */
#include "slots/dataModel/slots/MultiplierPayout.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& MultiplierPayout::classInfo() {
    using P = MultiplierPayout;
    static const ClassInfo info = RecordClass<P>("dataModel.slots.MultiplierPayout")
                                      .implements(IPayout::classInfo())
                                      .field("multiplier", &P::multiplier)
                                      .build();
    return info;
}

}  // namespace lumi
