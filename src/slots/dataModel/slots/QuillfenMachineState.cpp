/*
 * Registers a machine state whose only addition is its sticky wild cells.
 */
#include "slots/dataModel/slots/QuillfenMachineState.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& QuillfenMachineState::classInfo() {
    static const ClassInfo info = [] {
        RecordClass<QuillfenMachineState> cls("dataModel.slots.QuillfenMachineState");
        cls.extends<SlotMachineState>();
        // The cell grid adds its own description to the builder, so this must come before build().
        decltype(stickyWilds)::describe(cls);
        return cls.build();
    }();
    return info;
}

}  // namespace lumi
