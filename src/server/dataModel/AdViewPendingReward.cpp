/*
 * Describes the ad reward as a PendingReward with two fields of its own: rewards feeds the chip
 * count, and placement takes part in equality.
 */
#include "server/dataModel/AdViewPendingReward.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& AdViewPendingReward::classInfo() {
    // extends repeats the C++ base class, so the two must change together.
    static const ClassInfo info = RecordClass<AdViewPendingReward>("dataModel.AdViewPendingReward")
                                      .extends<PendingReward>()
                                      .field("rewards", &AdViewPendingReward::rewards)
                                      .field("placement", &AdViewPendingReward::placement)
                                      .build();
    return info;
}

}  // namespace lumi
