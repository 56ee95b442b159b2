/*
 * Describes a claim whose reward type is a stored, writable field, unlike the computed read-only
 * one of PendingReward. setData() copies type and creation time from a reward and leaves the
 * source alone.
 */
#include "server/dataModel/PendingRewardClaim.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PendingRewardClaim::classInfo() {
    static const ClassInfo info = RecordClass<PendingRewardClaim>("dataModel.PendingRewardClaim")
                                      .field("rewardType", &PendingRewardClaim::rewardType)
                                      .field("created", &PendingRewardClaim::created)
                                      .field("source", &PendingRewardClaim::source)
                                      .build();
    return info;
}

}  // namespace lumi
