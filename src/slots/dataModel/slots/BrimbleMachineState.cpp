/*
 * Describes the prize board state to the record system, on top of what SlotMachineState registers.
 * The two registered fields have defaults in the class, which stand until something assigns them.
 */
#include "slots/dataModel/slots/BrimbleMachineState.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& BrimbleMachineState::classInfo() {
    using S = BrimbleMachineState;
    static const ClassInfo info = RecordClass<S>("dataModel.slots.BrimbleMachineState")
                                      .extends<SlotMachineState>()
                                      .field("bigPrizeMultiplierThreshold", &S::bigPrizeMultiplierThreshold)
                                      .field("prizeMultipliers", &S::prizeMultipliers)
                                      .build();
    return info;
}

}  // namespace lumi
