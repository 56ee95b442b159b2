/*
 * Registers the common base of the machine states, which has no fields of its own.
 */
#include "slots/dataModel/slots/SlotMachineState.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SlotMachineState::classInfo() {
    static const ClassInfo info = RecordClass<SlotMachineState>("dataModel.slots.SlotMachineState").build();
    return info;
}

}  // namespace lumi
