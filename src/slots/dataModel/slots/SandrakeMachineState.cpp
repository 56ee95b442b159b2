/*
 * Registers the state of a collecting machine: what SlotMachineState describes, plus two whole
 * numbers, the amount collected and the top prize, which both stand at 0 until set.
 */
#include "slots/dataModel/slots/SandrakeMachineState.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SandrakeMachineState::classInfo() {
    using S = SandrakeMachineState;
    static const ClassInfo info = RecordClass<S>("dataModel.slots.SandrakeMachineState")
                                      .extends<SlotMachineState>()
                                      .field("totalCollected", &S::totalCollected)
                                      .field("collectTopPrize", &S::collectTopPrize)
                                      .build();
    return info;
}

}  // namespace lumi
