/*
 * Registers the gift reward's own fields with the record system, on top of those PendingReward
 * describes. The description is built on the first call of classInfo, and later calls return the
 * same object.
 */
#include "server/dataModel/ViralRequestPendingReward.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ViralRequestPendingReward::classInfo() {
    static const ClassInfo info = RecordClass<ViralRequestPendingReward>("dataModel.ViralRequestPendingReward")
                                      .extends<PendingReward>()
                                      .field("viralRecord", &ViralRequestPendingReward::viralRecord)
                                      .field("sender", &ViralRequestPendingReward::sender)
                                      .field("giftBack", &ViralRequestPendingReward::giftBack)
                                      .build();
    return info;
}

}  // namespace lumi
