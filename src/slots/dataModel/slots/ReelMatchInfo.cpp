/*
 * Registers the record of matched reels. Its two lists run in parallel by reel index, and nothing
 * here checks that they have the same length.
 */
#include "slots/dataModel/slots/ReelMatchInfo.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ReelMatchInfo::classInfo() {
    using I = ReelMatchInfo;
    static const ClassInfo info = RecordClass<I>("dataModel.slots.ReelMatchInfo")
                                      .extends<MachineExtraInfo>()
                                      .field("areMatched", &I::areMatched)
                                      .field("matchTo", &I::matchTo)
                                      .build();
    return info;
}

}  // namespace lumi
