/*
 * Registers the nudge record under its dotted type name: what MachineExtraInfo describes, plus the
 * list with one nudge amount per reel.
 */
#include "slots/dataModel/slots/NudgeInfo.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& NudgeInfo::classInfo() {
    using I = NudgeInfo;
    static const ClassInfo info = RecordClass<I>("dataModel.slots.NudgeInfo")
                                      .extends<MachineExtraInfo>()
                                      .field("nudges", &I::nudges)
                                      .build();
    return info;
}

}  // namespace lumi
