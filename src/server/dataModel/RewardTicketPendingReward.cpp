/*
 * Puts the ticket id beside the PendingReward fields; it is optional, so a claim by id has to
 * check first that there is one.
 */
#include "server/dataModel/RewardTicketPendingReward.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& RewardTicketPendingReward::classInfo() {
    static const ClassInfo info = RecordClass<RewardTicketPendingReward>("dataModel.RewardTicketPendingReward")
                                      .extends<PendingReward>()
                                      .field("ticketId", &RewardTicketPendingReward::ticketId)
                                      .build();
    return info;
}

}  // namespace lumi
