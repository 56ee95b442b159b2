/*
 * Describes this machine's state as the general slot machine state plus one integer field,
 * `multiplier`, which holds 0, not 1, until a value is read into it.
 */
#include "slots/dataModel/slots/VelmoriaMachineState.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& VelmoriaMachineState::classInfo() {
    static const ClassInfo info = RecordClass<VelmoriaMachineState>("dataModel.slots.VelmoriaMachineState")
                                      .extends<SlotMachineState>()
                                      .field("multiplier", &VelmoriaMachineState::multiplier)
                                      .build();
    return info;
}

}  // namespace lumi
