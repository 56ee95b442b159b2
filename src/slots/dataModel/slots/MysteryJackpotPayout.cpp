/*
 * Registers the mystery jackpot entry with its name, empty until set. It has no amount and reports
 * no money payouts, so MultiPayout skips it.
 */
#include "slots/dataModel/slots/MysteryJackpotPayout.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& MysteryJackpotPayout::classInfo() {
    using P = MysteryJackpotPayout;
    static const ClassInfo info = RecordClass<P>("dataModel.slots.MysteryJackpotPayout")
                                      .implements(IPayout::classInfo())
                                      .field("name", &P::name)
                                      .build();
    return info;
}

}  // namespace lumi
