/*
 * Describes a PendingReward with one added field, the list of grants. That list feeds the chip
 * count but not equality, which looks at kind and creation time.
 */
#include "server/dataModel/ChallengeCompletedReward.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ChallengeCompletedReward::classInfo() {
    static const ClassInfo info = RecordClass<ChallengeCompletedReward>("dataModel.ChallengeCompletedReward")
                                      .extends<PendingReward>()
                                      .field("rewards", &ChallengeCompletedReward::rewards)
                                      .build();
    return info;
}

}  // namespace lumi
