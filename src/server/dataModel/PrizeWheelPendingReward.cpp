/*
 * Describes the parts of a daily-wheel payout beside whatever WheelPendingReward describes, so one
 * record carries both. The amounts start as NaN and the counts as 0: an amount that was never
 * filled in can be told from a real 0, while a count cannot.
 */
#include "server/dataModel/PrizeWheelPendingReward.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PrizeWheelPendingReward::classInfo() {
    // The strings are the names the record system knows the fields by: renaming a member leaves
    // the record's name for it alone, but changing a string alters it.
    static const ClassInfo info = RecordClass<PrizeWheelPendingReward>("dataModel.PrizeWheelPendingReward")
                                      .extends<WheelPendingReward>()
                                      .field("activeDays", &PrizeWheelPendingReward::activeDays)
                                      .field("levelUp", &PrizeWheelPendingReward::levelUp)
                                      .field("activeFriends", &PrizeWheelPendingReward::activeFriends)
                                      .field("activeFriendsAmount", &PrizeWheelPendingReward::activeFriendsAmount)
                                      .field("levelAmount", &PrizeWheelPendingReward::levelAmount)
                                      .field("dayAmount", &PrizeWheelPendingReward::dayAmount)
                                      .field("vipAmount", &PrizeWheelPendingReward::vipAmount)
                                      .field("vipPoints", &PrizeWheelPendingReward::vipPoints)
                                      .field("level", &PrizeWheelPendingReward::level)
                                      .field("signedData", &PrizeWheelPendingReward::signedData)
                                      .field("dayValues", &PrizeWheelPendingReward::dayValues)
                                      .build();
    return info;
}

}  // namespace lumi
