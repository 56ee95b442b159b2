/*
 * Registers the reward list on top of the PendingReward fields; chips() totals that same list, so
 * no separate amount is stored.
 */
#include "server/dataModel/RateAppPendingAward.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& RateAppPendingAward::classInfo() {
    static const ClassInfo info = RecordClass<RateAppPendingAward>("dataModel.RateAppPendingAward")
                                      .extends<PendingReward>()
                                      .field("rewards", &RateAppPendingAward::rewards)
                                      .build();
    return info;
}

}  // namespace lumi
