/*
 * Registers the money entry and its amount. An amount never set stays NaN and is still reported as
 * one money payout, not as none.
 */
#include "slots/dataModel/slots/MoneyPayout.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& MoneyPayout::classInfo() {
    using P = MoneyPayout;
    static const ClassInfo info = RecordClass<P>("dataModel.slots.MoneyPayout")
                                      .implements(IPayout::classInfo())
                                      .field("amount", &P::amount)
                                      .build();
    return info;
}

}  // namespace lumi
