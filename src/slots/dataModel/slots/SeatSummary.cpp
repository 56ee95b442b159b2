/*
 * Registers the record of one seat's standing. Chips, experience and the `l50Amount` number start
 * as NaN, so a value that was never set can be told from a real 0; the seat number and place start
 * at 0 and cannot be told apart that way.
 */
#include "slots/dataModel/slots/SeatSummary.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SeatSummary::classInfo() {
    using S = SeatSummary;
    static const ClassInfo info = RecordClass<S>("dataModel.slots.SeatSummary")
                                      .field("seatNumber", &S::seatNumber)
                                      .field("earnedXp", &S::earnedXp)
                                      .field("xp", &S::xp)
                                      .field("player", &S::player)
                                      .field("chips", &S::chips)
                                      .field("place", &S::place)
                                      .field("l50Amount", &S::l50Amount)
                                      .build();
    return info;
}

}  // namespace lumi
