/*
 * Binds the five fields of a win's detail to their names, once, on the first call. It names no
 * parent description, unlike the wins, so a win refers to this record and does not extend it.
 */
#include "slots/dataModel/slots/SlotsWinData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SlotsWinData::classInfo() {
    using W = SlotsWinData;
    static const ClassInfo info = RecordClass<W>("dataModel.slots.SlotsWinData")
                                      .field("payout", &W::payout)
                                      .field("align", &W::align)
                                      .field("symbols", &W::symbols)
                                      .field("mysteryBonus", &W::mysteryBonus)
                                      .field("payline", &W::payline)
                                      .build();
    return info;
}

}  // namespace lumi
