/*
 * Describes a seated player as a record that builds on PlayerIdentity and adds the values of the
 * slot game.
 */
#include "slots/dataModel/SlotMachinePlayer.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SlotMachinePlayer::classInfo() {
    using P = SlotMachinePlayer;
    // Built once, on the first call. The chips and xp members start as NaN, not 0, so an amount
    // that was never filled in can be told from a real zero.
    static const ClassInfo info = RecordClass<P>("dataModel.SlotMachinePlayer")
                                      .extends<PlayerIdentity>()
                                      .field("chips", &P::chips)
                                      .field("xp", &P::xp)
                                      .field("level", &P::level)
                                      .field("seatNumber", &P::seatNumber)
                                      .field("playerId", &P::playerId)
                                      .field("payout", &P::payout)
                                      .field("place", &P::place)
                                      .field("slotsState", &P::slotsState)
                                      .build();
    return info;
}

}  // namespace lumi
