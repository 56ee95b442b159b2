/*
 * Describes the sticky wild state, leaving the registration of the cells to their own type.
 */
#include "slots/dataModel/slots/GlimmerkinMachineState.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& GlimmerkinMachineState::classInfo() {
    // A lambda, because describe() needs the named builder before build().
    static const ClassInfo info = [] {
        RecordClass<GlimmerkinMachineState> cls("dataModel.slots.GlimmerkinMachineState");
        cls.extends<SlotMachineState>();
        decltype(stickyWilds)::describe(cls);
        return cls.build();
    }();
    return info;
}

}  // namespace lumi
