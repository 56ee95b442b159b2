/*
 * Registers the common base, without fields, that the kinds of extra spin information extend.
 */
#include "slots/dataModel/slots/MachineExtraInfo.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& MachineExtraInfo::classInfo() {
    static const ClassInfo info = RecordClass<MachineExtraInfo>("dataModel.slots.MachineExtraInfo").build();
    return info;
}

}  // namespace lumi
