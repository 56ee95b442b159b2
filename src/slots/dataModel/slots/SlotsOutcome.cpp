/*
 * Registers the common record of a single outcome in a spin's answer or nudge step.
 * SlotsBetResponse reads the `outcome` text first, then the mystery bonus and the bonus result, to
 * choose the total that the payout goes to. For a plain win it also applies `multiplier`, and it
 * counts the outcomes with a payline as lines played.
 */
#include "slots/dataModel/slots/SlotsOutcome.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SlotsOutcome::classInfo() {
    using O = SlotsOutcome;
    static const ClassInfo info = RecordClass<O>("dataModel.slots.SlotsOutcome")
                                      .field("mysteryBonus", &O::mysteryBonus)
                                      .field("outcome", &O::outcome)
                                      .field("payline", &O::payline)
                                      .field("win", &O::win)
                                      .field("freeSpins", &O::freeSpins)
                                      .field("bonusResult", &O::bonusResult)
                                      .pkg("dataModel.bonus")
                                      .field("pteName", &O::pteName)
                                      .field("index", &O::index)
                                      .field("symbols", &O::symbols)
                                      .field("payout", &O::payout)
                                      .field("multiplier", &O::multiplier)
                                      .build();
    return info;
}

}  // namespace lumi
