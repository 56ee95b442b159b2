/*
 * Registers a kind of SlotsOutcome without fields of its own. SlotsBetResponse recognises a
 * mystery jackpot by its `outcome` text, not by this type.
 */
#include "slots/dataModel/slots/SlotsMysteryJackpot.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SlotsMysteryJackpot::classInfo() {
    static const ClassInfo info =
        RecordClass<SlotsMysteryJackpot>("dataModel.slots.SlotsMysteryJackpot").extends<SlotsOutcome>().build();
    return info;
}

}  // namespace lumi
