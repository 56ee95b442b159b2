/*
 * Registers the free spin multiplier on top of the common machine state. Its default of 1 leaves a
 * win unchanged when multiplied, so an unset field has no effect.
 */
#include "slots/dataModel/slots/MultiplierFreeSpinsState.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& MultiplierFreeSpinsState::classInfo() {
    static const ClassInfo info = RecordClass<MultiplierFreeSpinsState>("dataModel.slots.MultiplierFreeSpinsState")
                                      .extends<SlotMachineState>()
                                      .field("multiplier", &MultiplierFreeSpinsState::multiplier)
                                      .build();
    return info;
}

}  // namespace lumi
