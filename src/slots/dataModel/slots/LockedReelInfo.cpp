/*
 * Registers the list of locked reels as one kind of MachineExtraInfo; the list is empty until it
 * is filled, which means that no reel is locked.
 */
#include "slots/dataModel/slots/LockedReelInfo.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& LockedReelInfo::classInfo() {
    using I = LockedReelInfo;
    static const ClassInfo info = RecordClass<I>("dataModel.slots.LockedReelInfo")
                                      .extends<MachineExtraInfo>()
                                      .field("lockedNextSpin", &I::lockedNextSpin)
                                      .build();
    return info;
}

}  // namespace lumi
